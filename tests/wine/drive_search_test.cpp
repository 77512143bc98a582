// The drive search through the real desktop services on a temporary tree,
// and the Searching window it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desk/desk_win.h"
#include "freecell/drive_search.h"
#include "freecell/searching_window_win.h"
#include "tests/support/key_target.h"
#include "tests/support/temp_tree_win.h"

namespace dlm::test {
namespace {

// ---- The search on a real tree ----

class NoSearchView : public SearchView {
 public:
  void Show() override {}
  void DisplayCurrentPath(const std::string&) override {}
  void Close() override {}
};

class RealTreeSearch : public ::testing::Test {
 protected:
  void SetUp() override { root_ = MakeTempDirectory(L"drive-search"); }
  void TearDown() override {
    // A search that stops at a hit leaves its listing open, and with it the
    // directory; the desktop services close it when they go.
    desk_.reset();
    RemoveTree(root_.substr(0, root_.size() - 1));
    EXPECT_EQ(GetFileAttributesW(root_.c_str()), INVALID_FILE_ATTRIBUTES) << "left behind";
  }

  // Makes a directory (and its parents) or, for a name with a dot in its
  // last part, a file; then sets the attributes, which must stick.
  void Make(const std::wstring& relative, DWORD attributes = 0, bool directory = false) {
    std::wstring path = root_;
    size_t start = 0;
    for (size_t cut; (cut = relative.find(L'\\', start)) != std::wstring::npos; start = cut + 1) {
      path = root_ + relative.substr(0, cut);
      CreateDirectoryW(path.c_str(), nullptr);
    }
    path = root_ + relative;
    if (directory) {
      ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    } else {
      HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      CloseHandle(file);
    }
    if (attributes) {
      ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
      ASSERT_EQ(GetFileAttributesW(path.c_str()) & attributes, attributes);
    }
  }

  std::string Search() {
    std::string found;
    search_.SearchCurrentPath("freecell.exe", Narrow(root_), found);
    return found;
  }
  std::string Root() const { return Narrow(root_); }

  std::unique_ptr<WinDeskServices> desk_ = std::make_unique<WinDeskServices>();
  NoSearchView view_;
  DriveSearch search_{*desk_, view_};
  std::wstring root_;  // ends in "\"
};

TEST_F(RealTreeSearch, NameInCapitalsIsFound) {
  Make(L"Games\\Cards\\FREECELL.EXE");
  EXPECT_EQ(Search(), Root() + "Games\\Cards\\");
}

TEST_F(RealTreeSearch, HiddenOrSystemProgramFileIsNotFound) {
  Make(L"a\\freecell.exe", FILE_ATTRIBUTE_HIDDEN);
  Make(L"b\\freecell.exe", FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(Search(), "");
  Make(L"c\\freecell.exe", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Search(), Root() + "c\\");
}

TEST_F(RealTreeSearch, HiddenDirectoryIsSearched) {
  Make(L"secret", FILE_ATTRIBUTE_HIDDEN, true);
  Make(L"secret\\freecell.exe");
  EXPECT_EQ(Search(), Root() + "secret\\");
}

TEST_F(RealTreeSearch, DirectoryNamedLikeTheFileIsNoHit) {
  Make(L"freecell.exe", 0, true);
  EXPECT_EQ(Search(), "");
}

TEST_F(RealTreeSearch, FileBeyondTheLongestUsablePathIsSkipped) {
  // Made through "\\?\", which takes any length; the search's calls do not.
  std::vector<std::wstring> made;
  std::wstring path = L"\\\\?\\" + root_ + L"abcdefghijklmnopqrstuvwxyz";
  while (path.size() < 320) {
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    made.push_back(path);
    path += L"\\abcdefghijklmnopqrstuvwxyz";
  }
  const std::wstring file = made.back() + L"\\freecell.exe";
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  CloseHandle(handle);

  EXPECT_EQ(Search(), "");

  // Removal with the plain calls cannot reach them either.
  DeleteFileW(file.c_str());
  for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
}

// ---- The Searching window ----

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int Pixels(int twips) { return MulDiv(twips, ScreenDpi(), 1440); }

// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ExpectRect(const RECT& rect, int left, int top, int width, int height) {
  EXPECT_NEAR(rect.left, Pixels(left), 1);
  EXPECT_NEAR(rect.top, Pixels(top), 1);
  EXPECT_NEAR(rect.right - rect.left, Pixels(width), 1);
  EXPECT_NEAR(rect.bottom - rect.top, Pixels(height), 1);
}

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

HWND LabelWithText(HWND parent, const std::wstring& text) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (TextOf(child) == text) return child;
  }
  return nullptr;
}

TEST(SearchingWindow, LaysOutItsFormInTwips) {
  win::SearchingWindow window;
  window.Show();
  const HWND hwnd = window.Handle();
  ASSERT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(TextOf(hwnd), L"Searching");

  RECT client;
  GetClientRect(hwnd, &client);
  POINT topLeft{0, 0};
  ClientToScreen(hwnd, &topLeft);
  ExpectRect({topLeft.x, topLeft.y, topLeft.x + client.right, topLeft.y + client.bottom}, 4770,
             1845, 2700, 1755);

  const HWND searching = LabelWithText(hwnd, L"Searching for Freecell.exe...");
  ASSERT_NE(searching, nullptr);
  ExpectRect(ChildRect(searching), 480, 120, 1575, 615);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(searching, WM_GETFONT, 0, 0)), sizeof(font),
             &font);
  EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
  EXPECT_EQ(font.lfHeight, -MulDiv(12, ScreenDpi(), 72));

  ExpectRect(ChildRect(window.PathLabel()), 0, 840, 2655, 855);
  window.Close();
}

TEST(SearchingWindow, IsAFixedDialogOffTheTaskBarWithAnHourglass) {
  win::SearchingWindow window;
  window.Show();
  const HWND hwnd = window.Handle();
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
  EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
  EXPECT_NE(GetWindow(hwnd, GW_OWNER), nullptr);  // owned windows stay off the task bar
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(hwnd, GCLP_HCURSOR)),
            LoadCursorW(nullptr, IDC_WAIT));
  // Only the program closes it.
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(hwnd));
  window.Close();
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(SearchingWindow, PathLabelIsPaintedAsSoonAsItIsSet) {
  win::SearchingWindow window;
  window.Show();
  const std::string path = "C:\\Games & Cards\\Sub\\";
  window.DisplayCurrentPath(path);
  EXPECT_EQ(TextOf(window.PathLabel()), Widen(path));  // "&" shown as it is
  // Nothing of the label is waiting to be painted, though no message has
  // been handled since.
  RECT pending;
  EXPECT_FALSE(GetUpdateRect(window.PathLabel(), &pending, FALSE));
  window.Close();
  // Shown again after closing, it works the same.
  window.Show();
  window.DisplayCurrentPath("D:\\");
  EXPECT_EQ(TextOf(window.PathLabel()), L"D:\\");
  window.Close();
}

}  // namespace
}  // namespace dlm::test
