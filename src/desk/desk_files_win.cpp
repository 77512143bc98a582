// WinDeskServices, files and drives: program start, directory listings,
// attributes, drives and the current directory; also the constructor, as all
// it sets up beyond keeping its arguments is for the drives.
#include "desk/desk_win.h"

#include <utility>

#include "base/handle_win.h"
#include "base/text_win.h"

namespace dlm {
namespace {

using win::Narrow;
using win::Widen;

constexpr DWORD kProgramStartTimeoutMs = 10000;

// The attribute bits that keep an entry out of a listing with the mask.
DWORD LeftOutBy(ListMask mask) {
  switch (mask) {
    case ListMask::Files:
      return FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    case ListMask::All: return 0;
  }
  return 0;
}

bool PassesMask(DWORD attributes, ListMask mask) { return (attributes & LeftOutBy(mask)) == 0; }

FileAttributes ToFileAttributes(DWORD attributes) {
  FileAttributes result;
  result.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  result.hidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  result.system = (attributes & FILE_ATTRIBUTE_SYSTEM) != 0;
  result.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return result;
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

WinDeskServices::WinDeskServices(WinDeskTimeouts timeouts, WindowScope scope, TextPrompt prompt)
    : timeouts_(timeouts), scope_(std::move(scope)), prompt_(std::move(prompt)) {
  // Empty removable drives and the like fail their calls instead of asking
  // the user, as the drive search relies on.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

WinDeskServices::~WinDeskServices() = default;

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
  const win::UniqueHandle thread(process.hThread);
  const win::UniqueHandle program(process.hProcess);
  // Until its window is up, nothing can activate the program: wait (a few
  // seconds at most) for it to be ready for input, or the next activation
  // would find no window and start it a second time.
  WaitForInputIdle(process.hProcess, kProgramStartTimeoutMs);
  return true;
}

std::string WinDeskServices::ListDirectory(const std::string& pattern, ListMask mask) {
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

std::optional<FileAttributes> WinDeskServices::ReadAttributes(const std::string& path) {
  if (!lastPath_.empty() && path == lastPath_) return ToFileAttributes(lastAttributes_);
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return ToFileAttributes(attributes);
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

}  // namespace dlm
