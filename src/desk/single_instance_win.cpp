#include "desk/single_instance_win.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace dlm {
namespace {

constexpr size_t kPathChars = 1024;

}  // namespace

struct SingleInstance::Shared {
  volatile LONG processId;
  volatile LONG ending;  // the holder's main window has been asked to close
  volatile LONG64 window;
  // Written before the window is named; read once it is.
  wchar_t folder[kPathChars];
  wchar_t identity[kPathChars];
};

namespace {

// Session-local names: each desktop session has its own Dealminder.
constexpr wchar_t kClaimName[] = L"Local\\Dealminder.Running";
constexpr wchar_t kSharedName[] = L"Local\\Dealminder.Holder";
constexpr wchar_t kRunningTitle[] = L"Already Running";
// How long a start waits for a holder that is closing (it closes FreeCell
// first, which may ask and wait) to end.
constexpr DWORD kClosingWaitMs = 15000;
// How long a second start waits for the holder to answer its request.
constexpr UINT kAnswerMs = 5000;
// The holder's answer when it has come to the front and goes on running.
constexpr LRESULT kRaised = 1;
// How long after a second start's request the window keeps the front
// against a focus change to no window.
constexpr ULONGLONG kKeepFrontMs = 2000;
// How long a second start whose request was answered still watches the
// holder: a close that reached it just after the request (the two sent at
// the same moment) makes it end after all, and this start goes on instead.
constexpr auto kCloseRaceWatch = std::chrono::milliseconds(1500);

// The message a second start posts to the holder's main window.
UINT BringToFrontMessage() {
  static const UINT message = RegisterWindowMessageW(L"Dealminder.BringToFront");
  return message;
}

std::wstring CurrentFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

// The working directory, one spelling for one folder: as the file system
// resolves it (short names, substituted drives and links lead to the same
// folder), upper-cased, since the file system ignores case.
std::wstring FolderIdentity() {
  std::wstring folder;
  HANDLE handle = CreateFileW(L".", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    std::wstring buffer(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length > 0 && length < buffer.size()) folder.assign(buffer.data(), length);
    CloseHandle(handle);
  }
  if (folder.empty()) folder = CurrentFolder();
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  CharUpperBuffW(folder.data(), static_cast<DWORD>(folder.size()));
  return folder;
}

void CopyTo(wchar_t (&target)[kPathChars], const std::wstring& text) {
  const size_t length = std::min(text.size(), kPathChars - 1);
  std::copy_n(text.data(), length, target);
  target[length] = L'\0';
}

}  // namespace

SingleInstance::SingleInstance() : folder_(CurrentFolder()), identity_(FolderIdentity()) {
  mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared),
                                kSharedName);
  if (mapping_) {
    shared_ = static_cast<Shared*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(Shared)));
  }
  mutex_ = CreateMutexW(nullptr, FALSE, kClaimName);
  if (!mutex_) return;  // no guard, but no reason to refuse to run either
  // Handing over to a program that is closing would show nothing at all.
  heldElsewhere_ = !Claim(0) && !(HolderClosing() && Claim(kClosingWaitMs));
}

bool SingleInstance::Claim(DWORD milliseconds) {
  // Taking the mutex is one atomic step: of two programs started at once,
  // exactly one gets it. A holder that ended without letting go (killed)
  // leaves it abandoned, which hands it on all the same.
  const DWORD claim = WaitForSingleObject(mutex_, milliseconds);
  owned_ = claim == WAIT_OBJECT_0 || claim == WAIT_ABANDONED;
  if (!owned_ || !shared_) return owned_;
  InterlockedExchange64(&shared_->window, 0);
  InterlockedExchange(&shared_->ending, 0);
  CopyTo(shared_->folder, folder_);
  CopyTo(shared_->identity, identity_);
  InterlockedExchange(&shared_->processId, static_cast<LONG>(GetCurrentProcessId()));
  return true;
}

bool SingleInstance::HolderClosing() const {
  if (!shared_) return false;
  const HWND window = reinterpret_cast<HWND>(InterlockedCompareExchange64(&shared_->window, 0, 0));
  return InterlockedCompareExchange(&shared_->ending, 0, 0) != 0 || (window && !IsWindow(window));
}

SingleInstance::~SingleInstance() {
  if (owned_) {
    if (shared_) {
      InterlockedExchange64(&shared_->window, 0);
      InterlockedExchange(&shared_->processId, 0);
    }
    ReleaseMutex(mutex_);
  }
  if (mutex_) CloseHandle(mutex_);
  if (shared_) UnmapViewOfFile(shared_);
  if (mapping_) CloseHandle(mapping_);
}

void SingleInstance::Publish(HWND mainWindow) {
  if (!shared_ || !owned_) return;
  InterlockedExchange64(&shared_->window, reinterpret_cast<LONG64>(mainWindow));
}

HWND SingleInstance::HolderWindow(DWORD& processId) const {
  // The holder names its window once it has made it, early in its start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    HWND window = reinterpret_cast<HWND>(InterlockedCompareExchange64(&shared_->window, 0, 0));
    processId = static_cast<DWORD>(InterlockedCompareExchange(&shared_->processId, 0, 0));
    DWORD owner = 0;
    if (window) {
      return GetWindowThreadProcessId(window, &owner) && owner == processId ? window : nullptr;
    }
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    // Nothing of this program is on the screen to keep answering.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void SingleInstance::TellHoldersFolder() const {
  const std::wstring holderIdentity(shared_->identity);
  if (holderIdentity.empty() || holderIdentity == identity_) return;
  const std::wstring text = L"Dealminder is already running, with the data in\n" +
                            std::wstring(shared_->folder) +
                            L"\n\nThat Dealminder comes to the front once you press OK. "
                            L"This one closes and leaves the data in\n" +
                            folder_ + L"\nas it is.";
  MessageBoxW(nullptr, text.c_str(), kRunningTitle, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

bool SingleInstance::HandOver() {
  if (!shared_ || !mutex_) return true;
  DWORD processId = 0;
  const HWND window = HolderWindow(processId);
  if (!window) return true;
  // Told first, while this start is the program in front: the holder comes
  // to the front after the box, and stays there.
  if (!HolderClosing()) TellHoldersFolder();
  // Windows lets only the foreground process hand the foreground on. This
  // program was just started by the user (or its box answered), so it has
  // that right now; it grants it to the holder, which then raises its own
  // window (a restore and the window open over the main one are its
  // business) and answers whether it goes on running.
  AllowSetForegroundWindow(processId);
  DWORD_PTR answer = 0;
  const bool answered = SendMessageTimeoutW(window, BringToFrontMessage(), 0, 0, SMTO_ABORTIFHUNG,
                                            kAnswerMs, &answer) != 0;
  if (answered ? answer == kRaised && !ClosesSoon() : !HolderClosing()) return true;
  // It was closing by then: this start goes on once it has ended.
  heldElsewhere_ = !Claim(kClosingWaitMs);
  return heldElsewhere_;
}

bool SingleInstance::ClosesSoon() const {
  const auto deadline = std::chrono::steady_clock::now() + kCloseRaceWatch;
  while (std::chrono::steady_clock::now() < deadline) {
    if (HolderClosing()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool SingleInstance::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM,
                                   LRESULT& result) {
  if (!shared_ || !owned_) return false;
  if (message == BringToFrontMessage()) {
    // A close already asked for (and waiting in the queue, behind this sent
    // request) is the one that counts: the new start takes over.
    MSG close{};
    if (PeekMessageW(&close, hwnd, WM_CLOSE, WM_CLOSE, PM_NOREMOVE | PM_NOYIELD)) {
      InterlockedExchange(&shared_->ending, 1);
    }
    // A window that is closing stays closing: the new start takes over.
    result = 0;
    if (InterlockedCompareExchange(&shared_->ending, 0, 0) != 0) return true;
    // The new start need not wait while the window comes up (a restore
    // takes FreeCell along, which takes a while).
    if (InSendMessage()) ReplyMessage(kRaised);
    // Until the start has shown the window, it comes to the front by itself.
    if (IsWindowVisible(hwnd)) {
      // The restore takes FreeCell along, as any restore of the window does.
      if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
      SetForegroundWindow(GetLastActivePopup(hwnd));
      if (wParam == 0) raisedAt_ = GetTickCount64();
    }
    result = kRaised;
    return true;
  }
  // From here on the program only closes: a start meanwhile waits for it to
  // end rather than hand over to it.
  if (message == WM_CLOSE) InterlockedExchange(&shared_->ending, 1);
  // Wine reports FreeCell's restore to the window system late, and the
  // window system may then hand the front to no window at all. Shortly
  // after a request, the window takes the front back from no one (never
  // from a window the user chose).
  if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && raisedAt_ != 0 &&
      GetTickCount64() - raisedAt_ < kKeepFrontMs) {
    const HWND front = GetForegroundWindow();
    if (!front || front == GetDesktopWindow()) PostMessageW(hwnd, BringToFrontMessage(), 1, 0);
  }
  return false;
}

}  // namespace dlm
