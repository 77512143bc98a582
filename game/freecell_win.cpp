// freecell.exe: our FreeCell game, which Dealminder drives through its window
// titles and keys just as it would drive the classic game. The window routes
// input to the session and draws what it holds.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "board_painter_win.h"
#include "dialogs_win.h"
#include "resource.h"
#include "session.h"
#include "settings_win.h"
#include "solver_worker.h"
#include "window_kit/gdi_win.h"
#include "window_kit/text_win.h"

namespace {

using dlm::win::Widen;

constexpr wchar_t kClassName[] = L"DealminderFreeCell";
constexpr wchar_t kTitle[] = L"FreeCell";
constexpr wchar_t kResignQuestion[] = L"Do you want to resign this game?";
// Name of the message that wins the current deal at once (see README.md).
constexpr wchar_t kWinDealMessageName[] = L"FreeCell.WinCurrentDeal";
constexpr UINT kShowGameOverMessage = WM_APP + 1;
// The solver worker has an answer waiting in the window.
constexpr UINT kSolvedMessage = WM_APP + 2;

void PutOnClipboard(HWND owner, const std::string& text) {
  // The clipboard's text breaks lines with CR LF.
  std::wstring wide;
  for (char ch : text) {
    if (ch == '\n') wide += L'\r';
    wide += static_cast<wchar_t>(ch);
  }
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* data = GlobalLock(memory)) {
      std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(data));
      GlobalUnlock(memory);
      // The clipboard owns the memory only when SetClipboardData succeeds.
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

class FreeCellWindow : public game::SessionView {
 public:
  explicit FreeCellWindow(HINSTANCE instance)
      : instance_(instance),
        winDealMessage_(RegisterWindowMessageW(kWinDealMessageName)),
        session_(*this, settings_, GetTickCount() ^ (GetCurrentProcessId() << 16)),
        worker_([this](long long request, const game::Analysis& analysis) {
          // On the worker's thread: the answer waits here for the window's.
          {
            std::lock_guard lock(answerMutex_);
            answer_.emplace(request, analysis);
          }
          PostMessageW(hwnd_, kSolvedMessage, 0, 0);
        }) {}

  bool Create(int show) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = StaticProc;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAINMENU);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) return false;
    hwnd_ =
        CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                        CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance_, this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, show);
    UpdateWindow(hwnd_);
    return true;
  }

  HWND Handle() const { return hwnd_; }

  // The session's view.
  void SetTitle(const std::string& title) override { SetWindowTextW(hwnd_, Widen(title).c_str()); }
  void SetStatus(const std::string& text) override {
    if (status_)
      SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  }
  void Redraw() override { InvalidateRect(hwnd_, nullptr, FALSE); }
  void Beep() override { MessageBeep(MB_ICONWARNING); }
  void CaptureMouse(bool captured) override {
    if (captured) {
      SetCapture(hwnd_);
    } else {
      ReleaseCapture();
    }
  }
  bool AskResign() override {
    return MessageBoxW(hwnd_, kResignQuestion, kTitle,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
  }
  std::optional<int> AskGameNumber(int offered) override {
    game::win::GameNumberWindow dialog(offered);
    if (dialog.RunModal(hwnd_) != IDOK) return {};
    return dialog.Chosen();
  }
  void ShowGameOverSoon() override { PostMessageW(hwnd_, kShowGameOverMessage, 0, 0); }
  game::GameOverAnswer AskGameOver(bool selectGame) override {
    UpdateWindow(hwnd_);
    game::win::GameOverWindow dialog(selectGame);
    dialog.RunModal(hwnd_);
    return dialog.Answer();
  }
  void ShowStatistics() override {
    game::win::StatisticsWindow dialog(session_);
    dialog.RunModal(hwnd_);
  }
  std::optional<game::Options> AskOptions(const game::Options& current) override {
    game::win::OptionsWindow dialog(current);
    if (dialog.RunModal(hwnd_) != IDOK) return {};
    return dialog.Chosen();
  }
  void Close() override { DestroyWindow(hwnd_); }
  void Solve(long long request, const game::Board& position) override {
    worker_.Solve(request, position);
  }
  void StopSolving() override { worker_.Cancel(); }

 private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self =
          static_cast<FreeCellWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FreeCellWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      // No handler may run on this object once the window is gone.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
  }

  static game::Point PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == winDealMessage_ && winDealMessage_ != 0) {
      session_.WinDealNow();
      return 0;
    }
    switch (message) {
      case WM_CREATE:
        status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                  hwnd_, nullptr, instance_, nullptr);
        return 0;
      case WM_SIZE:
        if (status_) SendMessageW(status_, WM_SIZE, 0, 0);
        return 0;
      case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
      case WM_INITMENUPOPUP: {
        auto enable = [&](int id, bool on) {
          EnableMenuItem(GetMenu(hwnd_), id, on ? MF_ENABLED : MF_GRAYED);
        };
        enable(IDM_RESTART, session_.CanRestart());
        enable(IDM_COPY, session_.CanCopy());
        enable(IDM_UNDO, session_.CanUndo());
        return 0;
      }
      case WM_CHAR:
        // Enter is taken as it goes down.
        if (wParam <= 127 && wParam != '\r') session_.KeyTyped(static_cast<char>(wParam));
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) session_.Escape();
        if (wParam == VK_RETURN) session_.PlayHint();
        return 0;
      case WM_SYSKEYUP:
        // F10 is Undo here, not the key that opens the menu bar.
        if (wParam == VK_F10) return 0;
        break;
      case WM_LBUTTONDOWN: session_.ButtonDown(PointOf(lParam), CurrentGeometry()); return 0;
      case WM_MOUSEMOVE:
        session_.MouseMove(PointOf(lParam), (wParam & MK_LBUTTON) != 0,
                           {GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)});
        return 0;
      case WM_LBUTTONUP: session_.ButtonUp(PointOf(lParam), CurrentGeometry()); return 0;
      case WM_CAPTURECHANGED: session_.CaptureLost(); return 0;
      case WM_LBUTTONDBLCLK: session_.DoubleClick(PointOf(lParam), CurrentGeometry()); return 0;
      case kShowGameOverMessage: session_.GameOver(); return 0;
      case kSolvedMessage: TakeAnswer(); return 0;
      case WM_PAINT: Paint(); return 0;
      case WM_ERASEBKGND: return 1;  // WM_PAINT covers the whole table
      case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {320, 280};
        return 0;
      case WM_CLOSE: session_.Close(); return 0;
      case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
  }

  void OnCommand(int id) {
    if (id != IDM_HINT) session_.DropHint();
    switch (id) {
      case IDM_HINT: session_.AskHint(); break;
      case IDM_NEWGAME: session_.NewGame(); break;
      case IDM_SELECTGAME: session_.SelectGame(); break;
      case IDM_RESTART: session_.Restart(); break;
      case IDM_UNDO: session_.Undo(); break;
      case IDM_STATISTICS: session_.ShowStatistics(); break;
      case IDM_OPTIONS: session_.ShowOptions(); break;
      case IDM_EXIT: SendMessageW(hwnd_, WM_CLOSE, 0, 0); break;
      case IDM_COPY:
        if (const auto text = session_.SolverText()) PutOnClipboard(hwnd_, *text);
        break;
      case IDM_ABOUT:
        MessageBoxW(hwnd_, L"FreeCell 1.0\nThe FreeCell game that comes with Dealminder.",
                    L"About FreeCell", MB_OK | MB_ICONINFORMATION);
        break;
    }
  }

  void TakeAnswer() {
    std::optional<std::pair<long long, game::Analysis>> answer;
    {
      std::lock_guard lock(answerMutex_);
      answer.swap(answer_);
    }
    if (answer) session_.Solved(answer->first, answer->second);
  }

  // The table: the client area above the status line.
  RECT TableRect() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    if (status_ && IsWindowVisible(status_)) {
      RECT bar;
      GetWindowRect(status_, &bar);
      client.bottom = std::max<LONG>(1, client.bottom - (bar.bottom - bar.top));
    }
    return client;
  }

  game::Geometry CurrentGeometry() const {
    const RECT table = TableRect();
    return game::Geometry::For(table.right, table.bottom);
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd_, &ps);
    const RECT table = TableRect();
    const int width = std::max<int>(1, table.right);
    const int height = std::max<int>(1, table.bottom);
    // Drawn off screen first, so that a repaint never flickers.
    dlm::win::UniqueDc dc(CreateCompatibleDC(screen));
    dlm::win::UniqueGdi<HBITMAP> bitmap(CreateCompatibleBitmap(screen, width, height));
    if (dc && bitmap) {
      dlm::win::Selection useBitmap(dc.get(), bitmap.get());
      game::win::PaintBoard(dc.get(), width, height, session_);
      BitBlt(screen, 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd_, &ps);
  }

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  HWND status_ = nullptr;
  UINT winDealMessage_;
  game::win::RegistrySettings settings_;
  game::Session session_;
  std::mutex answerMutex_;
  std::optional<std::pair<long long, game::Analysis>> answer_;  // the newest
  game::SolverWorker worker_;  // last: its thread ends before the rest goes
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);
  FreeCellWindow window(instance);
  if (!window.Create(show)) return 1;
  HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorW(window.Handle(), accelerators, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}
