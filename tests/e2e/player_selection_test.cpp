// The Player Selection window, seen from outside: opened by the main
// window's Player button, worked by mouse and keyboard, its prompts and
// message boxes answered by typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/password_digest.h"
#include "tests/support/driver.h"
#include "windows/help/help_texts.h"

namespace e2e {
namespace {

using Names = std::vector<std::wstring>;

dlm::PlayerRecord Player(const char* name, int16_t deal, int16_t rightOffset = 3000,
                         int16_t top = 0, std::vector<int16_t> skips = {}) {
  dlm::PlayerRecord player;
  player.Name = name;
  player.CurrentGame = deal;
  player.RightOffset = rightOffset;
  player.Top = top;
  player.Skips = skips.empty() ? std::vector<int16_t>{0} : skips;
  return player;
}

// Anonymous and the players given, with player `current` current.
dlm::AppData Players(std::vector<dlm::PlayerRecord> named, int16_t current) {
  dlm::AppData data;
  data.Players = {Player("Anonymous", 12)};
  data.Players.insert(data.Players.end(), named.begin(), named.end());
  data.Header.PlayerCount = static_cast<int16_t>(data.Players.size());
  data.Header.CurrentPlayer = current;
  for (const dlm::PlayerRecord& player : data.Players) {
    data.SkipCounts.push_back(
        player.Skips == std::vector<int16_t>{0} ? 0 : static_cast<int16_t>(player.Skips.size()));
  }
  return data;
}

// For messages: the tests' texts are plain ASCII.
std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

int Pixels(int twips) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return MulDiv(twips, dpi, 1440);
}

class PlayerSelectionTest : public ::testing::Test {
 protected:
  Session session;
  HWND window = nullptr;  // the Player Selection window

  // Starts Dealminder on `data` and opens the Player Selection window.
  void OpenWith(const dlm::AppData& data) {
    session.WriteDataFile(data);
    ASSERT_NE(session.StartDealminder(), nullptr);
    ASSERT_TRUE(WaitForShownDeal(data.Player(data.Header.CurrentPlayer).CurrentGame));
    window = session.OpenPlayerSelection();
    ASSERT_NE(window, nullptr);
  }

  HWND List() const { return ControlAfterLabel(window, L"&Player:"); }
  HWND Button(const wchar_t* caption) const { return FindControl(window, caption); }
  HWND Box(const wchar_t* label) const { return ControlAfterLabel(window, label); }

  bool WaitForList(const Names& names, int selected) const {
    return WaitFor(
        [&] { return ComboEntries(List()) == names && ComboSelection(List()) == selected; });
  }

  dlm::AppData Stored() const {
    dlm::AppData data;
    EXPECT_TRUE(session.ReadDataFile(data));
    return data;
  }
  Names StoredNames() const {
    Names names;
    for (const dlm::PlayerRecord& player : Stored().Players) {
      names.emplace_back(player.Name.begin(), player.Name.end());
    }
    return names;
  }

  // Clicks Add or Edit and types `typed` into its prompt. Returns what the
  // "Duplicate Name" box said, after closing it with Enter, or "" when none
  // came before the window settled.
  std::wstring AskName(const wchar_t* button, const wchar_t* promptTitle, const std::wstring& typed,
                       std::wstring* offered = nullptr) {
    Click(Button(button));
    EXPECT_TRUE(AnswerPrompt(promptTitle, typed, offered)) << "the prompt " << promptTitle;
    // The box opens, or the list changes, in the handler that the prompt returns to.
    WaitForQuiet();
    if (!FindTopWindow(L"Duplicate Name")) return {};
    return AnswerMessage(L"Duplicate Name");
  }

  // Moves the list's selection with the arrow keys until it is `position`.
  void SelectWithArrows(int position) {
    ASSERT_TRUE(BringToFront(window));
    for (int current = ComboSelection(List()); current != position;
         current = ComboSelection(List())) {
      PressKey(current < position ? VK_DOWN : VK_UP);
      ASSERT_TRUE(WaitFor([&] { return ComboSelection(List()) != current; }));
    }
  }

  // Drops the list down with a click and clicks the entry at `position`.
  void SelectWithMouse(int position) {
    HWND list = List();
    Click(list);
    ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    // The dropped part is a top-level window of its own.
    HWND dropped = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      for (HWND candidate : TopWindowsStartingWith(L"")) {
        wchar_t name[64] = L"";
        GetClassNameW(candidate, name, 64);
        if (_wcsicmp(name, L"ComboLBox") == 0 && GetWindowThreadProcessId(candidate, nullptr) ==
                                                     GetWindowThreadProcessId(window, nullptr)) {
          dropped = candidate;
        }
      }
      return dropped != nullptr;
    }));
    const int itemHeight = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(dropped, &client);
    POINT point{client.right / 2, position * itemHeight + itemHeight / 2};
    ClientToScreen(dropped, &point);
    ClickAt(point);
    ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    EXPECT_EQ(ComboSelection(list), position);
  }

  void ExpectWindowClosesByOK() {
    Click(Button(L"&OK"));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }));
  }
};

TEST_F(PlayerSelectionTest, OpensBesideTheMainWindowLaidOutAndClosesOnlyByOK) {
  OpenWith(Players({}, 1));
  HWND main = session.MainWindow();
  EXPECT_EQ(GetWindow(window, GW_OWNER), main);
  EXPECT_FALSE(IsEnabled(main));  // modal
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

  // To the left of the main window, level with its top.
  RECT mainRect{}, rect{}, client{};
  GetWindowRect(main, &mainRect);
  GetWindowRect(window, &rect);
  EXPECT_NEAR(rect.right, mainRect.left, 1);
  EXPECT_NEAR(rect.top, mainRect.top, 1);
  GetClientRect(window, &client);
  EXPECT_NEAR(client.right, Pixels(2625), 1);
  EXPECT_NEAR(client.bottom, Pixels(2955), 1);

  struct Placed {
    const wchar_t* caption;        // a label's or button's caption
    const wchar_t* label;          // or the label just before a box
    int left, top, width, height;  // twips; height 0: the system sizes it
  };
  const Placed placed[] = {
      {L"&Player:", nullptr, 120, 120, 615, 255},
      {nullptr, L"&Player:", 840, 120, 1695, 0},
      {L"Current Pass&word:", nullptr, 480, 480, 1335, 255},
      {nullptr, L"Current Pass&word:", 1920, 480, 615, 285},
      {L"&New Password:", nullptr, 600, 840, 1215, 255},
      {nullptr, L"&New Password:", 1920, 840, 615, 285},
      {L"&Confirm New Password:", nullptr, 120, 1200, 1695, 255},
      {nullptr, L"&Confirm New Password:", 1920, 1200, 615, 285},
      {L"&OK", nullptr, 840, 1560, 975, 375},
      {L"&Add", nullptr, 240, 2040, 975, 375},
      {L"&Edit", nullptr, 1440, 2040, 975, 375},
      {L"&Remove", nullptr, 240, 2520, 975, 375},
      {L"&Help", nullptr, 1440, 2520, 975, 375},
  };
  for (const Placed& p : placed) {
    HWND control = p.caption ? Button(p.caption) : Box(p.label);
    SCOPED_TRACE((p.caption ? "caption " : "after ") + Ascii(p.caption ? p.caption : p.label));
    ASSERT_NE(control, nullptr);
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_NEAR(r.left, Pixels(p.left), 1);
    EXPECT_GE(r.left, Pixels(120) - 1);  // nothing touches the window's left edge
    EXPECT_NEAR(r.top, Pixels(p.top), 1);
    EXPECT_NEAR(r.right - r.left, Pixels(p.width), 1);
    if (p.height) {
      EXPECT_NEAR(r.bottom - r.top, Pixels(p.height), 1);
    }
  }
  EXPECT_NE(GetWindowLongPtrW(Button(L"&Player:"), GWL_STYLE) & SS_RIGHT, 0);
  EXPECT_NE(GetWindowLongPtrW(Button(L"&OK"), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
  for (const wchar_t* label :
       {L"Current Pass&word:", L"&New Password:", L"&Confirm New Password:"}) {
    EXPECT_EQ(SendMessageW(Box(label), EM_GETPASSWORDCHAR, 0, 0), L'*') << Ascii(label);
    // Longer passwords would only make each check slower.
    EXPECT_EQ(SendMessageW(Box(label), EM_GETLIMITTEXT, 0, 0), 256) << Ascii(label);
  }

  // Neither Alt+F4 nor Esc closes it.
  for (bool alt : {true, false}) {
    ASSERT_TRUE(BringToFront(window));
    PressKey(alt ? VK_F4 : VK_ESCAPE, alt);
    WaitForQuiet();
    EXPECT_TRUE(IsWindowVisible(window)) << (alt ? "Alt+F4" : "Esc");
  }
  ExpectWindowClosesByOK();
  EXPECT_TRUE(IsEnabled(main));
}

// A name of the longest length: the Player button shows its start and ends
// in an ellipsis, and the list drops down wide enough for the whole name.
TEST_F(PlayerSelectionTest, ALongestNameShowsItsStartAndDropsDownWhole) {
  const std::string longest = "Wilhelmina Augusta Victoria of Somewhere Quite Far Away Indeed!!";
  ASSERT_EQ(longest.size(), 64u);
  OpenWith(Players({Player(longest.c_str(), 20)}, 2));
  const std::wstring caption = ControlText(session.PlayerButton());
  EXPECT_TRUE(caption.starts_with(L"&Player - Wilhelmina")) << Ascii(caption);
  EXPECT_TRUE(caption.ends_with(L"\x2026")) << Ascii(caption);

  HWND list = List();
  RECT listRect{};
  GetWindowRect(list, &listRect);
  const int dropped = static_cast<int>(SendMessageW(list, CB_GETDROPPEDWIDTH, 0, 0));
  // The list shows about 20 characters; its fonts cannot be measured from
  // here (a font handle belongs to its own program), but 64 need far more.
  EXPECT_GT(dropped, 2 * (listRect.right - listRect.left));
  ExpectWindowClosesByOK();
}

TEST_F(PlayerSelectionTest, ArrowKeysInTheClosedListSetTheControlsAtOnce) {
  dlm::PlayerRecord locked = Player("Cid", 30);
  locked.Password = QuickPasswordDigest("c");
  OpenWith(Players({Player("Ann", 20), locked, Player("Dee", 40)}, 1));
  HWND currentPassword = Box(L"Current Pass&word:");
  HWND newPassword = Box(L"&New Password:");

  struct Row {
    WORD key;  // 0: the list as the window opens
    int position;
    bool currentPassword, newPassword, editRemove, ok;
  };
  // Down through the list and back up to Anonymous.
  const Row rows[] = {
      {0, 0, false, false, false, true},       {VK_DOWN, 1, false, true, true, true},
      {VK_DOWN, 2, true, false, false, false}, {VK_DOWN, 3, false, true, true, true},
      {VK_UP, 2, true, false, false, false},   {VK_UP, 1, false, true, true, true},
      {VK_UP, 0, false, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "position " << row.position);
    ASSERT_TRUE(BringToFront(window));
    ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == List(); }));
    // The arrow and a Tab arrive together: the Tab already finds the
    // controls set for the newly selected player.
    if (row.key) {
      TypeAhead({{row.key}, {VK_TAB}});
    } else {
      TypeAhead({{VK_TAB}});
    }
    HWND next = row.currentPassword ? currentPassword
                : row.newPassword   ? newPassword
                                    : Button(L"&OK");
    EXPECT_TRUE(WaitFor([&] { return FocusedControlOf(window) == next; }))
        << "the focus went to " << Ascii(ControlText(FocusedControlOf(window)));
    EXPECT_EQ(ComboSelection(List()), row.position);
    EXPECT_EQ(IsShown(currentPassword), row.currentPassword);
    EXPECT_EQ(IsShown(newPassword), row.newPassword);
    EXPECT_FALSE(IsShown(Box(L"&Confirm New Password:")));
    EXPECT_EQ(IsEnabled(Button(L"&Edit")), row.editRemove);
    EXPECT_EQ(IsEnabled(Button(L"&Remove")), row.editRemove);
    EXPECT_EQ(IsEnabled(Button(L"&OK")), row.ok);
    EXPECT_TRUE(IsEnabled(Button(L"&Add")));
    for (const wchar_t* label :
         {L"Current Pass&word:", L"&New Password:", L"&Confirm New Password:"}) {
      EXPECT_TRUE(IsShown(Button(label)));
    }
    PressKey(VK_TAB, false, true);  // back to the list
  }
}

TEST_F(PlayerSelectionTest, AddTrimsTheNameAndRefusesOnlyAnExactDuplicate) {
  OpenWith(Players({}, 1));
  struct Case {
    const wchar_t* typed;
    const wchar_t* message;  // "" when the name is added
    Names listed;
  };
  const Case cases[] = {
      {L"Bob", L"", {L"Anonymous", L"Bob"}},
      {L" Bob ", L"Bob already exists. Name not added.", {L"Anonymous", L"Bob"}},
      {L"bob", L"", {L"Anonymous", L"Bob", L"bob"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + Ascii(c.typed) + '"');
    EXPECT_EQ(AskName(L"&Add", L"New Player", c.typed), c.message);
    const int added = static_cast<int>(c.listed.size()) - 1;
    EXPECT_TRUE(WaitForList(c.listed, added));
    EXPECT_EQ(StoredNames(), c.listed);
    if (*c.message == L'\0') {
      EXPECT_TRUE(WaitFor([&] { return FocusedControlOf(window) == Button(L"&OK"); }));
    }
  }
  // A new player starts at deal 1 with no skipped deals, at the selected
  // player's place.
  const dlm::AppData stored = Stored();
  EXPECT_EQ(stored.Player(3).CurrentGame, 1);
  EXPECT_EQ(stored.SkipCountOf(3), 0);
  EXPECT_EQ(stored.Player(3).RightOffset, stored.Player(2).RightOffset);
  EXPECT_EQ(stored.Player(3).Top, stored.Player(2).Top);
  EXPECT_TRUE(IsShown(Box(L"&New Password:")));
  EXPECT_TRUE(IsEnabled(Button(L"&Remove")));
}

TEST_F(PlayerSelectionTest, EditRenamesButNeverToAnotherPlayersName) {
  OpenWith(Players({Player("Ann", 20), Player("Bob", 30)}, 3));
  struct Case {
    const wchar_t* typed;
    const wchar_t* message;
    Names listed;
  };
  const Case cases[] = {
      {L"Bob", L"", {L"Anonymous", L"Ann", L"Bob"}},
      {L"Ann", L"Ann already exists.  Name not changed.", {L"Anonymous", L"Ann", L"Bob"}},
      {L"  Rob ", L"", {L"Anonymous", L"Ann", L"Rob"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + Ascii(c.typed) + '"');
    const std::wstring selected = ComboEntries(List()).at(2);
    std::wstring offered;
    EXPECT_EQ(AskName(L"&Edit", L"Edit Player", c.typed, &offered), c.message);
    EXPECT_EQ(offered, selected);
    EXPECT_TRUE(WaitForList(c.listed, 2));
    EXPECT_EQ(ControlText(List()), c.listed[2]);
    EXPECT_EQ(StoredNames(), c.listed);
  }
}

TEST_F(PlayerSelectionTest, RemoveKeepsTheStartingPlayerSelectedOrFallsBackToAnonymous) {
  OpenWith(Players({Player("Ann", 20), Player("Bob", 30), Player("Cid", 40)}, 3));

  SelectWithArrows(1);  // Ann, listed before Bob, who was current
  Click(Button(L"&Remove"));
  EXPECT_EQ(AnswerMessage(L"Remove Player", 'N'), L"Do you really want to remove Ann?");
  EXPECT_TRUE(WaitForQuiet());
  EXPECT_EQ(StoredNames(), (Names{L"Anonymous", L"Ann", L"Bob", L"Cid"}));

  Click(Button(L"&Remove"));
  EXPECT_EQ(AnswerMessage(L"Remove Player", 'Y'), L"Do you really want to remove Ann?");
  EXPECT_TRUE(WaitForList({L"Anonymous", L"Bob", L"Cid"}, 1));  // Bob still
  EXPECT_EQ(StoredNames(), (Names{L"Anonymous", L"Bob", L"Cid"}));
  EXPECT_EQ(Stored().Header.CurrentPlayer, 2);

  Click(Button(L"&Remove"));  // Bob himself
  EXPECT_EQ(AnswerMessage(L"Remove Player", 'Y'), L"Do you really want to remove Bob?");
  EXPECT_TRUE(WaitForList({L"Anonymous", L"Cid"}, 0));
  EXPECT_EQ(StoredNames(), (Names{L"Anonymous", L"Cid"}));
  EXPECT_EQ(Stored().Header.CurrentPlayer, 1);
  // Anonymous: no password box, and neither Edit nor Remove.
  EXPECT_FALSE(IsShown(Box(L"Current Pass&word:")));
  EXPECT_FALSE(IsShown(Box(L"&New Password:")));
  EXPECT_FALSE(IsEnabled(Button(L"&Edit")));
  EXPECT_FALSE(IsEnabled(Button(L"&Remove")));
  EXPECT_TRUE(IsEnabled(Button(L"&OK")));
}

TEST_F(PlayerSelectionTest, OKTakesTheMainWindowToTheChosenPlayer) {
  OpenWith(Players({Player("Ann", 20), Player("Jo & Al", 4321, 6000, 1500, {77, 5})}, 1));
  SelectWithMouse(2);
  // The click already set the controls for the player chosen.
  EXPECT_TRUE(IsShown(Box(L"&New Password:")));
  EXPECT_TRUE(IsEnabled(Button(L"&Remove")));
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == List(); }));
  PressKey(VK_RETURN);  // OK is the default button
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); }));

  HWND main = session.MainWindow();
  EXPECT_TRUE(WaitForShownDeal(4321));
  RECT rect{};
  GetWindowRect(main, &rect);
  EXPECT_NEAR(rect.left, GetSystemMetrics(SM_CXSCREEN) - Pixels(6000), 1);
  EXPECT_NEAR(rect.top, Pixels(1500), 1);
  EXPECT_EQ(session.PlayerButton(), FindControl(main, L"&Player - Jo && Al"));
  EXPECT_EQ(ControlText(session.GameBox()), L"4321");
  EXPECT_EQ(ComboEntries(session.SkipsBox()), (Names{L"77", L"5"}));
  EXPECT_TRUE(IsEnabled(session.SkipsBox()));
  const dlm::AppData stored = Stored();
  EXPECT_EQ(stored.Header.CurrentPlayer, 3);
  // Anonymous keeps the place the main window had when Player was clicked.
  EXPECT_EQ(stored.Player(1).RightOffset, 3000);
  EXPECT_EQ(stored.Player(1).Top, 0);
}

TEST_F(PlayerSelectionTest, ComingBackFromAnotherProgramKeepsTheTypedNewPassword) {
  OpenWith(Players({Player("Ann", 20)}, 2));
  HWND newPassword = Box(L"&New Password:");
  ASSERT_TRUE(IsShown(newPassword));
  Click(newPassword);
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == newPassword; }));
  TypeText(L"abc");
  ASSERT_TRUE(WaitFor([&] { return ControlText(newPassword) == L"abc"; }));

  // To our game and back: the window is as it was left.
  ASSERT_TRUE(BringToFront(FindTopWindowStartingWith(L"FreeCell Game #")));
  ASSERT_TRUE(BringToFront(window));
  WaitForQuiet();
  EXPECT_EQ(ControlText(newPassword), L"abc");
  EXPECT_TRUE(IsShown(Box(L"&Confirm New Password:")));
  EXPECT_FALSE(IsEnabled(Button(L"&Add")));
}

// The Player Selection window with a password typed into its boxes, by
// keyboard and mouse. Where a test is about checks that take their time (a
// key typed while the last one is still being checked), its digests have the
// full cost under Wine; the others' stored passwords are quick to check.
class PlayerPasswordTest : public PlayerSelectionTest {
 protected:
  // Clicks into `box` and waits until it has the focus.
  void ClickInto(HWND box) {
    Click(box);
    ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == box; }));
  }
  // Types `text` into the focused box and waits until it shows.
  void TypeInto(HWND box, const std::wstring& text) {
    const std::wstring expected = ControlText(box) + text;
    TypeText(text);
    ASSERT_TRUE(WaitFor([&] { return ControlText(box) == expected; }));
  }
  std::string StoredPassword(int player) const { return Stored().Player(player).Password; }
  // The data file's size, looked up without opening the file: while a test
  // holds it open, Wine fails the save that moves a new file over it.
  int64_t DataFileSize() const {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(session.DataFilePath().c_str(), GetFileExInfoStandard, &attributes)) {
      return -1;
    }
    return (int64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow;
  }
  bool Locked() const {
    return IsShown(Box(L"Current Pass&word:")) && !IsEnabled(Button(L"&OK")) &&
           !IsEnabled(Button(L"&Edit")) && !IsEnabled(Button(L"&Remove"));
  }
  HWND FreeCellWindow() const { return FindTopWindowStartingWith(L"FreeCell"); }
};

TEST_F(PlayerPasswordTest, ANewPasswordIsStoredTheMomentTheConfirmationEqualsIt) {
  OpenWith(Players({Player("Bob", 345)}, 2));
  HWND newBox = Box(L"&New Password:");
  HWND confirmBox = Box(L"&Confirm New Password:");
  ASSERT_FALSE(IsShown(confirmBox));
  ClickInto(newBox);
  TypeInto(newBox, L"s3cret");
  ASSERT_TRUE(WaitFor([&] { return IsShown(confirmBox); }));
  for (const wchar_t* button : {L"&OK", L"&Add", L"&Edit", L"&Remove"}) {
    EXPECT_FALSE(IsEnabled(Button(button))) << Ascii(button);
  }
  EXPECT_FALSE(IsEnabled(List()));
  EXPECT_TRUE(IsEnabled(Button(L"&Help")));

  ClickInto(confirmBox);
  TypeInto(confirmBox, L"s3cre");
  WaitForQuiet();
  EXPECT_EQ(StoredPassword(2), "");
  EXPECT_EQ(FocusedControlOf(window), confirmBox);
  const int64_t sizeWithout = DataFileSize();

  TypeText(L"t");
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == Button(L"&OK"); }));
  EXPECT_FALSE(IsShown(confirmBox));
  EXPECT_EQ(ControlText(newBox), L"");
  EXPECT_TRUE(IsEnabled(List()));
  EXPECT_TRUE(IsEnabled(Button(L"&Edit")));
  // The digest comes from the worker thread; the file has it well before a
  // user could leave. It is read once saved, never while being saved.
  ASSERT_TRUE(WaitFor([&] { return DataFileSize() > sizeWithout; }));
  EXPECT_TRUE(dlm::IsPasswordDigest(StoredPassword(2)));
  EXPECT_TRUE(dlm::PasswordMatches("s3cret", StoredPassword(2)));
  const std::vector<uint8_t> bytes = session.DataFileBytes();
  const std::string secret = "s3cret";
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), secret.begin(), secret.end()), bytes.end());
  ExpectWindowClosesByOK();
}

TEST_F(PlayerPasswordTest, ALockedStartAsksForThePasswordBeforeAnythingShows) {
  dlm::PlayerRecord bob = Player("Bob", 345);
  bob.Password = dlm::MakePasswordDigest("s3cret");
  session.WriteDataFile(Players({bob}, 2));
  ASSERT_TRUE(session.LaunchDealminder());
  window = WaitForTopWindow(L"Player Selection", 30s);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(FindTopWindow(L"Dealminder"), nullptr);  // the main window comes later
  EXPECT_TRUE(WaitFor([&] { return FreeCellWindow() && IsIconic(FreeCellWindow()); }));
  EXPECT_EQ(ComboSelection(List()), 1);
  EXPECT_TRUE(Locked());

  HWND current = Box(L"Current Pass&word:");
  ClickInto(current);
  TypeInto(current, L"s3cre");
  // Every shorter beginning has had its check by the time the next key comes.
  ASSERT_TRUE(WaitFor([&] { return ControlText(current) == L"s3cre"; }));
  WaitForQuiet(1500ms);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(FocusedControlOf(window), current);

  TypeText(L"t");
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == Button(L"&OK"); }));
  EXPECT_TRUE(IsEnabled(Button(L"&Edit")));
  EXPECT_TRUE(IsEnabled(Button(L"&Remove")));
  EXPECT_FALSE(IsShown(current));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); }));

  ASSERT_NE(session.WaitForMainWindow(), nullptr);
  EXPECT_TRUE(WaitForShownDeal(345));
  EXPECT_TRUE(WaitFor([&] { return FreeCellWindow() && !IsIconic(FreeCellWindow()); }));
  EXPECT_EQ(ControlText(session.GameBox()), L"345");
}

TEST_F(PlayerPasswordTest, TwoWrongTriesKeepTheFocusAndTheThirdFallsBackToAnonymous) {
  dlm::PlayerRecord bob = Player("Bob", 345);
  bob.Password = dlm::MakePasswordDigest("s3cret");
  OpenWith(Players({bob}, 1));
  SelectWithArrows(1);
  ASSERT_TRUE(WaitFor([&] { return Locked(); }));
  HWND current = Box(L"Current Pass&word:");
  ClickInto(current);
  TypeInto(current, L"nope");

  // Leaving for Add (Tab) or the list (Shift+Tab) is no try, however often.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == Button(L"&Add"); }));
    PressKey(VK_TAB, false, true);
    ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == current; }));
    PressKey(VK_TAB, false, true);
    ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == List(); }));
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == current; }));
  }
  EXPECT_EQ(ComboSelection(List()), 1);

  // Help is a wrong try: the box takes the focus back with its text selected,
  // so that the next key lands in it and replaces the wrong password.
  for (const std::wstring key : {L"1", L"2"}) {
    SCOPED_TRACE(Ascii(key));
    Click(Button(L"&Help"));
    TypeText(key);
    ASSERT_TRUE(WaitFor([&] { return ControlText(current) == key; }));
    EXPECT_EQ(ComboSelection(List()), 1);
  }
  Click(Button(L"&Help"));
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == List(); }));
  EXPECT_EQ(ComboSelection(List()), 0);
  EXPECT_TRUE(IsEnabled(Button(L"&OK")));
  EXPECT_FALSE(IsShown(current));
}

// A stored password changed by one byte, as a disk fault or a newer version
// would leave it: the player stays locked (the damaged text opens nothing
// either), the field stays byte for byte, a copy of the file is kept beside
// it and the user is told at start.
TEST_F(PlayerPasswordTest, ADamagedStoredPasswordKeepsThePlayerLockedAndTheFileKept) {
  dlm::PlayerRecord bob = Player("Bob", 345);
  bob.Password = QuickPasswordDigest("s3cret");
  bob.Password.replace(bob.Password.find("pbkdf2"), 6, "pbkdf3");
  session.WriteDataFile(Players({bob}, 2));
  const std::vector<uint8_t> original = session.DataFileBytes();
  ASSERT_TRUE(session.LaunchDealminder());

  const std::wstring told = AnswerMessage(L"Dealminder");
  EXPECT_NE(told.find(L"Bob"), std::wstring::npos) << Ascii(told);
  EXPECT_NE(told.find(L"backup"), std::wstring::npos) << Ascii(told);
  window = WaitForTopWindow(L"Player Selection", 30s);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Locked());
  std::ifstream copy(std::filesystem::path(session.DataFilePath() + L".unreadable-password"),
                     std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(copy), {}), original);

  HWND current = Box(L"Current Pass&word:");
  ClickInto(current);
  for (const std::wstring& typed :
       {std::wstring(L"s3cret"), std::wstring(bob.Password.begin(), bob.Password.end())}) {
    SelectAll(current);
    TypeText(typed);
    ASSERT_TRUE(WaitFor([&] { return ControlText(current) == typed; }));
    WaitForQuiet(1500ms);
    EXPECT_TRUE(Locked()) << Ascii(typed);
  }
  EXPECT_EQ(session.DataFileBytes(), original);
  EXPECT_EQ(StoredPassword(2), bob.Password);
}

// Ended from outside (WM_CLOSE, as taskkill without /F sends) while a locked
// player is highlighted: no one is chosen, and FreeCell closes and stays
// closed instead of coming back with that player's deal.
TEST_F(PlayerPasswordTest, EndedFromOutsideWithALockedPlayerHighlightedShowsNothingOfThem) {
  dlm::PlayerRecord cid = Player("Cid", 30);
  cid.Password = QuickPasswordDigest("c");
  OpenWith(Players({cid}, 1));
  SelectWithArrows(1);
  ASSERT_TRUE(WaitFor([&] { return Locked(); }));

  PostMessageW(session.MainWindow(), WM_CLOSE, 0, 0);

  ASSERT_TRUE(WaitFor([&] { return !session.DealminderRunning(); }, 30s));
  WaitForQuiet(1500ms);
  EXPECT_EQ(FreeCellWindow(), nullptr) << Ascii(WindowTitle(FreeCellWindow()));
  EXPECT_EQ(Stored().Header.CurrentPlayer, 1);
}

TEST_F(PlayerPasswordTest, ASingleBlankRemovesThePassword) {
  dlm::PlayerRecord bob = Player("Bob", 345);
  bob.Password = QuickPasswordDigest("pw");
  OpenWith(Players({bob}, 1));
  SelectWithArrows(1);
  HWND current = Box(L"Current Pass&word:");
  ClickInto(current);
  TypeText(L"pw");
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == Button(L"&OK"); }));

  HWND newBox = Box(L"&New Password:");
  HWND confirmBox = Box(L"&Confirm New Password:");
  ClickInto(newBox);
  TypeInto(newBox, L" ");
  ASSERT_TRUE(WaitFor([&] { return IsShown(confirmBox); }));
  ClickInto(confirmBox);
  TypeText(L" ");
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == Button(L"&OK"); }));
  EXPECT_TRUE(WaitFor([&] { return StoredPassword(2).empty(); }));

  PressKey('P', true);  // Alt+P: the list
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(window) == List(); }));
  SelectWithArrows(0);
  SelectWithArrows(1);
  EXPECT_FALSE(IsShown(current));
  EXPECT_TRUE(IsEnabled(Button(L"&OK")));
}

// The Player Selection window's help, modal over it.
class PlayerSelectionHelpTest : public PlayerPasswordTest {
 protected:
  HWND OpenHelp() {
    Click(Button(L"&Help"));
    return WaitForTopWindow(L"Player Selection Help");
  }
  static std::wstring Label(HWND help) { return ControlText(ChildOfClass(help, L"Static")); }
  static std::wstring Page(size_t index) {
    const std::string& page = dlm::PlayerSelectionHelpPages()[index];
    return std::wstring(page.begin(), page.end());
  }
};

TEST_F(PlayerSelectionHelpTest, BlocksTheWindowPagesAndOpensOnTheFirstPageEachTime) {
  OpenWith(Players({Player("Ann", 20)}, 2));
  for (int round = 0; round < 2; ++round) {
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(Label(help), Page(0));
    HWND previous = FindControl(help, L"&Previous");
    HWND next = FindControl(help, L"&Next");
    EXPECT_FALSE(IsEnabled(previous));
    EXPECT_TRUE(WaitFor([&] { return FocusedControlOf(help) == next; }));

    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Label(help) == Page(1); }));
    EXPECT_FALSE(IsEnabled(next));
    EXPECT_TRUE(IsEnabled(previous));
    if (round == 0) {
      PressKey('P', true);
      ASSERT_TRUE(WaitFor([&] { return Label(help) == Page(0); }));
      EXPECT_TRUE(IsEnabled(next));
      EXPECT_FALSE(IsEnabled(previous));
    }
    // Closed on either page, it opens again on the first.
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return FindTopWindow(L"Player Selection Help") == nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(window) != FALSE; }));
  }
}

TEST_F(PlayerSelectionHelpTest,
       HelpOverATypedNewPasswordEmptiesItAndKeepsTheListUntilItsBoxIsBack) {
  OpenWith(Players({Player("Bob", 345)}, 2));
  HWND newBox = Box(L"&New Password:");
  ClickInto(newBox);
  TypeInto(newBox, L"abc");
  ASSERT_TRUE(WaitFor([&] { return !IsEnabled(Button(L"&OK")); }));
  HWND help = OpenHelp();
  ASSERT_NE(help, nullptr);
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return FindTopWindow(L"Player Selection Help") == nullptr; }));

  ASSERT_TRUE(WaitFor([&] { return ControlText(newBox).empty(); }));
  for (const wchar_t* button : {L"&OK", L"&Edit", L"&Remove"}) {
    EXPECT_TRUE(WaitFor([&] { return IsEnabled(Button(button)); })) << Ascii(button);
  }
  EXPECT_FALSE(IsShown(Box(L"&Confirm New Password:")));
  EXPECT_FALSE(IsEnabled(List()));
  EXPECT_FALSE(IsEnabled(Button(L"&Add")));
  EXPECT_EQ(StoredPassword(2), "");

  ClickInto(newBox);
  EXPECT_TRUE(WaitFor([&] { return IsEnabled(List()) && IsEnabled(Button(L"&Add")); }));
}

}  // namespace
}  // namespace e2e
