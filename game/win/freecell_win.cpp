// freecell.exe: our FreeCell game, which Dealminder drives through its window
// titles and keys just as it would drive the classic game. The window routes
// input to the session and draws what it holds.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "base/gdi_win.h"
#include "base/message_loop_win.h"
#include "base/text_win.h"
#include "game/cards/card_painter_win.h"
#include "game/core/session.h"
#include "game/solver/solver_worker.h"
#include "game/win/board_painter_win.h"
#include "game/win/dialogs_win.h"
#include "game/win/resource.h"
#include "game/win/settings_win.h"
#include "window_kit/dialog_win.h"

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
// Starts the search of the newest position once the board is painted.
constexpr UINT_PTR kSolveTimer = 1;
// Tells the session that a search has run for game::kSlowSearchMs.
constexpr UINT_PTR kSlowSearchTimer = 2;
// The demo's next move, every game::kDemoMoveMs.
constexpr UINT_PTR kDemoTimer = 3;

// Any key or click stops the demo, whatever it then does.
bool StopsDemo(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN: return true;
  }
  return false;
}

// Draws the next frame of the cards on their way; it runs only while some
// card has yet to land.
constexpr UINT_PTR kMotionTimer = 4;
constexpr UINT kFrameMs = USER_TIMER_MINIMUM;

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

// The main window: one of the kit's dialogs, with a class of its own for
// double-clicks and a full repaint on resizing, and no dialog keys, so that
// Enter, Esc and the digits reach the game.
class FreeCellWindow : public dlm::win::Dialog, public game::SessionView {
 public:
  FreeCellWindow()
      : winDealMessage_(RegisterWindowMessageW(kWinDealMessageName)),
        session_(*this, settings_, GetTickCount() ^ (GetCurrentProcessId() << 16)) {}

  bool Create(int show) {
    if (!CreateModeless(nullptr)) return false;
    ShowWindow(Handle(), show);
    UpdateWindow(Handle());
    return true;
  }

  // The session's view.
  void SetTitle(const std::string& title) override {
    SetWindowTextW(Handle(), Widen(title).c_str());
  }
  void SetStatus(const std::string& text) override {
    // The session's texts are UTF-8: some end in an ellipsis.
    if (status_) {
      SendMessageW(status_, SB_SETTEXTW, 0,
                   reinterpret_cast<LPARAM>(dlm::win::FromUtf8(text).c_str()));
    }
  }
  void Redraw() override { InvalidateRect(Handle(), nullptr, FALSE); }
  void ShowMoves(const game::Board& before, const std::vector<game::MoveStep>& steps) override {
    motion_.Start(before, steps, Now());
    SetTimer(Handle(), kMotionTimer, kFrameMs, nullptr);
  }
  void EndMoves() override {
    if (motion_.Flights().empty()) return;
    motion_.Stop();
    KillTimer(Handle(), kMotionTimer);
    Redraw();
  }
  void Beep() override { MessageBeep(MB_ICONWARNING); }
  void CaptureMouse(bool captured) override {
    if (captured) {
      SetCapture(Handle());
    } else {
      ReleaseCapture();
    }
  }
  bool AskResign() override {
    return MessageBoxW(Handle(), kResignQuestion, kTitle,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
  }
  std::optional<int> AskGameNumber(int offered) override {
    game::win::GameNumberWindow dialog(offered);
    if (dialog.RunModal(Handle()) != IDOK) return {};
    return dialog.Chosen();
  }
  void ShowGameOverSoon() override { PostMessageW(Handle(), kShowGameOverMessage, 0, 0); }
  game::GameOverAnswer AskGameOver(bool selectGame) override {
    UpdateWindow(Handle());
    game::win::GameOverWindow dialog(selectGame);
    dialog.RunModal(Handle());
    return dialog.Answer();
  }
  void ShowStatistics() override {
    game::win::StatisticsWindow dialog(session_);
    dialog.RunModal(Handle());
  }
  std::optional<game::Options> AskOptions(const game::Options& current) override {
    game::win::OptionsWindow dialog(current);
    if (dialog.RunModal(Handle()) != IDOK) return {};
    return dialog.Chosen();
  }
  void Close() override { DestroyWindow(Handle()); }
  void Solve(const game::SearchRequest& request) override {
    // The older position's search stops now; the new one starts once the
    // move is painted (a timer comes only when no input or painting waits),
    // so that the search never competes with drawing the move.
    if (!worker_) return;
    worker_->Cancel();
    solveNext_ = request;
    SetTimer(Handle(), kSolveTimer, USER_TIMER_MINIMUM, nullptr);
    slowRequest_ = request.id;
    SetTimer(Handle(), kSlowSearchTimer, game::kSlowSearchMs, nullptr);
  }
  void StopSolving() override {
    solveNext_.reset();
    KillTimer(Handle(), kSlowSearchTimer);
    if (worker_) worker_->Cancel();
  }
  void RunDemo(bool on) override {
    if (on) {
      SetTimer(Handle(), kDemoTimer, game::kDemoMoveMs, nullptr);
    } else {
      KillTimer(Handle(), kDemoTimer);
    }
  }

 protected:
  const wchar_t* Caption() const override { return kTitle; }
  DWORD Style() const override { return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN; }
  SIZE OuterTwips() const override { return {9600, 7200}; }
  dlm::win::WindowClass Class() const override {
    return {kClassName, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr};
  }
  bool PlacedBySystem() const override { return true; }
  bool TakesDialogKeys() const override { return false; }

  void OnInit() override {
    static constexpr dlm::win::ControlSpec kControls[] = {
        {dlm::win::ControlKind::StatusBar, IDC_STATUSBAR, L"", 0, 0, 0, 0},
    };
    CreateControls(kControls);
    status_ = Item(IDC_STATUSBAR);
    ChooseStatusFont();
    SetMenu(Handle(), LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINMENU)));
    SetIcons();
    game::win::RepaintWhenCardFacesReady(Handle());
    StartWorker();
  }

 private:
  // The program's icon at the title bar's and the task switcher's sizes,
  // each drawn for its size (shared icons: never destroyed).
  void SetIcons() {
    auto load = [](int width, int height) {
      return reinterpret_cast<LPARAM>(LoadImageW(GetModuleHandleW(nullptr),
                                                 MAKEINTRESOURCEW(IDI_FREECELL), IMAGE_ICON, width,
                                                 height, LR_SHARED));
    };
    SendMessageW(Handle(), WM_SETICON, ICON_BIG,
                 load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL,
                 load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
  }

  static game::Point PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

  // The status line names cards by their suits' signs (♣ ♦ ♥ ♠), which the
  // dialog font may lack (MS Sans Serif has none, nor has Wine's Tahoma):
  // then the first of these faces that has them, at the same size.
  void ChooseStatusFont() {
    static constexpr wchar_t kSigns[] = L"\u2663\u2666\u2665\u2660";
    static constexpr const wchar_t* kFaces[] = {L"Microsoft Sans Serif", L"Tahoma", L"Segoe UI",
                                                L"Arial", L"DejaVu Sans"};
    if (dlm::win::HasGlyphs(dlm::win::WindowFont(status_), kSigns)) return;
    statusFont_ = dlm::win::FontWithGlyphs(kSigns, kFaces, 8, Dpi());
    if (statusFont_) SetItemFont(IDC_STATUSBAR, statusFont_.get());
  }

  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
    result = 0;
    if (message == winDealMessage_ && winDealMessage_ != 0) {
      session_.WinDealNow();
      return true;
    }
    if (StopsDemo(message)) session_.StopDemo();
    switch (message) {
      case WM_SETFOCUS:
        // The board keeps the focus: the dialog manager would hand it to the
        // status line, its only control.
        return true;
      case WM_SIZE:
        if (status_) SendMessageW(status_, WM_SIZE, 0, 0);
        return true;
      case WM_INITMENUPOPUP: {
        // In the menu opening: by command, the whole menu bar would change
        // only the first of two items (Undo and Redo are in Game and Edit).
        auto enable = [menu = reinterpret_cast<HMENU>(wParam)](int id, bool on) {
          EnableMenuItem(menu, id, on ? MF_ENABLED : MF_GRAYED);
        };
        enable(IDM_RESTART, session_.CanRestart());
        enable(IDM_COPY, session_.CanCopy());
        enable(IDM_UNDO, session_.CanUndo());
        enable(IDM_REDO, session_.CanRedo());
        enable(IDM_DEMO, session_.CanDemo());
        return true;
      }
      case WM_CHAR:
        // Enter is taken as it goes down.
        if (wParam <= 127 && wParam != '\r') session_.KeyTyped(static_cast<char>(wParam));
        return true;
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) session_.Escape();
        if (wParam == VK_RETURN) session_.PlayHint();
        return true;
      case WM_SYSKEYUP:
        // F10 is Undo here, not the key that opens the menu bar.
        return wParam == VK_F10;
      case WM_LBUTTONDOWN: session_.ButtonDown(PointOf(lParam), CurrentGeometry()); return true;
      case WM_MOUSEMOVE:
        session_.MouseMove(PointOf(lParam), (wParam & MK_LBUTTON) != 0,
                           {GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)});
        return true;
      case WM_LBUTTONUP: session_.ButtonUp(PointOf(lParam), CurrentGeometry()); return true;
      case WM_CAPTURECHANGED:
        session_.CaptureLost();
        if (reinterpret_cast<HWND>(lParam) != Handle()) EndPeek();
        return true;
      case WM_RBUTTONDOWN: Peek(PointOf(lParam), (wParam & MK_LBUTTON) != 0); return true;
      case WM_RBUTTONUP:
        if (peeked_) ReleaseCapture();
        EndPeek();
        return true;
      case WM_LBUTTONDBLCLK: session_.DoubleClick(PointOf(lParam), CurrentGeometry()); return true;
      case kShowGameOverMessage: session_.GameOver(); return true;
      case kSolvedMessage: TakeAnswer(); return true;
      case WM_TIMER:
        if (wParam == kDemoTimer) {
          session_.DemoTick();
          return true;
        }
        if (wParam == kMotionTimer) {
          Redraw();
          if (!motion_.Active(Now())) {
            KillTimer(Handle(), kMotionTimer);
            motion_.Stop();
          }
          return true;
        }
        if (wParam == kSlowSearchTimer) {
          KillTimer(Handle(), kSlowSearchTimer);
          session_.SearchTakesLong(slowRequest_);
          return true;
        }
        if (wParam != kSolveTimer) return false;
        KillTimer(Handle(), kSolveTimer);
        if (solveNext_ && worker_) {
          worker_->Solve(solveNext_->id, solveNext_->position, solveNext_->search);
        }
        solveNext_.reset();
        return true;
      case WM_PAINT: Paint(); return true;
      case WM_ERASEBKGND: result = 1; return true;  // WM_PAINT covers the whole table
      case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {320, 280};
        return true;
      case WM_CLOSE: session_.Close(); return true;
      case WM_DESTROY:
        // Stops the search and ends the worker's thread while the handle it
        // posts to still stands.
        worker_.reset();
        solveNext_.reset();
        PostQuitMessage(0);
        return true;
    }
    return false;
  }

  // The menus and their keys.
  void OnCommand(int id, int /*code*/, HWND /*control*/) override {
    if (id != IDM_HINT) session_.DropHint();
    switch (id) {
      case IDM_HINT: session_.AskHint(); break;
      case IDM_NEWGAME: session_.NewGame(); break;
      case IDM_SELECTGAME: session_.SelectGame(); break;
      case IDM_RESTART: session_.Restart(); break;
      case IDM_UNDO: session_.Undo(); break;
      case IDM_REDO: session_.Redo(); break;
      case IDM_DEMO: session_.Demo(); break;
      case IDM_STATISTICS: session_.ShowStatistics(); break;
      case IDM_OPTIONS: session_.ShowOptions(); break;
      case IDM_EXIT: SendMessageW(Handle(), WM_CLOSE, 0, 0); break;
      case IDM_COPY:
        if (const auto text = session_.SolverText()) PutOnClipboard(Handle(), *text);
        break;
      case IDM_ABOUT:
        MessageBoxW(Handle(), L"FreeCell 1.0\nThe FreeCell game that comes with Dealminder.",
                    L"About FreeCell", MB_OK | MB_ICONINFORMATION);
        break;
    }
  }

  // The worker posts its answers to the handle it is given here, which
  // stays valid for its whole life: it ends in WM_DESTROY.
  void StartWorker() {
    worker_.emplace(
        [this, window = Handle()](long long request, const game::Analysis& analysis) {
          // On the worker's thread: the answer waits here for the window's.
          {
            std::lock_guard lock(answerMutex_);
            answer_.emplace(request, analysis);
          }
          PostMessageW(window, kSolvedMessage, 0, 0);
        },
        [] {
          // Below the window's thread, so that keys and painting come first.
          SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
        });
  }

  // The clock of the cards' travels, in milliseconds.
  static long long Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // The right button held on a covered card shows it whole; nothing else
  // changes. Not while the left button carries cards.
  void Peek(game::Point point, bool leftDown) {
    const game::Play* play = session_.Current();
    if (leftDown || session_.Dragged() || !play) return;
    peeked_ = game::CoveredCardAt(play->Position(), CurrentGeometry(), point);
    if (!peeked_) return;
    SetCapture(Handle());
    Redraw();
  }
  void EndPeek() {
    if (!peeked_) return;
    peeked_.reset();
    Redraw();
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
    GetClientRect(Handle(), &client);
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
    HDC screen = BeginPaint(Handle(), &ps);
    const RECT table = TableRect();
    const int width = std::max<int>(1, table.right);
    const int height = std::max<int>(1, table.bottom);
    // Drawn off screen first, so that a repaint never flickers.
    dlm::win::UniqueDc dc(CreateCompatibleDC(screen));
    dlm::win::UniqueGdi<HBITMAP> bitmap(CreateCompatibleBitmap(screen, width, height));
    if (dc && bitmap) {
      dlm::win::Selection useBitmap(dc.get(), bitmap.get());
      game::win::PaintBoard(dc.get(), width, height, session_, {&motion_, Now(), peeked_});
      BitBlt(screen, 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
    }
    EndPaint(Handle(), &ps);
  }

  HWND status_ = nullptr;
  dlm::win::UniqueFont statusFont_;  // when the dialog font lacks the suits' signs
  UINT winDealMessage_;
  game::win::RegistrySettings settings_;
  game::Session session_;
  std::mutex answerMutex_;
  std::optional<std::pair<long long, game::Analysis>> answer_;  // the newest
  std::optional<game::SearchRequest> solveNext_;                // once painted
  long long slowRequest_ = 0;                                   // the search the slow timer is for
  game::Motion motion_;                                         // the cards on their way
  std::optional<game::Card> peeked_;  // shown whole while the right button is held
  // From OnInit to WM_DESTROY; last, so that its thread ends before the rest goes.
  std::optional<game::SolverWorker> worker_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);
  FreeCellWindow window;
  if (!window.Create(show)) return 1;
  return dlm::win::RunMessageLoop(window.Handle(),
                                  LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS)));
}
