#include "desk/desk_win.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "desk/key_notation.h"

namespace dlm {
namespace {

constexpr DWORD kProgramStartTimeoutMs = 10000;


// ---------------------------------------------------------------- texts

std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

// `lossy` tells whether some character has no form in the code page. Best-fit
// mapping stays off: a name that reads like another name would lead to a
// different file.
std::string Narrow(std::wstring_view text, bool* lossy = nullptr) {
  if (lossy) *lossy = false;
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  if (GetACP() == CP_UTF8) {
    // UTF-8 takes neither of the flags below; only lone surrogates are lost.
    int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr, 0,
                                     nullptr, nullptr);
    DWORD flags = WC_ERR_INVALID_CHARS;
    if (length == 0) {
      if (lossy) *lossy = true;
      flags = 0;
      length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    }
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, flags, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
  }
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                         0, nullptr, &usedDefault);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, narrow.data(), length,
                      nullptr, nullptr);
  if (lossy) *lossy = usedDefault != FALSE;
  return narrow;
}

// Messages break lines at a lone carriage return; the static controls that
// show them want a carriage return and line feed.
std::wstring WithLineFeeds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) out.push_back('\n');
  }
  return Widen(out);
}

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

struct TitleSearch {
  std::wstring wanted;
  HWND exact = nullptr;
  HWND prefix = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<TitleSearch*>(param);
  if (!IsWindowVisible(window)) return TRUE;
  // The stored title, read without a message to the window, so a hung
  // program cannot hang the search. One character more than wanted tells
  // an equal title from a longer one.
  const size_t wantedLength = search.wanted.size();
  std::wstring title(wantedLength + 2, L'\0');
  const int length = InternalGetWindowText(window, title.data(), static_cast<int>(title.size()));
  if (length < static_cast<int>(wantedLength)) return TRUE;
  if (title.compare(0, wantedLength, search.wanted) != 0) return TRUE;
  if (length == static_cast<int>(wantedLength)) {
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

// Makes the window the foreground window with the keyboard focus, and
// checks that it stays so once the activation has settled.
bool BringToFront(HWND target, DWORD milliseconds) {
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
      while (!HoldsKeyboard(target, thread)) {
        if (deadline.Passed() || !IsWindow(target)) return false;
        if (!RoundTrip(target, deadline)) Sleep(1);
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

// Whether typing now would reach nobody.
bool NothingHasTheFront() {
  HWND front = GetForegroundWindow();
  return !front || front == GetDesktopWindow();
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
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0);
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

// Types one stroke into whatever has the focus now and waits, within the
// deadline, until its thread has processed it.
void TypeStroke(const KeyStroke& stroke, const Deadline& deadline) {
  HWND foreground = GetForegroundWindow();
  const DWORD thread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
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

  HWND marked = PaintableWindowOf(thread);
  const HWND activeBefore = ThreadInfo(thread).hwndActive;
  const bool wasMinimized = activeBefore && IsIconic(activeBefore);
  std::unique_ptr<InputAttachment> attachment;
  bool toggledBefore = false;
  const BYTE lastKey = LastKeyOf(stroke);
  if (!marked) {
    attachment = std::make_unique<InputAttachment>(thread);
    toggledBefore = IsToggled(lastKey);
  }
  const OwnedHandle threadHandle(OpenThread(SYNCHRONIZE, FALSE, thread));
  SendStroke(stroke);
  // Whatever the thread was doing when the keys came, it finishes first, so
  // that a repaint of its own cannot pass for the one marked here.
  RoundTrip(WindowOfThread(thread), deadline);
  marked = MarkForPainting(marked && IsWindow(marked) ? marked : PaintableWindowOf(thread));
  // Turns of the thread's loop, and failed round trips, while nothing of it
  // can paint.
  constexpr int kTurnsWithoutWindow = 4;
  constexpr int kMissesWithoutWindow = 200;
  constexpr ULONGLONG kRestoreWaitMs = 500;
  const ULONGLONG sent = GetTickCount64();
  int turnsWithoutWindow = 0;
  int missesWithoutWindow = 0;
  for (;;) {
    bool noWindow = false;
    if (marked && IsWindow(marked) && CanPaint(marked)) {
      if (IsPainted(marked)) break;
    } else {
      // The marked window is gone or cannot paint (closed, minimized):
      // mark another one, or, with none left, fall back on the key state.
      marked = MarkForPainting(PaintableWindowOf(thread));
      if (!marked) {
        if (attachment && attachment->Attached()) {
          if (StrokeRemoved(lastKey, toggledBefore)) break;
        } else {
          // The stroke closed or minimized the window it went to, and with
          // it everything of the thread that could paint. A window command
          // that it chose may still come (a restore, which makes a window
          // to mark), and a key-up: a few turns of the thread's loop take
          // them.
          // When the window was minimized before the stroke, the command
          // is likely a restore that is on its way: it gets longer.
          noWindow = true;
          if (!wasMinimized && (turnsWithoutWindow >= kTurnsWithoutWindow ||
                                missesWithoutWindow >= kMissesWithoutWindow)) {
            break;
          }
          if (wasMinimized && GetTickCount64() - sent >= kRestoreWaitMs) break;
        }
      }
    }
    if (deadline.Passed()) return;
    if (threadHandle && WaitForSingleObject(threadHandle.get(), 0) == WAIT_OBJECT_0) return;
    if (RoundTrip(WindowOfThread(thread), deadline)) {
      if (noWindow) ++turnsWithoutWindow;
    } else {
      if (noWindow) ++missesWithoutWindow;
      Sleep(1);
    }
  }
  RoundTrip(WindowOfThread(thread), deadline);
}

// ---------------------------------------------------------------- files

bool PassesMask(DWORD attributes, int mask) {
  constexpr DWORD kSelectable =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  return (attributes & kSelectable & ~static_cast<DWORD>(mask)) == 0;
}

// ---------------------------------------------------------------- text prompt

constexpr WORD kPromptId = 100;
constexpr WORD kAnswerId = 101;

// A dialog template in memory, laid out as DLGTEMPLATE and DLGITEMTEMPLATE
// records want: words, with each record on a four-byte boundary.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short width, short height, const std::wstring& title) {
    Dword(style);
    Dword(0);
    Word(0);  // the item count, set by Add
    Word(0);
    Word(0);
    Word(static_cast<WORD>(width));
    Word(static_cast<WORD>(height));
    Word(0);  // no menu
    Word(0);  // the standard dialog class
    Text(title.c_str());
    Word(8);  // DS_SETFONT: point size and face
    Text(L"MS Shell Dlg");
  }

  void Add(DWORD style, short x, short y, short width, short height, WORD id, WORD classAtom,
           const wchar_t* text) {
    if (words_.size() % 2) Word(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(width));
    Word(static_cast<WORD>(height));
    Word(id);
    Word(0xFFFF);
    Word(classAtom);
    Text(text);
    Word(0);  // no creation data
    ++words_[4];
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(const wchar_t* text) {
    while (*text) Word(static_cast<WORD>(*text++));
    Word(0);
  }
  std::vector<WORD> words_;  // new[] aligns far beyond four bytes
};

struct PromptState {
  std::wstring prompt;
  std::wstring answer;
};

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto* state = reinterpret_cast<const PromptState*>(lParam);
      SetDlgItemTextW(dialog, kPromptId, state->prompt.c_str());
      SetDlgItemTextW(dialog, kAnswerId, state->answer.c_str());
      HWND answer = GetDlgItem(dialog, kAnswerId);
      SendMessageW(answer, EM_SETSEL, 0, -1);
      SetFocus(answer);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
      const WORD id = LOWORD(wParam);
      if (id == IDOK && state) {
        HWND answer = GetDlgItem(dialog, kAnswerId);
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(answer)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(answer, text.data(), static_cast<int>(text.size()))));
        state->answer = std::move(text);
      }
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void RememberDriveDirectory() {
  // The command processor's convention: the environment keeps each drive's
  // current directory under "=X:", where a change of drive looks it up.
  wchar_t current[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, current);
  if (length < 2 || length > MAX_PATH || current[1] != L':') return;
  wchar_t drive = current[0];
  if (drive >= L'a' && drive <= L'z') drive = static_cast<wchar_t>(drive - L'a' + L'A');
  const wchar_t name[] = {L'=', drive, L':', L'\0'};
  SetEnvironmentVariableW(name, current);
}

}  // namespace

WinDeskServices::WinDeskServices(WinDeskTimeouts timeouts) : timeouts_(timeouts) {
  // Empty removable drives and the like fail their calls instead of asking
  // the user, as the drive search relies on.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

WinDeskServices::~WinDeskServices() = default;

bool WinDeskServices::ActivateWindow(const std::string& title) {
  if (title.empty()) return false;
  TitleSearch search{Widen(title)};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  HWND target = search.exact ? search.exact : search.prefix;
  if (!target || !BringToFront(target, timeouts_.ActivationMs)) return false;
  activated_ = target;
  return true;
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

bool WinDeskServices::StartProgram(const std::string& path) {
  const std::wstring file = Widen(path);
  if (file.empty()) return false;
  std::wstring commandLine = L"\"" + file + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  // Until its window is up, nothing can activate the program: wait (a few
  // seconds at most) for it to be ready for input, or the next activation
  // would find no window and start it a second time.
  WaitForInputIdle(process.hProcess, kProgramStartTimeoutMs);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::string WinDeskServices::ListDirectory(const std::string& pattern, int mask) {
  EndEnumeration();
  if (pattern.empty()) return {};
  const size_t separator = pattern.find_last_of("\\/:");
  directory_ = separator == std::string::npos ? std::string() : pattern.substr(0, separator + 1);
  std::string search = pattern;
  if (search.back() == '\\' || search.back() == '/') search += '*';
  mask_ = mask;
  // The standard information level brings the short names, which stand in
  // for names the ANSI code page cannot spell.
  HANDLE find = FindFirstFileExW(Widen(search).c_str(), FindExInfoStandard, &entry_,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return {};
  find_.reset(find);
  return NextMatching(true);
}

std::string WinDeskServices::NextEntry() { return NextMatching(false); }

std::string WinDeskServices::NextMatching(bool firstIsRead) {
  bool haveEntry = firstIsRead;
  while (find_) {
    if (!haveEntry && !FindNextFileW(find_.get(), &entry_)) break;
    haveEntry = false;
    if (!PassesMask(entry_.dwFileAttributes, mask_)) continue;
    bool lossy = false;
    std::string name = Narrow(entry_.cFileName, &lossy);
    if (lossy && entry_.cAlternateFileName[0]) name = Narrow(entry_.cAlternateFileName);
    lastPath_ = directory_ + name;
    lastAttributes_ = entry_.dwFileAttributes;
    return name;
  }
  EndEnumeration();
  return {};
}

void WinDeskServices::EndEnumeration() {
  find_.reset();
  lastPath_.clear();
}

std::optional<uint32_t> WinDeskServices::ReadAttributes(const std::string& path) {
  if (!lastPath_.empty() && path == lastPath_) return lastAttributes_;
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool WinDeskServices::SelectDrive(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return false;
  const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
  if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) return false;
  RememberDriveDirectory();
  // "X:" alone is the drive's own current directory, or its root.
  const wchar_t drive[] = {static_cast<wchar_t>(letter), L':', L'\0'};
  return SetCurrentDirectoryW(drive) != FALSE;
}

std::string WinDeskServices::CurrentDirectory() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return {};
  std::wstring current(length, L'\0');
  current.resize(GetCurrentDirectoryW(length, current.data()));
  return Narrow(current);
}

void WinDeskServices::ChangeDirectory(const std::string& path) {
  SetCurrentDirectoryW(Widen(path).c_str());
}

int WinDeskServices::ShowMessage(const std::string& text, int style, const std::string& title) {
  HWND owner = GetActiveWindow();
  UINT flags = static_cast<UINT>(style) & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK);
  // With no window of ours active, all of them wait for the answer.
  if (!owner) flags |= MB_TASKMODAL;
  return MessageBoxW(owner, WithLineFeeds(text).c_str(), Widen(title).c_str(), flags);
}

std::string WinDeskServices::AskText(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) {
  // Dialog units: the prompt at the top left, OK and Cancel beside it, the
  // answer box across the bottom.
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT |
                            DS_CENTER | DS_SETFOREGROUND,
                        260, 78, Widen(title));
  dialog.Add(SS_LEFT | SS_NOPREFIX, 7, 7, 186, 44, kPromptId, 0x0082, L"");
  dialog.Add(BS_DEFPUSHBUTTON | WS_TABSTOP, 200, 7, 53, 14, IDOK, 0x0080, L"OK");
  dialog.Add(BS_PUSHBUTTON | WS_TABSTOP, 200, 25, 53, 14, IDCANCEL, 0x0080, L"Cancel");
  dialog.Add(ES_AUTOHSCROLL | ES_LEFT | WS_BORDER | WS_TABSTOP, 7, 57, 246, 14, kAnswerId, 0x0081,
             L"");
  PromptState state{WithLineFeeds(prompt), Widen(defaultText)};
  const INT_PTR pressed = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(),
                                                  GetActiveWindow(), PromptProc,
                                                  reinterpret_cast<LPARAM>(&state));
  if (pressed != IDOK) return {};
  return Narrow(state.answer);
}

ScreenTwips WinDeskServices::ScreenSize() {
  HDC screen = GetDC(nullptr);
  const int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  const int dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  ScreenTwips size;
  size.width = MulDiv(GetSystemMetrics(SM_CXSCREEN), 1440, dpiX > 0 ? dpiX : 96);
  size.height = MulDiv(GetSystemMetrics(SM_CYSCREEN), 1440, dpiY > 0 ? dpiY : 96);
  return size;
}

void WinDeskServices::YieldEvents() { win::DispatchPendingMessages(); }

void WinDeskServices::Beep() { MessageBeep(MB_OK); }

}  // namespace dlm
