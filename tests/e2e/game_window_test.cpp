// Our freecell.exe seen from outside, as Dealminder sees it: its window titles,
// its dialogs and what the keys typed into them do. The rules behind them are
// the session's, tested without a window (tests/unit/game_session*_test.cpp);
// what is here needs the real window, its input, dialogs and registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/choice.h"
#include "game/core/geometry.h"
#include "game/core/play.h"
#include "tests/support/driver.h"
#include "tests/unit/game_solutions.h"

namespace {

constexpr auto kTimeout = e2e::GameProcess::kTimeout;
constexpr int kSelectGameBox = 1002;  // the "Select game" check box of "Game Over"

// Input goes in as a user's, through the end-to-end driver.
using e2e::BringToFront;
using e2e::GameProcess;
using e2e::PressKey;
using e2e::PressRightButton;
using e2e::ReleaseRightButton;
using e2e::Stroke;
using e2e::TypeAhead;

// Digits, letters, "-" and blanks, typed one key after another.
void Type(const std::string& text) { e2e::TypeText(std::wstring(text.begin(), text.end())); }

std::wstring EditText(HWND dialog) {
  HWND edit = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
  return edit ? e2e::ControlText(edit) : L"<no box>";
}

bool WholeTextSelected(HWND dialog) {
  HWND edit = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
  if (!edit) return false;
  const auto selection = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
  const size_t length = e2e::ControlText(edit).size();
  return LOWORD(selection) == 0 && HIWORD(selection) == length && length > 0;
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void EmptyTheClipboard() {
  e2e::WaitFor(
      [] {
        if (!OpenClipboard(nullptr)) return false;
        EmptyClipboard();
        CloseClipboard();
        return true;
      },
      kTimeout);
}

std::wstring CopyPosition(const GameProcess& game) {
  EmptyTheClipboard();
  EXPECT_TRUE(BringToFront(game.Main()));
  PressKey('C', false, false, true);
  // The clipboard is opened only once the game's text is there: opened
  // earlier, it would be ours when the game opens it, and the copy is lost.
  std::wstring text;
  e2e::WaitFor(
      [&] {
        return IsClipboardFormatAvailable(CF_UNICODETEXT) && !(text = ClipboardText()).empty();
      },
      kTimeout);
  return text;
}

// A click on the table, at a fraction of the client area's width and height.
void ClickAt(HWND window, double x, double y) {
  RECT client;
  GetClientRect(window, &client);
  const LPARAM at =
      MAKELPARAM(static_cast<int>(client.right * x), static_cast<int>(client.bottom * y));
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}
// Eight lanes across the table: free cells and foundations on top, columns below.
double Lane(int index) { return (2 * index + 1) / 16.0; }
constexpr double kTopRow = 0.12;
constexpr double kColumns = 0.8;

const std::wstring kDealOne =
    L"Foundations: H-0 C-0 D-0 S-0\r\n"
    L"Freecells: - - - -\r\n"
    L": JD KD 2S 4C 3S 6D 6S\r\n"
    L": 2D KC KS 5C TD 8S 9C\r\n"
    L": 9H 9S 9D TS 4S 8D 2H\r\n"
    L": JC 5S QD QH TH QS 6H\r\n"
    L": 5D AD JS 4H 8H 6C\r\n"
    L": 7H QC AS AC 2C 3D\r\n"
    L": 7C KH AH 4D JH 8C\r\n"
    L": 5H 3H 3C 7S 7D TC\r\n";

const std::wstring kDealOneFirstMove = [] {
  std::wstring text = kDealOne;
  text.replace(text.find(L"Freecells: -"), 18, L"Freecells: 3D - - -");
  text.replace(text.find(L" 2C 3D"), 6, L" 2C");
  return text;
}();

// Deal 1 after 3D went to the first free cell and 2C to the second, which
// sent AC, 2C and AS home by themselves.
const std::wstring kDealOneAfterAutoMoves =
    L"Foundations: H-0 C-2 D-0 S-A\r\n"
    L"Freecells: 3D - - -\r\n"
    L": JD KD 2S 4C 3S 6D 6S\r\n"
    L": 2D KC KS 5C TD 8S 9C\r\n"
    L": 9H 9S 9D TS 4S 8D 2H\r\n"
    L": JC 5S QD QH TH QS 6H\r\n"
    L": 5D AD JS 4H 8H 6C\r\n"
    L": 7H QC\r\n"
    L": 7C KH AH 4D JH 8C\r\n"
    L": 5H 3H 3C 7S 7D TC\r\n";

// The game's statistics and options live under this key of the user's registry.
constexpr wchar_t kSettingsKey[] = L"Software\\Dealminder\\FreeCell";

// Starts from no statistics and the default options.
void ForgetSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey); }

std::optional<DWORD> StoredValue(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return {};
  }
  return value;
}

// One copy of the game, started from no statistics and the default options,
// up and in front.
class FreshGame : public ::testing::Test {
 protected:
  static GameProcess StartFresh() {
    ForgetSettings();
    return GameProcess();
  }
  void SetUp() override { ASSERT_TRUE(game.Ready()) << "freecell.exe did not start"; }

  GameProcess game = StartFresh();
};
using GameTitle = FreshGame;
using GameNumberDialog = FreshGame;
using GamePlay = FreshGame;
using GameOver = FreshGame;
using GameKeys = FreshGame;
using GameWindowMenu = FreshGame;
using GameKeyboard = FreshGame;
using GameOptions = FreshGame;
using GameMouse = FreshGame;
using GameDemo = FreshGame;
using GameMotion = FreshGame;

TEST_F(GameTitle, FreshWindowThenSelectedDeal) {
  EXPECT_EQ(game.MainTitle(), L"FreeCell");
  // No deal is in progress, so F3 asks no question.
  PressKey(VK_F3);
  HWND dialog = game.WaitFor(L"Game Number");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(game.ResignQuestion(), nullptr);
  EXPECT_NE(e2e::FindControl(dialog, L"Select a game number"), nullptr);
  EXPECT_NE(e2e::FindControl(dialog, L"from 1 to 1000000"), nullptr);
  EXPECT_TRUE(WholeTextSelected(dialog));
  Type("57");
  PressKey(VK_RETURN);
  EXPECT_TRUE(game.WaitMainTitle(L"FreeCell Game #57"));
  EXPECT_TRUE(game.WaitGone(L"Game Number"));
}

TEST_F(GameNumberDialog, RefusedNumbersAskAgainWithZero) {
  PressKey(VK_F3);
  HWND dialog = game.WaitFor(L"Game Number");
  ASSERT_NE(dialog, nullptr);
  for (const char* typed : {"0", "1000001", "-3", "12x", "--1"}) {
    Type(typed);
    PressKey(VK_RETURN);
    // Typed "0" is not yet the answer: the answer's 0 is also selected.
    EXPECT_TRUE(e2e::WaitFor([&] { return EditText(dialog) == L"0" && WholeTextSelected(dialog); },
                             kTimeout))
        << typed;
    EXPECT_EQ(game.MainTitle(), L"FreeCell") << typed;
    HWND again = game.Find(L"Game Number");
    ASSERT_NE(again, nullptr) << typed;
    dialog = again;
  }
  Type("8");
  PressKey(VK_RETURN);
  EXPECT_TRUE(game.WaitMainTitle(L"FreeCell Game #8"));
}

TEST_F(GameNumberDialog, EscapeLeavesTheBoardAsItWas) {
  ASSERT_TRUE(game.Deal(1));
  const std::wstring before = CopyPosition(game);
  PressKey(VK_F3);
  ASSERT_NE(game.WaitResignQuestion(), nullptr);
  PressKey(VK_RETURN);
  ASSERT_NE(game.WaitFor(L"Game Number"), nullptr);
  Type("99");
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(game.WaitGone(L"Game Number"));
  EXPECT_EQ(game.MainTitle(), L"FreeCell Game #1");
  EXPECT_EQ(CopyPosition(game), before);
  // The deal is still in progress: the question comes again.
  PressKey(VK_F3);
  EXPECT_NE(game.WaitResignQuestion(), nullptr);
  PressKey(VK_RETURN);
  ASSERT_NE(game.WaitFor(L"Game Number"), nullptr);
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(game.WaitGone(L"Game Number"));
}

// F2, F3 and Alt+F4 during a deal ask first; No cancels the command, Yes (Enter) lets it run.
TEST(GameResign, QuestionGuardsCommandsDuringADeal) {
  struct Case {
    const char* what;
    std::function<void()> command;
    std::function<bool(const GameProcess&)> done;
  };
  const Case cases[] = {
      {"New Game", [] { PressKey(VK_F2); },
       [](const GameProcess& g) {
         // The deal before is 1000000, which a random deal never is.
         return g.WaitUntilTitleChanges(L"FreeCell Game #1000000");
       }},
      {"Select Game", [] { PressKey(VK_F3); },
       [](const GameProcess& g) { return g.WaitFor(L"Game Number") != nullptr; }},
      {"Close", [] { PressKey(VK_F4, true); }, [](const GameProcess& g) { return g.Exited(); }},
  };
  for (const auto& c : cases) {
    GameProcess game;
    ASSERT_TRUE(game.Ready()) << "freecell.exe did not start";
    ASSERT_TRUE(game.Deal(1000000));
    c.command();
    ASSERT_NE(game.WaitResignQuestion(), nullptr) << c.what;
    PressKey('N');
    ASSERT_TRUE(e2e::WaitFor([&] { return game.ResignQuestion() == nullptr; }, kTimeout)) << c.what;
    EXPECT_EQ(game.MainTitle(), L"FreeCell Game #1000000") << c.what;
    EXPECT_EQ(game.Find(L"Game Number"), nullptr) << c.what;
    EXPECT_TRUE(game.Running()) << c.what;

    ASSERT_TRUE(BringToFront(game.Main())) << c.what;
    c.command();
    ASSERT_NE(game.WaitResignQuestion(), nullptr) << c.what;
    PressKey(VK_RETURN);
    EXPECT_TRUE(c.done(game)) << c.what;
  }
}

TEST_F(GamePlay, MouseMovesCopyAndRestart) {
  ASSERT_TRUE(game.Deal(1));
  EXPECT_EQ(CopyPosition(game), kDealOne);
  // Column 6's exposed 3D to the first free cell, then 2C to the second;
  // AC, 2C and AS then go home by themselves. QC does not go home on a
  // click on a foundation.
  ClickAt(game.Main(), Lane(5), kColumns);
  ClickAt(game.Main(), Lane(0), kTopRow);
  ClickAt(game.Main(), Lane(5), kColumns);
  ClickAt(game.Main(), Lane(1), kTopRow);
  ClickAt(game.Main(), Lane(5), kColumns);
  ClickAt(game.Main(), Lane(7), kTopRow);
  // A move the rules refuse changes nothing: 6S does not go on 9C.
  ClickAt(game.Main(), Lane(0), kColumns);
  ClickAt(game.Main(), Lane(1), kColumns);
  EXPECT_EQ(CopyPosition(game), kDealOneAfterAutoMoves);

  ASSERT_TRUE(BringToFront(game.Main()));
  PressKey('G', true);
  PressKey('R');
  ASSERT_NE(game.WaitResignQuestion(), nullptr);
  PressKey(VK_RETURN);
  ASSERT_TRUE(e2e::WaitFor([&] { return game.ResignQuestion() == nullptr; }, kTimeout));
  EXPECT_EQ(game.MainTitle(), L"FreeCell Game #1");
  EXPECT_EQ(CopyPosition(game), kDealOne);
}

TEST_F(GameOver, YesWithSelectGameOpensGameNumber) {
  HWND over = game.DealAndWin(57);
  ASSERT_NE(over, nullptr);
  EXPECT_NE(e2e::FindControl(over, L"Congratulations, you win!"), nullptr);
  EXPECT_NE(e2e::FindControl(over, L"Do you want to play again?"), nullptr);
  EXPECT_EQ(SendDlgItemMessageW(over, kSelectGameBox, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(game.MainTitle(), L"FreeCell Game #57");
  ASSERT_TRUE(BringToFront(over));
  PressKey(VK_RETURN);
  ASSERT_NE(game.WaitFor(L"Game Number"), nullptr);
  EXPECT_EQ(game.Find(L"Game Over"), nullptr);
  Type("9");
  PressKey(VK_RETURN);
  EXPECT_TRUE(game.WaitMainTitle(L"FreeCell Game #9"));
}

TEST_F(GameOver, NoLeavesTheWonBoard) {
  PressKey(VK_F2);
  ASSERT_TRUE(
      e2e::WaitFor([&] { return game.MainTitle().rfind(L"FreeCell Game #", 0) == 0; }, kTimeout));
  const std::wstring title = game.MainTitle();
  HWND over = game.WinShownDeal();
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(SendDlgItemMessageW(over, kSelectGameBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  ASSERT_TRUE(BringToFront(over));
  PressKey('N', true);
  ASSERT_TRUE(game.WaitGone(L"Game Over"));
  EXPECT_EQ(game.MainTitle(), title);
  const std::wstring won = CopyPosition(game);
  EXPECT_EQ(won.substr(0, won.find(L"\r\n")), L"Foundations: H-K C-K D-K S-K");
  // The deal is over: neither F3 nor closing asks the question now.
  PressKey(VK_F3);
  ASSERT_NE(game.WaitFor(L"Game Number"), nullptr);
  EXPECT_EQ(game.ResignQuestion(), nullptr);
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(game.WaitGone(L"Game Number"));
  ASSERT_TRUE(BringToFront(game.Main()));
  PressKey(VK_F4, true);
  EXPECT_TRUE(game.Exited());
}

// Yes without "Select game" deals at random at once; the box's own state decides.
TEST_F(GameOver, YesWithoutSelectGameDealsAtRandom) {
  HWND over = game.DealAndWin(1000000);
  ASSERT_NE(over, nullptr);
  ASSERT_TRUE(BringToFront(over));
  PressKey('S', true);  // clears the box that Select Game had checked
  ASSERT_TRUE(e2e::WaitFor(
      [&] { return SendDlgItemMessageW(over, kSelectGameBox, BM_GETCHECK, 0, 0) == BST_UNCHECKED; },
      kTimeout));
  PressKey(VK_RETURN);
  ASSERT_TRUE(game.WaitGone(L"Game Over"));
  EXPECT_TRUE(game.WaitUntilTitleChanges(L"FreeCell Game #1000000"));
  EXPECT_EQ(game.Find(L"Game Number"), nullptr);
  // A new deal is in progress.
  ASSERT_TRUE(BringToFront(game.Main()));
  PressKey(VK_F3);
  EXPECT_NE(game.WaitResignQuestion(), nullptr);
  PressKey(VK_RETURN);
  ASSERT_NE(game.WaitFor(L"Game Number"), nullptr);
  PressKey(VK_ESCAPE);
}

// Dealminder types a whole sequence at once, without waiting for the windows
// that its first keys open; the later keys must still land in them.
TEST_F(GameKeys, SequencesTypedAhead) {
  // From the bare window: window menu Restore (disabled here), F3, the number.
  TypeAhead({{VK_SPACE, true}, {'R'}, {VK_F3}, {'5'}, {'7'}, {VK_RETURN}});
  ASSERT_TRUE(game.WaitMainTitle(L"FreeCell Game #57"));
  ASSERT_TRUE(game.WaitGone(L"Game Number"));

  // During a deal: the question comes, then Enter and the number at once.
  TypeAhead({{VK_SPACE, true}, {'R'}, {VK_F3}});
  ASSERT_NE(game.WaitResignQuestion(), nullptr);
  TypeAhead({{VK_RETURN}, {'6'}, {'1'}, {'7'}, {VK_RETURN}});
  ASSERT_TRUE(game.WaitMainTitle(L"FreeCell Game #617"));
  ASSERT_TRUE(game.WaitGone(L"Game Number"));

  // At the end of a deal chosen by number: Enter (Yes), then the number.
  HWND over = game.WinShownDeal();
  ASSERT_NE(over, nullptr);
  ASSERT_TRUE(BringToFront(over));
  TypeAhead({{VK_RETURN}, {'2'}, {'4'}, {'0'}, {VK_RETURN}});
  EXPECT_TRUE(game.WaitMainTitle(L"FreeCell Game #240"));
  EXPECT_TRUE(game.WaitGone(L"Game Number"));
  EXPECT_TRUE(game.WaitGone(L"Game Over"));
}

TEST_F(GameWindowMenu, MinimizeAndRestoreByKeys) {
  HWND main = game.Main();
  PressKey(VK_SPACE, true);
  PressKey('N');
  ASSERT_TRUE(e2e::WaitFor([&] { return IsIconic(main) != FALSE; }, kTimeout));
  ASSERT_TRUE(BringToFront(main));
  PressKey(VK_SPACE, true);
  PressKey('R');
  EXPECT_TRUE(e2e::WaitFor([&] { return IsIconic(main) == FALSE; }, kTimeout));
}

// --- play by keys, undo, the status line, dragging, statistics ---

// Copies until the position is `expected`: keys typed before have been handled by then.
bool WaitPosition(const GameProcess& game, const std::wstring& expected) {
  return e2e::WaitFor([&] { return CopyPosition(game) == expected; }, kTimeout);
}

TEST_F(GameKeyboard, MovesUndoAndRefusals) {
  ASSERT_TRUE(game.Deal(1));
  Type("6a");
  EXPECT_TRUE(WaitPosition(game, kDealOneFirstMove));
  // 2C to the second cell sends AC, 2C and AS home.
  Type("6b");
  EXPECT_TRUE(WaitPosition(game, kDealOneAfterAutoMoves));
  EXPECT_TRUE(game.WaitForStatus(L"This position can be won."));
  // One Undo takes back the move and the moves home after it; Ctrl+Z too.
  PressKey(VK_F10);
  EXPECT_TRUE(WaitPosition(game, kDealOneFirstMove));
  PressKey('Z', false, false, true);
  EXPECT_TRUE(WaitPosition(game, kDealOne));
  // Nothing is left to undo: the deal stays as dealt.
  PressKey(VK_F10);
  Type("6a");
  EXPECT_TRUE(WaitPosition(game, kDealOneFirstMove));

  // A refused move says why and changes nothing.
  Type("12");
  EXPECT_TRUE(game.WaitForStatus(L"6\u2660 does not go on 9\u2663."));
  EXPECT_EQ(CopyPosition(game), kDealOneFirstMove);
  Type("1");
  EXPECT_TRUE(game.WaitForStatus(L"6\u2660 chosen: now choose where it goes (Esc drops it)."));
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(game.WaitForStatus(L"This position can be won."));
  // After Esc the next key chooses a source again.
  Type("2");
  EXPECT_TRUE(game.WaitForStatus(L"9\u2663 chosen: now choose where it goes (Esc drops it)."));
  Type("0");
  EXPECT_TRUE(game.WaitForStatus(L"This position can be won."));
  std::wstring moved = CopyPosition(game);
  EXPECT_EQ(moved.substr(0, moved.find(L"\r\n:")),
            L"Foundations: H-0 C-0 D-0 S-0\r\nFreecells: 3D 9C - -");
  // Home by h: nothing of column 1 goes there.
  Type("1h");
  EXPECT_TRUE(game.WaitForStatus(L"6\u2660 cannot go home yet."));
  // The deal's own keys still work.
  PressKey(VK_F3);
  ASSERT_NE(game.WaitResignQuestion(), nullptr);
  PressKey(VK_RETURN);
  ASSERT_NE(game.WaitFor(L"Game Number"), nullptr);
  Type("1");
  PressKey(VK_RETURN);
  ASSERT_TRUE(game.WaitGone(L"Game Number"));
  EXPECT_TRUE(WaitPosition(game, kDealOne));
}

// Ctrl+Y after Undo: the move again with the moves home that followed it;
// a new move leaves nothing to redo.
TEST_F(GameKeyboard, RedoAfterUndoWithTheMovesHome) {
  ASSERT_TRUE(game.Deal(1));
  Type("6a6b");
  EXPECT_TRUE(WaitPosition(game, kDealOneAfterAutoMoves));
  PressKey(VK_F10);
  PressKey('Z', false, false, true);
  EXPECT_TRUE(WaitPosition(game, kDealOne));
  PressKey('Y', false, false, true);
  EXPECT_TRUE(WaitPosition(game, kDealOneFirstMove));
  PressKey('Y', false, false, true);
  EXPECT_TRUE(WaitPosition(game, kDealOneAfterAutoMoves)) << "AC, 2C and AS home again";
  // Undo, then another move: Ctrl+Y has nothing to redo. Copy comes after
  // the keys before it, so the position it shows is the one they left.
  PressKey(VK_F10);
  EXPECT_TRUE(WaitPosition(game, kDealOneFirstMove));
  Type("1b");
  PressKey('Y', false, false, true);
  std::wstring moved = CopyPosition(game);
  EXPECT_EQ(moved.substr(0, moved.find(L"\r\n:")),
            L"Foundations: H-0 C-0 D-0 S-0\r\nFreecells: 3D 6S - -");
}

// The solver text as Copy puts it on the clipboard.
std::wstring CopyText(const game::Board& board) {
  std::wstring text;
  for (char ch : board.SolverText()) {
    if (ch == '\n') text += L'\r';
    text += static_cast<wchar_t>(ch);
  }
  return text;
}

TEST_F(GameKeyboard, WholeDealToGameOver) {
  ASSERT_TRUE(game.Deal(3));
  // Ten moves at a time, each batch checked against the same keys played by
  // the rules here, so that a wait never spans the whole game.
  const std::string keys = game::testing::kDealThreeSolution;
  const size_t batch = 20;
  game::Play play(3);
  game::Choice choice;
  for (size_t at = 0; at < keys.size(); at += batch) {
    const std::string part = keys.substr(at, batch);
    for (char key : part) {
      const auto result = choice.Pick(*game::AimForKey(key), play.Position());
      if (result.kind == game::ChoiceResult::Kind::Move) play.Move(result.from, result.to);
    }
    Type(part);
    if (play.IsWon()) break;
    ASSERT_TRUE(WaitPosition(game, CopyText(play.Position()))) << "after key " << at + batch;
  }
  ASSERT_TRUE(play.IsWon());
  HWND over = game.WaitFor(L"Game Over");
  ASSERT_NE(over, nullptr);
  EXPECT_NE(e2e::FindControl(over, L"Congratulations, you win!"), nullptr);
  // As Dealminder's Next from "Game Over": Enter, then the next number.
  ASSERT_TRUE(BringToFront(over));
  TypeAhead({{VK_RETURN}, {'4'}, {VK_RETURN}});
  EXPECT_TRUE(game.WaitMainTitle(L"FreeCell Game #4"));
  EXPECT_TRUE(game.WaitGone(L"Game Over"));
  EXPECT_TRUE(game.WaitGone(L"Game Number"));
}

// A double-click as the window receives it: press, release, the second press
// that Windows reports as a double-click, release.
void DoubleClickAt(HWND window, double x, double y) {
  RECT client;
  GetClientRect(window, &client);
  const LPARAM at =
      MAKELPARAM(static_cast<int>(client.right * x), static_cast<int>(client.bottom * y));
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
  PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}

TEST_F(GameOptions, DoubleClickHomeOrToAFreeCell) {
  ASSERT_TRUE(game.Deal(1));
  // Home by default: 3D cannot go there yet.
  DoubleClickAt(game.Main(), Lane(5), kColumns);
  EXPECT_TRUE(game.WaitForStatus(L"3\u2666 cannot go home yet."));
  EXPECT_EQ(CopyPosition(game), kDealOne);
  PressKey(VK_F5);
  HWND options = game.WaitFor(L"FreeCell Options");
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(BringToFront(options));
  PressKey('F', true);  // "To a free cell"
  ASSERT_TRUE(e2e::WaitFor(
      [&] { return SendDlgItemMessageW(options, 1022, BM_GETCHECK, 0, 0) == BST_CHECKED; },
      kTimeout));
  PressKey(VK_RETURN);
  ASSERT_TRUE(game.WaitGone(L"FreeCell Options"));
  EXPECT_EQ(StoredValue(L"DoubleClickToFreeCell"), 1u);
  DoubleClickAt(game.Main(), Lane(5), kColumns);
  EXPECT_TRUE(WaitPosition(game, kDealOneFirstMove));
  // 2C to the next free cell, and the moves home follow.
  DoubleClickAt(game.Main(), Lane(5), kColumns);
  EXPECT_TRUE(WaitPosition(game, kDealOneAfterAutoMoves));
  ForgetSettings();
}

TEST_F(GameOptions, RefusalMessagesOff) {
  ASSERT_TRUE(game.Deal(1));
  PressKey(VK_F5);
  HWND options = game.WaitFor(L"FreeCell Options");
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(BringToFront(options));
  PressKey('M', true);  // clears "Messages on refused moves"
  ASSERT_TRUE(e2e::WaitFor(
      [&] { return SendDlgItemMessageW(options, 1020, BM_GETCHECK, 0, 0) == BST_UNCHECKED; },
      kTimeout));
  PressKey(VK_RETURN);
  ASSERT_TRUE(game.WaitGone(L"FreeCell Options"));
  EXPECT_EQ(StoredValue(L"RefusalMessages"), 0u);
  ASSERT_TRUE(BringToFront(game.Main()));
  // The refused move is handled, so the next key chooses afresh, and says nothing.
  Type("12");
  Type("1");
  EXPECT_TRUE(game.WaitForStatus(L"6\u2660 chosen: now choose where it goes (Esc drops it)."));
  Type("2");
  EXPECT_TRUE(game.WaitForStatus(L"This deal can be won."));
  EXPECT_EQ(CopyPosition(game), kDealOne);
  ForgetSettings();
}

// Screen coordinates of a point given as fractions of the client area.
POINT ScreenPoint(HWND window, double x, double y) {
  RECT client;
  GetClientRect(window, &client);
  POINT point = {static_cast<LONG>(client.right * x), static_cast<LONG>(client.bottom * y)};
  ClientToScreen(window, &point);
  return point;
}

TEST_F(GameMouse, DragAndDropWithTheRealMouse) {
  ASSERT_TRUE(game.Deal(1));
  HWND main = game.Main();
  e2e::DragMouse(ScreenPoint(main, Lane(5), kColumns), ScreenPoint(main, Lane(0), kTopRow));
  EXPECT_TRUE(WaitPosition(game, kDealOneFirstMove));
  // Dropped where it may not go, the card goes back and the status line says why.
  e2e::DragMouse(ScreenPoint(main, Lane(0), kColumns), ScreenPoint(main, Lane(1), kColumns));
  EXPECT_TRUE(game.WaitForStatus(L"6\u2660 does not go on 9\u2663."));
  EXPECT_EQ(CopyPosition(game), kDealOneFirstMove);
  // From a free cell back onto a column is a drag too: 3D onto nothing that takes it.
  e2e::DragMouse(ScreenPoint(main, Lane(0), kTopRow), ScreenPoint(main, Lane(2), kColumns));
  EXPECT_TRUE(game.WaitForStatus(L"3\u2666 does not go on 2\u2665."));
  EXPECT_EQ(CopyPosition(game), kDealOneFirstMove);
}

// --- moves that glide, Quick play, the right button's look ---

// The position after `keys` typed on deal `deal`, played by the rules here.
game::Play Played(int deal, const std::string& keys) {
  game::Play play(deal);
  game::Choice choice;
  for (char key : keys) {
    const auto result = choice.Pick(*game::AimForKey(key), play.Position());
    if (result.kind == game::ChoiceResult::Kind::Move) play.Move(result.from, result.to);
  }
  return play;
}

// Typed in one go: 2C's move sends three cards home, one after another, and
// the last move's keys come while they travel (2C still rests in the second
// cell on the screen). They act on the position as it is: that cell is free.
TEST_F(GameMotion, KeysTypedWhileCardsTravelActOnTheNewPosition) {
  ASSERT_TRUE(game.Deal(1));
  const std::string keys = "6a6b3b";
  std::vector<Stroke> strokes;
  for (char key : keys) strokes.push_back({static_cast<WORD>(VkKeyScanA(key) & 0xff)});
  TypeAhead(strokes);
  const std::wstring expected = CopyText(Played(1, keys).Position());
  EXPECT_NE(expected.find(L"Freecells: 3D 2H - -"), std::wstring::npos);
  EXPECT_TRUE(WaitPosition(game, expected));
}

TEST_F(GameMotion, QuickPlayKeptAcrossStarts) {
  constexpr int kQuickPlayBox = 1023;
  PressKey(VK_F5);
  HWND options = game.WaitFor(L"FreeCell Options");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(SendDlgItemMessageW(options, kQuickPlayBox, BM_GETCHECK, 0, 0), BST_UNCHECKED)
      << "off by default";
  EXPECT_NE(e2e::FindControl(options, L"&Quick play (no animation)"), nullptr);
  ASSERT_TRUE(BringToFront(options));
  PressKey('Q', true);
  ASSERT_TRUE(e2e::WaitFor(
      [&] { return SendDlgItemMessageW(options, kQuickPlayBox, BM_GETCHECK, 0, 0) == BST_CHECKED; },
      kTimeout));
  PressKey(VK_RETURN);
  ASSERT_TRUE(game.WaitGone(L"FreeCell Options"));
  EXPECT_EQ(StoredValue(L"QuickPlay"), 1u);
  ASSERT_TRUE(BringToFront(game.Main()));
  PressKey(VK_F4, true);
  ASSERT_TRUE(game.Exited());

  GameProcess next;
  ASSERT_TRUE(next.Ready());
  PressKey(VK_F5);
  options = next.WaitFor(L"FreeCell Options");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(SendDlgItemMessageW(options, kQuickPlayBox, BM_GETCHECK, 0, 0), BST_CHECKED);
  ASSERT_TRUE(BringToFront(options));
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(next.WaitGone(L"FreeCell Options"));
  ForgetSettings();
}

// The table's layout as the game lays it out: the client area above the
// status line.
game::Geometry TableOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  RECT bar{};
  if (HWND status = FindWindowExW(window, nullptr, L"msctls_statusbar32", nullptr)) {
    GetWindowRect(status, &bar);
  }
  return game::Geometry::For(client.right, client.bottom - (bar.bottom - bar.top));
}

// Every other pixel of `r` of the window's client area as it shows now.
std::vector<COLORREF> Picture(HWND window, const game::Rect& r) {
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(window);
  for (int y = r.top; y < r.bottom; y += 2) {
    for (int x = r.left; x < r.right; x += 2) pixels.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(window, dc);
  return pixels;
}

// Deal 1's first column is JD KD 2S 4C 3S 6D 6S: held on 2S's strip, the
// right button shows 2S whole over 4C..6S until it is let go; nothing moves.
TEST_F(GameMotion, RightButtonShowsACoveredCardWhole) {
  ASSERT_TRUE(game.Deal(1));
  EXPECT_TRUE(game.WaitForStatus(L"This deal can be won."));
  HWND main = game.Main();
  const game::Geometry g = TableOf(main);
  const game::Rect covered = g.ColumnCard(0, 2, 7);
  const std::vector<COLORREF> before = Picture(main, covered);
  POINT at{(covered.left + covered.right) / 2, covered.top + 2};
  ClientToScreen(main, &at);
  ASSERT_TRUE(BringToFront(main));
  PressRightButton(at);
  EXPECT_TRUE(e2e::WaitFor([&] { return Picture(main, covered) != before; }, kTimeout));
  EXPECT_EQ(game.Status(), L"This deal can be won.");
  ReleaseRightButton(at);
  EXPECT_TRUE(e2e::WaitFor([&] { return Picture(main, covered) == before; }, kTimeout));
  EXPECT_EQ(CopyPosition(game), kDealOne);
  EXPECT_EQ(game.Status(), L"This deal can be won.");
  // The next key chooses afresh: the press chose nothing.
  Type("1");
  EXPECT_TRUE(game.WaitForStatus(L"6\u2660 chosen: now choose where it goes (Esc drops it)."));
}

std::wstring DialogText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control ? e2e::ControlText(control) : L"<no control>";
}

// The lines of "FreeCell Statistics": this session, total, and the three streaks.
std::vector<std::wstring> StatisticsLines(const GameProcess& game) {
  EXPECT_TRUE(BringToFront(game.Main()));
  PressKey(VK_F4);
  HWND dialog = game.WaitFor(L"FreeCell Statistics");
  if (!dialog) return {};
  std::vector<std::wstring> lines;
  for (int id = 1010; id <= 1014; ++id) lines.push_back(DialogText(dialog, id));
  return lines;
}

void CloseStatistics(const GameProcess& game) {
  HWND dialog = game.Find(L"FreeCell Statistics");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(BringToFront(dialog));
  PressKey(VK_RETURN);
  ASSERT_TRUE(game.WaitGone(L"FreeCell Statistics"));
}

TEST(GameStatistics, ResignedAndWonDealsCountedAndKept) {
  ForgetSettings();
  {
    GameProcess game;
    ASSERT_TRUE(game.Ready()) << "freecell.exe did not start";
    ASSERT_TRUE(game.Deal(5));
    // Resigned by Restart: a loss; resigned again, the same deal is not counted twice.
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_TRUE(BringToFront(game.Main()));
      PressKey('G', true);
      PressKey('R');
      ASSERT_NE(game.WaitResignQuestion(), nullptr);
      PressKey(VK_RETURN);
      ASSERT_TRUE(e2e::WaitFor([&] { return game.ResignQuestion() == nullptr; }, kTimeout));
    }
    EXPECT_EQ(StatisticsLines(game),
              (std::vector<std::wstring>{L"Won: 0   Lost: 1   0%", L"Won: 0   Lost: 1   0%",
                                         L"Wins: 0", L"Losses: 1", L"Current: 1 loss"}));
    CloseStatistics(game);
    HWND over = game.DealAndWin(6);
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(BringToFront(over));
    PressKey('N', true);
    ASSERT_TRUE(game.WaitGone(L"Game Over"));
    EXPECT_EQ(StatisticsLines(game),
              (std::vector<std::wstring>{L"Won: 1   Lost: 1   50%", L"Won: 1   Lost: 1   50%",
                                         L"Wins: 1", L"Losses: 1", L"Current: 1 win"}));
    CloseStatistics(game);
    EXPECT_EQ(StoredValue(L"Won"), 1u);
    EXPECT_EQ(StoredValue(L"Lost"), 1u);
    ASSERT_TRUE(BringToFront(game.Main()));
    PressKey(VK_F4, true);
    ASSERT_TRUE(game.Exited());
  }
  // The next session starts its own counts over the kept totals; Clear empties both.
  GameProcess game;
  ASSERT_TRUE(game.Ready()) << "freecell.exe did not start";
  EXPECT_EQ(StatisticsLines(game),
            (std::vector<std::wstring>{L"Won: 0   Lost: 0   0%", L"Won: 1   Lost: 1   50%",
                                       L"Wins: 1", L"Losses: 1", L"Current: 1 win"}));
  HWND dialog = game.Find(L"FreeCell Statistics");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(BringToFront(dialog));
  PressKey('C', true);
  EXPECT_TRUE(
      e2e::WaitFor([&] { return DialogText(dialog, 1011) == L"Won: 0   Lost: 0   0%"; }, kTimeout));
  EXPECT_EQ(DialogText(dialog, 1014), L"Current: none");
  CloseStatistics(game);
  EXPECT_EQ(StoredValue(L"Won"), 0u);
}

// Two copies at once, each having read the totals at its start: each
// resigned deal adds to what the other stored.
TEST(GameStatistics, CopiesRunningAtOnceLoseNoCount) {
  ForgetSettings();
  GameProcess first;
  ASSERT_TRUE(first.Ready()) << "freecell.exe did not start";
  ASSERT_TRUE(first.Deal(11));
  GameProcess second;
  ASSERT_TRUE(second.Ready()) << "freecell.exe did not start";
  ASSERT_TRUE(second.Deal(12));
  unsigned lost = 0;
  for (const GameProcess* game : {&first, &second}) {
    ASSERT_TRUE(BringToFront(game->Main()));
    PressKey('G', true);
    PressKey('R');
    ASSERT_NE(game->WaitResignQuestion(), nullptr);
    PressKey(VK_RETURN);
    ++lost;
    EXPECT_TRUE(e2e::WaitFor([&] { return StoredValue(L"Lost") == lost; }, kTimeout))
        << "stored " << StoredValue(L"Lost").value_or(0) << " losses";
  }
  ForgetSettings();
}

TEST(GameStatistics, DamagedValuesStartFromZero) {
  ForgetSettings();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t text[] = L"lots";
  RegSetValueExW(key, L"Won", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  const DWORD negative = 0xFFFFFFF0;
  RegSetValueExW(key, L"Lost", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&negative),
                 sizeof negative);
  const BYTE shortValue[2] = {1, 0};
  RegSetValueExW(key, L"LongestWinStreak", 0, REG_BINARY, shortValue, sizeof shortValue);
  RegCloseKey(key);
  GameProcess game;
  ASSERT_TRUE(game.Ready()) << "freecell.exe did not start";
  EXPECT_EQ(StatisticsLines(game),
            (std::vector<std::wstring>{L"Won: 0   Lost: 0   0%", L"Won: 0   Lost: 0   0%",
                                       L"Wins: 0", L"Losses: 0", L"Current: none"}));
  CloseStatistics(game);
  // Counting goes on from zero and writes sound values back.
  HWND over = game.DealAndWin(8);
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(e2e::WaitFor([] { return StoredValue(L"Won") == 1u; }, kTimeout));
  EXPECT_EQ(StoredValue(L"Lost"), 0u);
  ForgetSettings();
}

// Game > Demo by its keys (Alt+G, M), as a player opens it.
void StartDemo(const GameProcess& game) {
  ASSERT_TRUE(BringToFront(game.Main()));
  PressKey('G', true);
  PressKey('M');
}

// Deal 3 played by keys to twenty moves before its end (the demo then needs
// some seconds, so that the key comes while it plays); the demo, started
// from the menu, stops at a key and is started again, then wins the deal,
// which counts neither as won nor as lost.
TEST_F(GameDemo, StoppedByAKeyThenWinsUncounted) {
  ASSERT_TRUE(game.Deal(3));
  const std::string solution = game::testing::kDealThreeSolution;
  const std::string keys = solution.substr(0, solution.size() - 40);
  game::Play play(3);
  game::Choice choice;
  for (char key : keys) {
    const auto result = choice.Pick(*game::AimForKey(key), play.Position());
    if (result.kind == game::ChoiceResult::Kind::Move) play.Move(result.from, result.to);
  }
  for (size_t at = 0; at < keys.size(); at += 100) Type(keys.substr(at, 100));
  const std::wstring typed = CopyText(play.Position());
  ASSERT_TRUE(WaitPosition(game, typed));
  ASSERT_TRUE(game.WaitForStatus(L"This position can be won.")) << game.Status();

  StartDemo(game);
  ASSERT_TRUE(game.WaitForStatus(L"Demo: any key or click stops it.")) << game.Status();
  // A key the game has no use for: only the window sees it.
  PressKey(VK_RIGHT);
  ASSERT_TRUE(game.WaitForStatus(L"This position can be won.")) << game.Status();
  // Stopped: no move comes to put the demo's line back.
  EXPECT_FALSE(e2e::WaitFor([&] { return game.Status() != L"This position can be won."; },
                            std::chrono::milliseconds(1000)))
      << game.Status();
  EXPECT_NE(CopyPosition(game), typed) << "the demo played its first move at once";

  StartDemo(game);
  HWND over = game.WaitFor(L"Game Over");
  ASSERT_NE(over, nullptr) << game.Status();
  EXPECT_EQ(game.Status(), L"The demo won this deal: it is not counted in the statistics.");
  ASSERT_TRUE(BringToFront(over));
  PressKey('N', true);
  ASSERT_TRUE(game.WaitGone(L"Game Over"));
  EXPECT_EQ(StatisticsLines(game),
            (std::vector<std::wstring>{L"Won: 0   Lost: 0   0%", L"Won: 0   Lost: 0   0%",
                                       L"Wins: 0", L"Losses: 0", L"Current: none"}));
  CloseStatistics(game);
  EXPECT_FALSE(StoredValue(L"Won").has_value());
}

}  // namespace
