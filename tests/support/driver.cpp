#include "tests/support/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "data/data_codec.h"
#include "data/data_file.h"
#include "data/password_digest.h"

// After <windows.h>, which driver.h brings.
#include <tlhelp32.h>

namespace e2e {

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    // Polling interval, not a wait for a result: the condition decides.
    std::this_thread::sleep_for(10ms);
  }
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

std::wstring WindowTitle(HWND hwnd) {
  // Long enough for a help window's page.
  std::wstring title(4096, L'\0');
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, title.size(), reinterpret_cast<LPARAM>(title.data()),
                           SMTO_ABORTIFHUNG, 1000, &length)) {
    return {};
  }
  title.resize(length);
  return title;
}

namespace {

std::vector<HWND> VisibleTopWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::wstring DosPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') {
    using ToDos = LPWSTR(CDECL*)(LPCSTR);
    auto toDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_dos_file_name")));
    if (toDos) {
      if (LPWSTR dos = toDos(path.c_str())) {
        std::wstring result = dos;
        HeapFree(GetProcessHeap(), 0, dos);
        return result;
      }
    }
  }
  return std::wstring(path.begin(), path.end());
}

// A mouse event at a point of the screen, in pixels. A button's event
// carries its point too: under Wine, the program under the pointer turns the
// X server's motions (our own moves, passed on to X) back into moves, and one
// it takes late puts the pointer back on a point passed earlier; a press or
// release without a point of its own would land there.
INPUT MouseInput(POINT point, DWORD buttons) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
  return input;
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

HWND FindTopWindow(const std::wstring& title) {
  for (HWND hwnd : VisibleTopWindows()) {
    if (WindowTitle(hwnd) == title) return hwnd;
  }
  return nullptr;
}

std::vector<HWND> TopWindowsStartingWith(const std::wstring& prefix) {
  std::vector<HWND> found;
  for (HWND hwnd : VisibleTopWindows()) {
    if (WindowTitle(hwnd).starts_with(prefix)) found.push_back(hwnd);
  }
  return found;
}

HWND FindTopWindowStartingWith(const std::wstring& prefix) {
  auto found = TopWindowsStartingWith(prefix);
  return found.empty() ? nullptr : found.front();
}

HWND WaitForTopWindow(const std::wstring& title, std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  if (!WaitFor([&] { return (found = FindTopWindow(title)) != nullptr; }, timeout)) {
    std::fprintf(stderr, "window \"%ls\" not shown; %s\n", title.c_str(), DesktopReport().c_str());
  }
  return found;
}

int ShownDeal() {
  const std::wstring prefix = L"FreeCell Game #";
  HWND game = FindTopWindowStartingWith(prefix);
  if (!game) return 0;
  return _wtoi(WindowTitle(game).substr(prefix.size()).c_str());
}

std::string DesktopReport() {
  std::wstring report = L"front: " + WindowTitle(GetForegroundWindow());
  for (HWND hwnd : VisibleTopWindows()) {
    report += L"\n  \"" + WindowTitle(hwnd) + L"\" process " + std::to_wstring(ProcessOf(hwnd)) +
              (IsWindowEnabled(hwnd) ? L"" : L" disabled") + (IsIconic(hwnd) ? L" minimized" : L"");
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    report += L" at " + std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"-" +
              std::to_wstring(rect.right) + L"," + std::to_wstring(rect.bottom);
  }
  return std::string(report.begin(), report.end());
}

bool WaitForShownDeal(int deal, std::chrono::milliseconds timeout) {
  // Settled: the deal is up and neither of the game's questions is open.
  const bool shown = WaitFor(
      [&] {
        return ShownDeal() == deal && !FindTopWindow(L"Game Number") && !FindTopWindow(L"FreeCell");
      },
      timeout);
  if (!shown) std::fprintf(stderr, "deal %d not shown; %s\n", deal, DesktopReport().c_str());
  return shown;
}

namespace {

// What a user sees of the desktop: the front window, the shown windows and
// their titles, and whether a menu is open.
std::wstring DesktopState() {
  std::wstring state = std::to_wstring(reinterpret_cast<uintptr_t>(GetForegroundWindow()));
  for (HWND hwnd : VisibleTopWindows()) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info);
    state += L"|" + WindowTitle(hwnd) + ((info.flags & GUI_INMENUMODE) ? L"[menu]" : L"");
    state += IsIconic(hwnd) ? L"[icon]" : L"";
  }
  return state;
}

}  // namespace

bool WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  std::wstring last = DesktopState();
  auto since = Clock::now();
  return WaitFor(
      [&] {
        std::wstring now = DesktopState();
        if (now != last) {
          last = now;
          since = Clock::now();
        }
        return Clock::now() - since >= quiet;
      },
      timeout);
}

HWND OpenGameNumber() {
  HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
  return game ? GameProcess::Of(game).OpenGameNumber() : nullptr;
}

bool DealInGame(int deal) {
  HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
  return game && GameProcess::Of(game).Deal(deal);
}

std::wstring GameStatus(HWND game) {
  HWND bar = ChildOfClass(game, L"msctls_statusbar32");
  return bar ? ControlText(bar) : L"<no status line>";
}

bool WaitForGameStatus(HWND game, const std::wstring& text, std::chrono::milliseconds timeout) {
  return WaitFor([&] { return GameStatus(game) == text; }, timeout);
}

std::wstring DialogText(HWND dialog) {
  std::wstring text;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    text += ControlText(child) + L"\n";
  }
  return text;
}

HWND FindControl(HWND window, const std::wstring& caption) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ControlText(child) == caption) return child;
  }
  return nullptr;
}

HWND ControlAfterLabel(HWND window, const std::wstring& labelCaption) {
  HWND label = FindControl(window, labelCaption);
  return label ? GetWindow(label, GW_HWNDNEXT) : nullptr;
}

std::wstring ControlText(HWND control) { return WindowTitle(control); }

bool IsEnabled(HWND control) { return IsWindowEnabled(control) != FALSE; }

bool IsShown(HWND control) { return IsWindowVisible(control) != FALSE; }

HWND ChildOfClass(HWND window, const std::wstring& className) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    if (_wcsicmp(name, className.c_str()) == 0) return child;
  }
  return nullptr;
}

HWND FocusedControlOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

std::vector<std::wstring> ComboEntries(HWND combo) {
  std::vector<std::wstring> entries;
  auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    auto length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    entries.push_back(text);
  }
  return entries;
}

int ComboSelection(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

namespace {

// The window's own thread has taken the activation (it reports the window
// active with a focus) and finished handling it, so that input sent now
// comes after it, not before the focus it restores.
bool ActivationSettled(HWND top) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info)) return false;
  if (info.hwndActive != top && GetAncestor(info.hwndActive, GA_ROOTOWNER) != top) return false;
  if (!info.hwndFocus && !IsIconic(top)) return false;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(top, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
}

}  // namespace

namespace {

HWND gBroughtToFront = nullptr;  // the window BringToFront brought last

// Under Wine on a bare X server, a late focus event of a window that has
// closed can hand the front to the desktop after the window in front was
// activated again; keys sent then reach nobody. They are for the window
// brought to the front last, or for the dialog or question it shows.
void RecoverTheFront() {
  const HWND front = GetForegroundWindow();
  if (front && front != GetDesktopWindow()) return;
  if (gBroughtToFront && IsWindow(gBroughtToFront)) {
    BringToFront(GetLastActivePopup(gBroughtToFront));
  }
}

}  // namespace

bool BringToFront(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) return false;
  gBroughtToFront = top;
  // Dealminder may still be activating FreeCell for the last command: ask
  // again now and then until the window stays in front.
  auto lastAsked = Clock::now() - 1h;
  return WaitFor(
      [&] {
        if (GetForegroundWindow() == top && ActivationSettled(top)) return true;
        if (Clock::now() - lastAsked > 250ms) {
          SetForegroundWindow(top);
          lastAsked = Clock::now();
        }
        return false;
      },
      10s);
}

void Click(HWND control) {
  BringToFront(control);
  RECT rect{};
  GetWindowRect(control, &rect);
  int x = (rect.left + rect.right) / 2;
  int y = (rect.top + rect.bottom) / 2;
  // Two quick clicks on one spot make a double-click, which an edit box takes
  // without taking the focus: a click soon after one nearby lands aside.
  static POINT lastPoint{-100, -100};
  static Clock::time_point lastTime;
  auto doubleClickTime = std::chrono::milliseconds(GetDoubleClickTime());
  if (Clock::now() - lastTime < doubleClickTime + 100ms &&
      std::abs(x - lastPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
      std::abs(y - lastPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK)) {
    int aside = 2 * GetSystemMetrics(SM_CXDOUBLECLK);
    x = x + aside < rect.right ? x + aside : x - aside;
  }
  lastPoint = {x, y};
  lastTime = Clock::now();
  ClickAt({x, y});
}

void ClickAt(POINT point) {
  INPUT inputs[] = {MouseInput(point, 0), MouseInput(point, MOUSEEVENTF_LEFTDOWN),
                    MouseInput(point, MOUSEEVENTF_LEFTUP)};
  SendInput(3, inputs, sizeof(INPUT));
}

void PressRightButton(POINT point) {
  INPUT inputs[] = {MouseInput(point, 0), MouseInput(point, MOUSEEVENTF_RIGHTDOWN)};
  SendInput(2, inputs, sizeof(INPUT));
}

void ReleaseRightButton(POINT point) {
  INPUT input = MouseInput(point, MOUSEEVENTF_RIGHTUP);
  SendInput(1, &input, sizeof(INPUT));
}

bool AnswerPrompt(const std::wstring& title, const std::wstring& typed, std::wstring* offered) {
  HWND prompt = WaitForTopWindow(title);
  HWND box = prompt ? ChildOfClass(prompt, L"Edit") : nullptr;
  if (!box || !BringToFront(prompt)) return false;
  if (!WaitFor([&] { return FocusedControlOf(prompt) == box; })) return false;
  if (offered) *offered = ControlText(box);
  SelectAll(box);
  TypeText(typed);
  if (!WaitFor([&] { return ControlText(box) == typed; })) return false;
  PressKey(VK_RETURN);
  return WaitFor([&] { return !IsWindow(prompt) || !IsWindowVisible(prompt); });
}

std::wstring AnswerMessage(const std::wstring& title, WORD key) {
  HWND box = WaitForTopWindow(title);
  if (!box || !BringToFront(box)) return {};
  // The text is the box's one label that has any; the icon's has none.
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child && text.empty();
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    if (_wcsicmp(name, L"Static") == 0) text = ControlText(child);
  }
  PressKey(key);
  if (!WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); })) return {};
  return text;
}

namespace {

void MouseAt(int x, int y, DWORD buttons) {
  INPUT input = MouseInput({x, y}, buttons);
  SendInput(1, &input, sizeof(input));
}

// The window's thread is moving or sizing a window with the mouse.
bool InMoveSize(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         (info.flags & GUI_INMOVESIZE) != 0;
}

}  // namespace

bool Drag(HWND window, POINT topLeft) {
  auto landed = [&] {
    RECT rect{};
    GetWindowRect(window, &rect);
    return std::abs(rect.left - topLeft.x) <= 2 && std::abs(rect.top - topLeft.y) <= 2;
  };
  // A focus change that comes in late (Wine's do) ends a move halfway, as
  // it would under a user's hand; the user then drags again from where the
  // window stopped.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!BringToFront(window)) return false;
    RECT rect{};
    GetWindowRect(window, &rect);
    // A point on the caption, clear of the icon and the buttons, that stays
    // on the screen when the window lands at `topLeft`.
    int offset = std::max<int>(40, 5 - topLeft.x);
    POINT grip{rect.left + offset,
               rect.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    MouseAt(grip.x, grip.y, 0);
    MouseAt(grip.x, grip.y, MOUSEEVENTF_LEFTDOWN);
    // The pressed caption starts the move; moves sent before then are no
    // part of it.
    if (!WaitFor([&] { return InMoveSize(window); }, 2s)) {
      MouseAt(grip.x, grip.y, MOUSEEVENTF_LEFTUP);
      continue;
    }
    POINT target{grip.x + topLeft.x - rect.left, grip.y + topLeft.y - rect.top};
    for (int step = 1; step <= 10; ++step) {
      MouseAt(grip.x + (target.x - grip.x) * step / 10, grip.y + (target.y - grip.y) * step / 10,
              0);
    }
    MouseAt(target.x, target.y, MOUSEEVENTF_LEFTUP);
    if (WaitFor([&] { return landed() && !InMoveSize(window); }, 3s)) return true;
  }
  return landed();
}

// When one of its windows gains the X server's focus, Wine sets its key state
// to what X says is down, and X knows nothing of keys sent with SendInput: a
// modifier we hold down is let go. If the program that just came to the
// front handles that focus change between our modifier and our key, Alt+A
// types "a". So before a chord, let the desktop settle (the X events have
// long arrived then) and have the front window's thread handle what is
// queued for it: it reads its X events whenever it looks for messages, so
// after two round trips it has read them all.
void LetFocusChangesLand() {
  WaitForQuiet(150ms, 3s);
  HWND front = GetForegroundWindow();
  for (int trip = 0; trip < 2 && front; ++trip) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(front, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &result);
  }
}

namespace {

HWND gFrontAtLastKey = nullptr;  // the window in front when the last key went out

}  // namespace

// A late focus event of the window that had the last key (a dialog the key
// closed, say) can hand the front to nobody just after the next window came
// to the front; a key sent then is lost. So a key for another window than
// the last one waits for the focus changes to land, as a chord does.
void PressKey(WORD virtualKey, bool alt, bool shift, bool ctrl) {
  if (alt || shift || ctrl || GetForegroundWindow() != gFrontAtLastKey) LetFocusChangesLand();
  RecoverTheFront();
  gFrontAtLastKey = GetForegroundWindow();
  SendKeyNow(virtualKey, alt, shift, ctrl);
}

void SendKeyNow(WORD virtualKey, bool alt, bool shift, bool ctrl) {
  // One call, as a keyboard sends them: no other input comes between the
  // modifier and the key.
  std::vector<INPUT> inputs;
  if (alt) inputs.push_back(KeyInput(VK_MENU, false));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, false));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, true));
  if (alt) inputs.push_back(KeyInput(VK_MENU, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TypeAhead(const std::vector<Stroke>& strokes) {
  LetFocusChangesLand();
  RecoverTheFront();
  gFrontAtLastKey = GetForegroundWindow();
  std::vector<INPUT> inputs;
  for (const Stroke& stroke : strokes) {
    if (stroke.alt) inputs.push_back(KeyInput(VK_MENU, false));
    inputs.push_back(KeyInput(stroke.key, false));
    inputs.push_back(KeyInput(stroke.key, true));
    if (stroke.alt) inputs.push_back(KeyInput(VK_MENU, true));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void DragMouse(POINT from, POINT to) {
  RecoverTheFront();
  std::vector<INPUT> inputs{MouseInput(from, 0), MouseInput(from, MOUSEEVENTF_LEFTDOWN)};
  for (int step = 1; step <= 8; ++step) {
    const POINT at{from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8};
    inputs.push_back(MouseInput(at, 0));
  }
  inputs.push_back(MouseInput(to, MOUSEEVENTF_LEFTUP));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TypeText(const std::wstring& text) {
  for (wchar_t ch : text) {
    SHORT scan = VkKeyScanW(ch);
    PressKey(LOBYTE(scan), false, (HIBYTE(scan) & 1) != 0);
  }
}

void SelectAll(HWND edit) {
  BringToFront(edit);
  PressKey(VK_HOME);
  PressKey(VK_END, false, true);
}

void StoppedProcess::Resume() {
  if (stopped_) ForEachThread(ResumeThread);
  stopped_ = false;
}

void StoppedProcess::ForEachThread(DWORD(WINAPI* action)(HANDLE)) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != pid_) continue;
    if (HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
      if (action(thread) != static_cast<DWORD>(-1)) stopped_ = true;
      CloseHandle(thread);
    }
  }
  CloseHandle(snapshot);
}

namespace {

void EndProcess(DWORD pid) {
  if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
}

// Ends every process whose program file has this name, with a window or not.
void EndProcessesNamed(const wchar_t* exeName) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, exeName) == 0 && entry.th32ProcessID != GetCurrentProcessId()) {
      EndProcess(entry.th32ProcessID);
    }
  }
  CloseHandle(snapshot);
}

}  // namespace

void EndStrayPrograms() {
  // Dealminder first: a Dealminder that finds its FreeCell gone starts
  // another, whose window would turn up in the next test.
  EndProcessesNamed(L"dealminder.exe");
  EndProcessesNamed(L"freecell.exe");
  DWORD self = GetCurrentProcessId();
  for (HWND hwnd : VisibleTopWindows()) {
    std::wstring title = WindowTitle(hwnd);
    if (!(title.starts_with(L"FreeCell") || title == L"Dealminder" || title == L"Game Number" ||
          title == L"Game Over" || title == L"Searching")) {
      continue;
    }
    DWORD pid = ProcessOf(hwnd);
    if (pid != self) EndProcess(pid);
  }
}

Session::Session() {
  static int counter = 0;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // A folder no test has used: Wine gives process ids out afresh in each
  // run, so a name can come back, and a folder left behind would hold what
  // an earlier test's programs wrote.
  do {
    directory_ = std::wstring(temp) + L"dlm-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++counter);
  } while (!CreateDirectoryW(directory_.c_str(), nullptr) &&
           GetLastError() == ERROR_ALREADY_EXISTS);
  if (!CopyFileW(ProgramFile(L"dealminder.exe", DLM_DEALMINDER_EXE).c_str(),
                 (directory_ + L"\\dealminder.exe").c_str(), FALSE)) {
    std::fprintf(stderr, "copying dealminder.exe to %ls failed: error %lu\n", directory_.c_str(),
                 GetLastError());
  }
  static bool installed = false;
  if (!installed) {
    installed = CopyFileW(ProgramFile(L"freecell.exe", DLM_FREECELL_EXE).c_str(),
                          L"c:\\windows\\freecell.exe", FALSE);
  }
  EndStrayPrograms();
}

Session::~Session() {
  EndStrayPrograms();
  if (dealminder_) {
    TerminateProcess(dealminder_, 1);
    WaitForSingleObject(dealminder_, 5000);
    CloseHandle(dealminder_);
  }
  games_.clear();
  // Everything the programs wrote there goes too (kept copies included).
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(directory_), ignored);
}

void Session::WriteDataFile(const dlm::AppData& data) {
  std::vector<uint8_t> bytes = dlm::EncodeData(data);
  std::ofstream out(std::filesystem::path(DataFilePath()), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Session::DataFileBytes() const {
  std::ifstream in(std::filesystem::path(DataFilePath()), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Session::ReadDataFile(dlm::AppData& data) const {
  std::vector<uint8_t> bytes = DataFileBytes();
  std::string reason;
  return !bytes.empty() && dlm::DecodeData(bytes, data, reason);
}

HWND Session::StartFreeCell() {
  const GameProcess& game = games_.emplace_back(L"c:\\windows\\freecell.exe", directory_);
  return game.Started() ? game.WaitFor(L"FreeCell") : nullptr;
}

HWND Session::StartDealminder() { return LaunchDealminder() ? WaitForMainWindow() : nullptr; }

bool Session::LaunchDealminder() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::wstring exe = directory_ + L"\\dealminder.exe";
  std::wstring command = L"\"" + exe + L"\"";
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory_.c_str(), &startup, &process)) {
    std::fprintf(stderr, "starting %ls failed: error %lu\n", exe.c_str(), GetLastError());
    return false;
  }
  CloseHandle(process.hThread);
  // A second start replaces the first's handle, as StartFreeCell's does.
  if (dealminder_) CloseHandle(dealminder_);
  dealminder_ = process.hProcess;
  return true;
}

HWND Session::WaitForMainWindow() {
  // The start ends with FreeCell restored from its window menu after the
  // window shows; nothing of that can be told apart once done.
  const DWORD pid = GetProcessId(dealminder_);
  WaitFor(
      [&] {
        for (HWND hwnd : VisibleTopWindows()) {
          if (ProcessOf(hwnd) == pid && WindowTitle(hwnd) == L"Dealminder") {
            main_ = hwnd;
            return true;
          }
        }
        return false;
      },
      30s);
  if (!main_) {
    // What held it up: a question of its own in front, or the program gone.
    DWORD code = 0;
    GetExitCodeProcess(dealminder_, &code);
    const std::string state =
        code == STILL_ACTIVE ? "still running" : "ended with code " + std::to_string(code);
    std::fprintf(stderr, "Dealminder's window not shown within 30 s; its process %lu %s; %s\n", pid,
                 state.c_str(), DesktopReport().c_str());
  }
  // It ends with a window of its own or FreeCell in front. Under Wine a late
  // focus event can hand the front to nobody on the way, and Dealminder then
  // asks for it again: a quiet desktop with nobody in front is not the end.
  if (main_) {
    WaitFor([] {
      if (!WaitForQuiet()) return false;
      HWND front = GetForegroundWindow();
      return front && front != GetDesktopWindow();
    });
  }
  return main_;
}

HWND Session::PlayerButton() const {
  for (HWND child = GetWindow(main_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ControlText(child).starts_with(L"&Player - ")) return child;
  }
  return nullptr;
}

HWND Session::OpenPlayerSelection() const {
  Click(PlayerButton());
  HWND window = WaitForTopWindow(L"Player Selection");
  if (!window) return nullptr;
  HWND list = ControlAfterLabel(window, L"&Player:");
  if (!WaitFor([&] { return FocusedControlOf(window) == list; })) return nullptr;
  return window;
}

HWND Session::FocusedControl() const { return FocusedControlOf(main_); }

bool Session::TypeIntoGameBox(const std::wstring& text) {
  HWND box = GameBox();
  Click(box);
  if (!WaitFor([&] { return FocusedControl() == box; })) return false;
  SelectAll(box);
  TypeText(text);
  return WaitFor([&] { return ControlText(box) == text; });
}

bool Session::DealminderRunning() const {
  return dealminder_ && WaitForSingleObject(dealminder_, 0) == WAIT_TIMEOUT;
}

std::string QuickPasswordDigest(std::string_view password) {
  return dlm::MakePasswordDigest(password, dlm::RandomBytes(dlm::kPasswordSaltBytes), 1000);
}

std::wstring ProgramFile(const wchar_t* name, const std::string& built) {
  wchar_t self[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    std::wstring beside(self, length);
    beside = beside.substr(0, beside.find_last_of(L'\\') + 1) + name;
    if (GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES) return beside;
  }
  return DosPath(built);
}

}  // namespace e2e
