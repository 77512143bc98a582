// WinDeskServices, keys: typing into whatever has the focus, and waiting
// until the window that took them has processed them.
#include <array>
#include <memory>
#include <vector>

#include "base/handle_win.h"
#include "base/message_loop_win.h"
#include "desk/desk_win.h"
#include "desk/key_notation.h"
#include "desk/window_front_win.h"

namespace dlm {
namespace {

using front::BringToFront;
using front::Deadline;
using front::NothingHasTheFront;
using front::RoundTrip;
using front::ThreadInfo;
using win::UniqueHandle;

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
  if (stroke.WithShift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(stroke.VirtualKey, false));
  inputs.push_back(KeyInput(stroke.VirtualKey, true));
  if (stroke.WithShift) inputs.push_back(KeyInput(VK_SHIFT, true));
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

BYTE LastKeyOf(const KeyStroke& stroke) {
  if (stroke.WithAlt) return VK_MENU;
  return stroke.WithShift ? VK_SHIFT : stroke.VirtualKey;
}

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
  UniqueHandle threadHandle_;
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
