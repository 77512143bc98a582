#include "desk/single_instance_win.h"

#include <commctrl.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/data_file.h"
#include "data/data_model.h"
#include "window_kit/text_win.h"

namespace dlm {

struct SingleInstance::Shared {
  volatile LONG processId;
  volatile LONG64 window;
};

namespace {

// How long after a second start's request the window keeps the front
// against a focus change to no window.
constexpr ULONGLONG kKeepFrontMs = 2000;

// The message a second start posts to the holder's main window.
UINT BringToFrontMessage() {
  static const UINT message = RegisterWindowMessageW(L"Dealminder.BringToFront");
  return message;
}

// The data file's full path, one spelling for one file: the working
// directory as the file system resolves it (short names, substituted drives
// and links lead to the same folder), upper-cased, since the file system
// ignores case.
std::wstring DataFileIdentity() {
  std::wstring directory;
  HANDLE handle = CreateFileW(L".", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    std::wstring buffer(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length > 0 && length < buffer.size()) directory.assign(buffer.data(), length);
    CloseHandle(handle);
  }
  if (directory.empty()) {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    directory.resize(length);
    directory.resize(GetCurrentDirectoryW(length, directory.data()));
  }
  if (directory.empty() || directory.back() != L'\\') directory += L'\\';
  for (char c : std::string(kDataFileName)) directory += static_cast<wchar_t>(c);
  CharUpperBuffW(directory.data(), static_cast<DWORD>(directory.size()));
  return directory;
}

}  // namespace

SingleInstance::SingleInstance() {
  const std::string name = DataFileOwnerName(win::Utf8(DataFileIdentity()));
  mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared),
                                std::wstring(name.begin(), name.end()).c_str());
  // Creating a named object is one atomic step: of two programs started at
  // once, exactly one creates it.
  heldElsewhere_ = mapping_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
  if (!mapping_) return;  // no guard, but no reason to refuse to run either
  shared_ = static_cast<Shared*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(Shared)));
  if (shared_ && !heldElsewhere_) InterlockedExchange(&shared_->processId, GetCurrentProcessId());
}

SingleInstance::~SingleInstance() {
  if (shared_) UnmapViewOfFile(shared_);
  if (mapping_) CloseHandle(mapping_);
}

void SingleInstance::Publish(HWND mainWindow) {
  if (!shared_ || heldElsewhere_) return;
  SetWindowSubclass(mainWindow, MainWindowProc, 0, 0);
  InterlockedExchange64(&shared_->window, reinterpret_cast<LONG64>(mainWindow));
}

void SingleInstance::BringHolderToFront() {
  if (!shared_) return;
  // The holder names its window once it has made it, early in its start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  HWND window = nullptr;
  DWORD processId = 0;
  for (;;) {
    window = reinterpret_cast<HWND>(InterlockedCompareExchange64(&shared_->window, 0, 0));
    processId = static_cast<DWORD>(InterlockedCompareExchange(&shared_->processId, 0, 0));
    if (window || std::chrono::steady_clock::now() >= deadline) break;
    // Nothing of this program is on the screen to keep answering.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  DWORD owner = 0;
  if (!window || !GetWindowThreadProcessId(window, &owner) || owner != processId) return;
  // Windows lets only the foreground process hand the foreground on. This
  // program was just started by the user, so it has that right now; it
  // grants it to the holder, which then raises its own window (a restore
  // and the window open over the main one are its business).
  AllowSetForegroundWindow(processId);
  PostMessageW(window, BringToFrontMessage(), 0, 0);
}

LRESULT CALLBACK SingleInstance::MainWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // When the request came; 0 for none yet.
  static ULONGLONG raisedAt = 0;
  if (message == BringToFrontMessage()) {
    // Until the start has shown the window, it comes to the front by itself.
    if (IsWindowVisible(hwnd)) {
      // The restore takes FreeCell along, as any restore of the window does.
      if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
      SetForegroundWindow(GetLastActivePopup(hwnd));
      if (wParam == 0) raisedAt = GetTickCount64();
    }
    return 0;
  }
  // Wine reports FreeCell's restore to the window system late, and the
  // window system may then hand the front to no window at all. Shortly
  // after a request, the window takes the front back from no one (never
  // from a window the user chose).
  if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && raisedAt != 0 &&
      GetTickCount64() - raisedAt < kKeepFrontMs) {
    const HWND front = GetForegroundWindow();
    if (!front || front == GetDesktopWindow()) PostMessageW(hwnd, BringToFrontMessage(), 1, 0);
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, MainWindowProc, 0);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace dlm
