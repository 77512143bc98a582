// WinDeskServices, windows and keys: bringing a window to the front by its
// title, and typing keys into whatever has the focus.
#include "desk/desk_win.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "base/message_loop_win.h"
#include "base/text_win.h"
#include "desk/key_notation.h"

namespace dlm {
namespace {

using win::Widen;

// ---------------------------------------------------------------- waiting

class Deadline {
 public:
  explicit Deadline(DWORD milliseconds) : end_(GetTickCount64() + milliseconds) {}
  bool Passed() const { return GetTickCount64() >= end_; }
  DWORD Remaining() const {
    const ULONGLONG now = GetTickCount64();
    return now >= end_ ? 0 : static_cast<DWORD>(end_ - now);
  }

 private:
  ULONGLONG end_;
};

// One round trip of an empty message through the window's thread: it comes
// back when that thread next looks at its queue, so by then it has finished
// whatever it was handling. Never waits long on a hung thread, and handles
// messages sent to this thread meanwhile, so neither side can block the
// other.
bool RoundTrip(HWND window, const Deadline& deadline) {
  if (!window) return false;
  constexpr DWORD kSliceMs = 100;
  const DWORD wait = deadline.Remaining() < kSliceMs ? deadline.Remaining() : kSliceMs;
  if (wait == 0) return false;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, wait,
                             &result) != 0;
}

GUITHREADINFO ThreadInfo(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(thread, &info)) {
    info = GUITHREADINFO{};
    info.cbSize = sizeof(info);
  }
  return info;
}

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// ---------------------------------------------------------------- activation

bool IsDialogBox(HWND window) {
  wchar_t name[16] = L"";
  return GetClassNameW(window, name, 16) && wcscmp(name, L"#32770") == 0;
}

// The whole title, read without a message to the window, so a hung program
// cannot hang the search.
std::wstring StoredTitle(HWND window) {
  std::wstring title(512, L'\0');
  title.resize(static_cast<size_t>(
      std::max(0, InternalGetWindowText(window, title.data(), static_cast<int>(title.size())))));
  return title;
}

// The name, without its folder, of the program file of the window's process;
// "" when it cannot be read.
std::wstring ProgramFileOf(HWND window) {
  DWORD processId = 0;
  if (!GetWindowThreadProcessId(window, &processId)) return L"";
  OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return L"";
  std::wstring path(MAX_PATH * 4, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return L"";
  path.resize(length);
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Whether the window is one of the scope's program, with a title of its.
bool InScope(HWND window, const std::wstring& title, const WindowScope& scope) {
  if (scope.titleFits && !scope.titleFits(win::Narrow(title))) return false;
  return scope.programFile.empty() || SameName(ProgramFileOf(window), Widen(scope.programFile));
}

struct StrayDialogSearch {
  const WindowScope* scope = nullptr;
  HWND found = nullptr;
};

// A dialog box of the scope's program with a title that is none of its.
BOOL CALLBACK FindStrayDialog(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<StrayDialogSearch*>(param);
  if (!IsWindowVisible(window) || !IsDialogBox(window)) return TRUE;
  if (search.scope->titleFits(win::Narrow(StoredTitle(window)))) return TRUE;
  if (!SameName(ProgramFileOf(window), Widen(search.scope->programFile))) return TRUE;
  search.found = window;
  return FALSE;
}

struct TitleSearch {
  std::wstring wanted;
  bool dialogsOnly = false;
  const WindowScope* scope = nullptr;
  HWND exact = nullptr;
  HWND prefix = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<TitleSearch*>(param);
  if (!IsWindowVisible(window)) return TRUE;
  if (search.dialogsOnly && !IsDialogBox(window)) return TRUE;
  const std::wstring title = StoredTitle(window);
  if (!title.starts_with(search.wanted)) return TRUE;
  // Another program's window may carry the same words ("FreeCell Game
  // plan.txt" in an editor): only the scope's own windows count.
  if (!InScope(window, title, *search.scope)) return TRUE;
  if (title.size() == search.wanted.size()) {
    search.exact = window;
    return FALSE;
  }
  if (!search.prefix) search.prefix = window;  // the first in z-order, top down
  return TRUE;
}

bool IsOwnedBy(HWND window, HWND owner) {
  for (HWND w = window; w; w = GetWindow(w, GW_OWNER)) {
    if (w == owner) return true;
  }
  return false;
}

// The window (or a popup it owns) is the foreground window, and keys typed
// now go to it: a control of it has the focus, or it is minimized, when
// the keys go to the window itself.
bool HoldsKeyboard(HWND target, DWORD thread) {
  const GUITHREADINFO info = ThreadInfo(thread);
  if (!info.hwndActive || !IsOwnedBy(info.hwndActive, target)) return false;
  if (GetForegroundWindow() != info.hwndActive) return false;
  return info.hwndFocus != nullptr || IsIconic(info.hwndActive);
}

// Whether typing now would reach nobody.
bool NothingHasTheFront() {
  HWND front = GetForegroundWindow();
  return !front || front == GetDesktopWindow();
}

// Makes the window the foreground window with the keyboard focus, and
// checks that it stays so once the activation has settled.
bool BringToFront(HWND target, DWORD milliseconds) {
  constexpr ULONGLONG kAskAgainMs = 50;
  const DWORD thread = GetWindowThreadProcessId(target, nullptr);
  const Deadline deadline(milliseconds);
  HWND previous = GetForegroundWindow();
  for (;;) {
    if (!HoldsKeyboard(target, thread)) {
      // Raising is asked for apart, without waiting for the target, which
      // may be hung.
      SetWindowPos(target, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
      // SetForegroundWindow's answer is not trusted: the target's own
      // thread has to take the activation, and keys typed before it has
      // are lost.
      SetForegroundWindow(target);
      ULONGLONG asked = GetTickCount64();
      while (!HoldsKeyboard(target, thread)) {
        if (deadline.Passed() || !IsWindow(target)) return false;
        if (!RoundTrip(target, deadline)) Sleep(1);
        // Under Wine a late focus event of the window that had the front can
        // hand it to nobody right after the target took it; nothing gives
        // it back by itself, so it is asked for again now and then.
        if (NothingHasTheFront() && GetTickCount64() - asked >= kAskAgainMs) {
          SetForegroundWindow(target);
          asked = GetTickCount64();
        }
      }
    }
    // The focus is set halfway through the activation: the target finishes
    // it, and the window that had the front finishes losing it. (Under Wine
    // that one's late focus events can hand the front to the desktop.)
    while (!RoundTrip(target, deadline) && IsWindow(target) && !deadline.Passed()) Sleep(1);
    if (previous && previous != target && IsWindow(previous)) RoundTrip(previous, deadline);
    previous = nullptr;
    if (HoldsKeyboard(target, thread)) return true;
    if (deadline.Passed()) return false;
  }
}

// ---------------------------------------------------------------- typing
//
// When has the target processed the keys? SendInput puts them in the input
// queue of the thread that owns the focus, and returns. That thread takes
// sent messages before posted ones and posted ones before input, so a round
// trip of a message through it proves nothing about the keys by itself.
//
// What does come after the input is painting: a thread is handed WM_PAINT
// only when no sent, posted or input message is waiting for it. So after
// each stroke, one pixel of a window of that thread is marked for painting;
// once the window's update region is empty again, the thread has taken
// every key of the stroke out of its queue and handled it (the characters
// that TranslateMessage posts included), or has gone into a modal loop
// because of it, as Alt+Space does with the window menu: modal loops paint
// too. A last round trip then waits for that paint to end. When a stroke
// closes the marked window, another window of the thread is marked; when
// the thread ends, so does the wait.
//
// A thread whose only window is minimized has nothing to paint. Then our
// input is attached to the thread's (AttachThreadInput) for the stroke, and
// the thread's key state, which changes as the thread removes key messages
// from its queue, tells when the stroke's last key-up is gone: that key
// reads as up, and its toggle bit, which flips on every press, has flipped.
// (Wine rewrites key state when the X focus moves, so there the painting
// is the one to trust: as soon as a window of the thread can paint again,
// as the window menu can, it is used.)
//
// Each stroke is typed and waited for on its own, so the next one goes to
// whatever has the focus by then, as from a keyboard. Every wait has a
// deadline: a hung target gets the rest of the keys unwatched.

constexpr std::array<BYTE, 5> kModifierKeys{VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN};

bool AnyModifierHeld() {
  for (BYTE key : kModifierKeys) {
    if (GetAsyncKeyState(key) & 0x8000) return true;
  }
  return false;
}

INPUT KeyInput(BYTE virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags =
      (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

void SendStroke(const KeyStroke& stroke) {
  std::vector<INPUT> inputs;
  if (stroke.WithAlt) inputs.push_back(KeyInput(VK_MENU, false));
  inputs.push_back(KeyInput(stroke.VirtualKey, false));
  inputs.push_back(KeyInput(stroke.VirtualKey, true));
  if (stroke.WithAlt) inputs.push_back(KeyInput(VK_MENU, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool CanPaint(HWND window) {
  if (!window || !IsWindowVisible(window) || IsIconic(window)) return false;
  RECT client{};
  return GetClientRect(window, &client) && client.right > 0 && client.bottom > 0;
}

BOOL CALLBACK FindPaintable(HWND window, LPARAM param) {
  if (!CanPaint(window)) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

// A window of the thread that can be marked for painting: the active one
// when it can, else any other, such as an open menu.
HWND PaintableWindowOf(DWORD thread) {
  const GUITHREADINFO info = ThreadInfo(thread);
  if (CanPaint(info.hwndActive)) return info.hwndActive;
  HWND found = nullptr;
  EnumThreadWindows(thread, FindPaintable, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND MarkForPainting(HWND window) {
  if (!window) return nullptr;
  const RECT pixel{0, 0, 1, 1};
  return RedrawWindow(window, &pixel, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN) ? window : nullptr;
}

bool IsPainted(HWND window) { return GetUpdateRect(window, nullptr, FALSE) == FALSE; }

BYTE LastKeyOf(const KeyStroke& stroke) { return stroke.WithAlt ? VK_MENU : stroke.VirtualKey; }

bool IsToggled(BYTE key) { return (GetKeyState(key) & 1) != 0; }

bool StrokeRemoved(BYTE lastKey, bool toggledBefore) {
  const SHORT state = GetKeyState(lastKey);
  return (state & 0x8000) == 0 && ((state & 1) != 0) != toggledBefore;
}

// Shares this thread's input state with the target thread's while it lives.
class InputAttachment {
 public:
  explicit InputAttachment(DWORD thread) : self_(GetCurrentThreadId()), thread_(thread) {
    attached_ = AttachThreadInput(self_, thread_, TRUE) != FALSE;
    // Keys follow the shared focus; should it be one of ours, they would
    // come back to us instead of going to the target.
    HWND focus = attached_ ? GetFocus() : nullptr;
    if (focus && GetWindowThreadProcessId(focus, nullptr) == self_) Detach();
  }
  ~InputAttachment() { Detach(); }
  InputAttachment(const InputAttachment&) = delete;
  InputAttachment& operator=(const InputAttachment&) = delete;
  bool Attached() const { return attached_; }

 private:
  void Detach() {
    if (attached_) AttachThreadInput(self_, thread_, FALSE);
    attached_ = false;
  }
  DWORD self_;
  DWORD thread_;
  bool attached_ = false;
};

// A window to send round trips through: the top-level one outlives controls
// and menus that the keys may close.
HWND WindowOfThread(DWORD thread) {
  const GUITHREADINFO info = ThreadInfo(thread);
  if (info.hwndActive && IsWindow(info.hwndActive)) return info.hwndActive;
  if (info.hwndMenuOwner && IsWindow(info.hwndMenuOwner)) return info.hwndMenuOwner;
  return info.hwndFocus;
}

// The thread whose window has the front, and with it the keyboard; 0 when
// nobody has it.
DWORD ForegroundThread() {
  HWND foreground = GetForegroundWindow();
  return foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
}

// Where the watch of one stroke stands.
enum class StrokeProgress {
  Processed,   // the thread has handled every key of the stroke
  Pending,     // not yet
  Windowless,  // not yet, and nothing of the thread can paint nor be read
};

// Watches one stroke typed into another thread (by painting, or by the key
// state, as described above) until that thread has processed it.
class StrokeWatch {
 public:
  // Chooses what to watch. Made before the keys go, as the key state to
  // compare with is the one from before them.
  StrokeWatch(DWORD thread, const KeyStroke& stroke);
  // After the keys have gone: marks the window to watch.
  void Start(const Deadline& deadline);
  // Gives the thread turns until it has processed the stroke; false when the
  // deadline passes or the thread ends first.
  bool WaitUntilProcessed(const Deadline& deadline);

 private:
  StrokeProgress Check();
  // Whether a thread left without windows has had time enough for what the
  // stroke set off.
  bool WindowlessLongEnough() const;
  bool ThreadEnded() const;
  void GiveTurn(const Deadline& deadline, bool windowless);

  // Turns of the thread's loop, and failed round trips, while nothing of it
  // can paint.
  static constexpr int kTurnsWithoutWindow = 4;
  static constexpr int kMissesWithoutWindow = 200;
  static constexpr ULONGLONG kRestoreWaitMs = 500;

  DWORD thread_;
  HWND marked_;
  bool wasMinimized_ = false;
  BYTE lastKey_;
  std::unique_ptr<InputAttachment> attachment_;
  bool toggledBefore_ = false;
  OwnedHandle threadHandle_;
  ULONGLONG sent_ = 0;
  int turnsWithoutWindow_ = 0;
  int missesWithoutWindow_ = 0;
};

StrokeWatch::StrokeWatch(DWORD thread, const KeyStroke& stroke)
    : thread_(thread), marked_(PaintableWindowOf(thread)), lastKey_(LastKeyOf(stroke)) {
  const HWND activeBefore = ThreadInfo(thread).hwndActive;
  wasMinimized_ = activeBefore && IsIconic(activeBefore);
  if (!marked_) {
    attachment_ = std::make_unique<InputAttachment>(thread);
    toggledBefore_ = IsToggled(lastKey_);
  }
  threadHandle_.reset(OpenThread(SYNCHRONIZE, FALSE, thread));
}

void StrokeWatch::Start(const Deadline& deadline) {
  // Whatever the thread was doing when the keys came, it finishes first, so
  // that a repaint of its own cannot pass for the one marked here.
  RoundTrip(WindowOfThread(thread_), deadline);
  marked_ = MarkForPainting(marked_ && IsWindow(marked_) ? marked_ : PaintableWindowOf(thread_));
  sent_ = GetTickCount64();
}

bool StrokeWatch::WaitUntilProcessed(const Deadline& deadline) {
  for (;;) {
    const StrokeProgress progress = Check();
    if (progress == StrokeProgress::Processed) return true;
    if (deadline.Passed() || ThreadEnded()) return false;
    GiveTurn(deadline, progress == StrokeProgress::Windowless);
  }
}

StrokeProgress StrokeWatch::Check() {
  if (marked_ && IsWindow(marked_) && CanPaint(marked_)) {
    if (!IsPainted(marked_)) return StrokeProgress::Pending;
    // Hiding a window empties its update region too, as a menu that the
    // stroke closes is hidden: the empty region proves a paint only if the
    // window can still paint after it was read.
    if (CanPaint(marked_)) return StrokeProgress::Processed;
  }
  // The marked window is gone or cannot paint (closed, minimized): mark
  // another one, or, with none left, fall back on the key state.
  marked_ = MarkForPainting(PaintableWindowOf(thread_));
  if (marked_) return StrokeProgress::Pending;
  if (attachment_ && attachment_->Attached()) {
    return StrokeRemoved(lastKey_, toggledBefore_) ? StrokeProgress::Processed
                                                   : StrokeProgress::Pending;
  }
  return WindowlessLongEnough() ? StrokeProgress::Processed : StrokeProgress::Windowless;
}

// The stroke closed or minimized the window it went to, and with it
// everything of the thread that could paint. A window command that it chose
// may still come (a restore, which makes a window to mark), and a key-up: a
// few turns of the thread's loop take them. When the window was minimized
// before the stroke, the command is likely a restore that is on its way: it
// gets longer.
bool StrokeWatch::WindowlessLongEnough() const {
  if (wasMinimized_) return GetTickCount64() - sent_ >= kRestoreWaitMs;
  return turnsWithoutWindow_ >= kTurnsWithoutWindow || missesWithoutWindow_ >= kMissesWithoutWindow;
}

bool StrokeWatch::ThreadEnded() const {
  return threadHandle_ && WaitForSingleObject(threadHandle_.get(), 0) == WAIT_OBJECT_0;
}

void StrokeWatch::GiveTurn(const Deadline& deadline, bool windowless) {
  if (RoundTrip(WindowOfThread(thread_), deadline)) {
    if (windowless) ++turnsWithoutWindow_;
  } else {
    if (windowless) ++missesWithoutWindow_;
    Sleep(1);
  }
}

// Types one stroke into whatever has the focus now and waits, within the
// deadline, until its thread has processed it.
void TypeStroke(const KeyStroke& stroke, const Deadline& deadline) {
  const DWORD thread = ForegroundThread();
  if (thread == 0 || deadline.Passed()) {
    SendStroke(stroke);
    return;
  }
  if (thread == GetCurrentThreadId()) {
    // Our own window has the focus: the keys are already in our queue.
    SendStroke(stroke);
    win::DispatchPendingMessages();
    return;
  }
  StrokeWatch watch(thread, stroke);
  SendStroke(stroke);
  watch.Start(deadline);
  if (!watch.WaitUntilProcessed(deadline)) return;
  // The paint that showed the stroke processed may still be under way.
  RoundTrip(WindowOfThread(thread), deadline);
}

}  // namespace

HWND WinDeskServices::FindByTitle(const std::string& title, bool dialogsOnly) const {
  if (title.empty()) return nullptr;
  TitleSearch search{Widen(title), dialogsOnly, &scope_};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  if (dialogsOnly) return search.exact;
  return search.exact ? search.exact : search.prefix;
}

// Windows brings another program's window to the front only for the
// foreground program, or the one that received the last input (Wine does
// not enforce this). Dealminder calls this right after the user's click or
// key in one of its windows (Next, the Game box, Player Selection's OK,
// minimize, restore, close), so it holds that right; at start it holds it as
// a program just started by the one in front; FreeCell, which it starts
// itself, comes to the front by its own start. Once FreeCell is in front,
// its own dialogs (Game Number after F3) come up in front by themselves and
// BringToFront finds them there without asking. After a long drive search
// the user may have moved to another program: then Windows refuses and
// flashes FreeCell's task-bar button, BringToFront times out, and the deal
// shows with the next click. No undocumented means are used.
bool WinDeskServices::ActivateWindow(const std::string& title) {
  HWND target = FindByTitle(title, false);
  if (!target || !BringToFront(target, timeouts_.ActivationMs)) return false;
  activated_ = target;
  return true;
}

bool WinDeskServices::ActivateDialog(const std::string& title) {
  HWND target = FindByTitle(title, true);
  if (!target || !BringToFront(target, timeouts_.ActivationMs)) return false;
  activated_ = target;
  return true;
}

bool WinDeskServices::ActivatedWindowMinimized() {
  return activated_ && IsWindow(activated_) && IsIconic(activated_);
}

bool WinDeskServices::CloseOtherDialogs() {
  if (scope_.programFile.empty() || !scope_.titleFits) return false;
  // A box may have opened another over it: each is closed in turn, the top
  // one first, as it is the one that takes the keys.
  constexpr int kMostDialogs = 4;
  bool closed = false;
  for (int i = 0; i < kMostDialogs; ++i) {
    StrayDialogSearch search{&scope_};
    EnumWindows(FindStrayDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found || !BringToFront(search.found, timeouts_.ActivationMs)) break;
    activated_ = search.found;
    SendKeystrokes("{ESC}");
    if (IsWindow(search.found) && IsWindowVisible(search.found)) break;  // Esc does not close it
    closed = true;
  }
  return closed;
}

bool WinDeskServices::WaitForWindow(const std::string& title, int milliseconds) {
  const Deadline deadline(static_cast<DWORD>(milliseconds));
  for (;;) {
    if (FindByTitle(title, false)) return true;
    if (deadline.Passed()) return false;
    // Woken by this program's own input and messages, which are handled,
    // or after a short while to look again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(deadline.Remaining(), 50),
                              QS_ALLINPUT);
    win::DispatchPendingMessages();
  }
}

WindowResponse WinDeskServices::ProbeWindow(const std::string& title) {
  HWND target = FindByTitle(title, false);
  if (!target) return WindowResponse::None;
  // A hung program is known as such at once; a stopped one lets the wait
  // run out. Messages sent to us meanwhile are handled, so the two programs
  // cannot wait for each other.
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             timeouts_.ProbeMs, &result)
             ? WindowResponse::Answering
             : WindowResponse::NotResponding;
}

bool WinDeskServices::SendKeystrokes(const std::string& keys) {
  const KeySequence sequence = ParseKeyNotation(keys);
  if (!sequence.Ok()) return false;
  if (sequence.Strokes.empty()) return true;

  const Deadline released(timeouts_.HeldModifiersMs);
  while (AnyModifierHeld() && !released.Passed()) Sleep(10);

  const Deadline deadline(timeouts_.KeystrokesMs);
  for (const KeyStroke& stroke : sequence.Strokes) {
    // Keys must reach a window that can take them. The window activated
    // last may have lost the front to nobody (Wine does that when focus
    // events come late), or a late focus event may have put a window in
    // front that its own dialog disables (a question after Alt+F4): then
    // the keys are for that dialog, as a user's keys would be.
    HWND front = NothingHasTheFront() ? activated_ : GetForegroundWindow();
    // A click on one of our windows meanwhile (its handler runs when we next
    // yield) may have taken the front: the keys were meant for the window
    // activated, never for ours.
    if (front && win::IsOwnWindow(front) && activated_ && IsWindow(activated_) &&
        !win::IsOwnWindow(activated_) && BringToFront(activated_, timeouts_.ActivationMs)) {
      front = activated_;
    }
    if (front && IsWindowVisible(front)) {
      HWND popup = GetLastActivePopup(front);
      const bool popupTakesKeys =
          popup && popup != front && IsWindowVisible(popup) && IsWindowEnabled(popup);
      if (popupTakesKeys && (!IsWindowEnabled(front) || NothingHasTheFront())) {
        BringToFront(popup, timeouts_.ActivationMs);
      } else if (NothingHasTheFront()) {
        BringToFront(front, timeouts_.ActivationMs);
      }
    }
    const bool restoring = activated_ && IsIconic(activated_);
    TypeStroke(stroke, deadline);
    // A window restored by the stroke (Restore from its window menu) takes
    // the front back in steps under Wine; let that settle before more keys.
    if (restoring && IsWindow(activated_) && !IsIconic(activated_)) {
      BringToFront(activated_, timeouts_.ActivationMs);
    }
  }
  return true;
}

}  // namespace dlm
