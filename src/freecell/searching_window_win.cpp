#include "freecell/searching_window_win.h"

namespace dlm::win {
namespace {

constexpr wchar_t kClassName[] = L"DealminderSearching";
constexpr int kSearchingLabelId = 1;
constexpr int kPathLabelId = 2;

// Positions in twips, as the form was drawn.
constexpr POINT kClientTopLeft{4770, 1845};
constexpr SIZE kClientSize{2700, 1755};
struct LabelSpec {
  int id;
  const wchar_t* text;
  int left, top, width, height;
};
constexpr LabelSpec kSearchingLabel{kSearchingLabelId, L"Searching for Freecell.exe...", 480, 120, 1575, 615};
constexpr LabelSpec kPathLabel{kPathLabelId, L"", 0, 840, 2655, 855};

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION;  // no WS_SYSMENU: no window menu, no buttons
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

int Pixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

HFONT MakeFont(const wchar_t* face, int points, int dpi) {
  LOGFONTW font{};
  font.lfHeight = -MulDiv(points, dpi, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

void RegisterOnce(HINSTANCE instance, WNDPROC windowProc) {
  static const bool registered = [&] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    // The labels are transparent to the mouse, so this hourglass is shown
    // over them too.
    wc.hCursor = LoadCursorW(nullptr, IDC_WAIT);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

SearchingWindow::~SearchingWindow() { Close(); }

void SearchingWindow::Show() {
  if (hwnd_) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterOnce(instance, &WindowProc);
  const int dpi = ScreenDpi();

  HWND owner = owner_;
  if (!owner) {
    ownHiddenOwner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    owner = ownHiddenOwner_;
  }

  RECT frame{Pixels(kClientTopLeft.x, dpi), Pixels(kClientTopLeft.y, dpi), 0, 0};
  frame.right = frame.left + Pixels(kClientSize.cx, dpi);
  frame.bottom = frame.top + Pixels(kClientSize.cy, dpi);
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  hwnd_ = CreateWindowExW(kExStyle, kClassName, L"Searching", kStyle, frame.left, frame.top,
                          frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, nullptr);
  if (!hwnd_) {
    Close();
    return;
  }

  labelFont_.reset(MakeFont(L"MS Sans Serif", 12, dpi));
  pathFont_.reset(MakeFont(L"MS Sans Serif", 8, dpi));
  auto makeLabel = [&](const LabelSpec& entry, HFONT font) {
    // No prefix: a path may hold "&". Edit-control wrapping breaks a long
    // path without blanks instead of cutting it off.
    HWND label = CreateWindowExW(0, L"STATIC", entry.text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                                 Pixels(entry.left, dpi), Pixels(entry.top, dpi), Pixels(entry.width, dpi),
                                 Pixels(entry.height, dpi), hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return label;
  };
  makeLabel(kSearchingLabel, labelFont_.get());
  pathLabel_ = makeLabel(kPathLabel, pathFont_.get());

  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
}

void SearchingWindow::DisplayCurrentPath(const std::string& path) {
  if (!pathLabel_) return;
  SetWindowTextW(pathLabel_, Widen(path).c_str());
  // Painted now: between the search's pauses no paint message is handled.
  UpdateWindow(pathLabel_);
}

void SearchingWindow::Close() {
  if (hwnd_) {
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    pathLabel_ = nullptr;
  }
  if (ownHiddenOwner_) {
    DestroyWindow(ownHiddenOwner_);
    ownHiddenOwner_ = nullptr;
  }
  labelFont_.reset();
  pathFont_.reset();
}

LRESULT CALLBACK SearchingWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The program closes this window when the search ends; Alt+F4 does not.
  if (message == WM_CLOSE) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace dlm::win
