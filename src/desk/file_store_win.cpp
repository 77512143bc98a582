// The data file store of Windows. Names arrive as bytes in the ANSI code page
// and go to the wide API converted with that code page.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "base/handle_win.h"
#include "base/text_win.h"
#include "desk/file_store.h"

namespace dlm {
namespace {

using win::OwnHandle;
using win::UniqueHandle;

// The system's text for an error code, in the ANSI code page, without the
// closing period and line break, so that callers can build sentences of it.
std::string ErrorText(DWORD code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text(buffer != nullptr ? buffer : "", length);
  LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  if (text.empty()) text = "system error " + std::to_string(code);
  return text;
}

bool WriteAll(HANDLE file, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

bool MoveOver(const std::wstring& from, const std::wstring& to) {
  // Write-through: the call returns once the move is on disk, which
  // ReplaceFile does not promise.
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace

std::optional<std::vector<uint8_t>> DiskFileStore::ReadWhole(const std::string& name,
                                                             std::string& error) {
  // Shared for deleting too, so that reading never blocks another program's save.
  UniqueHandle file =
      OwnHandle(CreateFileW(win::Widen(name).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    error = ErrorText(GetLastError());
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
      error = ErrorText(GetLastError());
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
}

bool DiskFileStore::ReplaceWhole(const std::string& name, std::span<const uint8_t> bytes,
                                 std::string& error) {
  // A complete, flushed file moved over the old one in one step: killed at
  // any moment, the old file or the new one is left. The temporary name is
  // new to this process; a leftover of a killed run is truncated by the next
  // save of a process with the same id.
  const std::wstring target = win::Widen(name);
  // Windows refuses to move over a read-only file, but Wine does not; asking
  // first makes both keep the file as the user marked it.
  const DWORD hiddenOrSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = "a folder of that name is in its place";
    return false;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    error = "the file is read-only";
    return false;
  }
  // The new file replaces the old one with its own attributes: made with the
  // old one's hidden and system marks, it keeps the file as the user marked it.
  const DWORD kept = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & hiddenOrSystem;
  const std::wstring temporary =
      win::Widen(name + "." + std::to_string(GetCurrentProcessId()) + ".tmp");
  // A leftover of a killed run with other marks would make CREATE_ALWAYS fail.
  SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
  {
    UniqueHandle file =
        OwnHandle(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      error = ErrorText(GetLastError());
      return false;
    }
    if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
      error = ErrorText(GetLastError());
      file.reset();
      DeleteFileW(temporary.c_str());
      return false;
    }
  }
  if (MoveOver(temporary, target)) return true;
  DWORD code = GetLastError();
  // Moving over a hidden or system file works on the systems tried; should
  // one refuse it, plain attributes make it an ordinary file to replace.
  if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & hiddenOrSystem) &&
      SetFileAttributesW(target.c_str(), attributes & ~hiddenOrSystem)) {
    if (MoveOver(temporary, target)) return true;
    code = GetLastError();
    SetFileAttributesW(target.c_str(), attributes);
  }
  error = ErrorText(code);
  DeleteFileW(temporary.c_str());
  return false;
}

std::string DiskFileStore::SetAside(const std::string& name, const std::string& suffix,
                                    std::string& error) {
  const std::wstring source = win::Widen(name);
  for (int number = 1; number < 1000; ++number) {
    const std::string candidate =
        number == 1 ? name + suffix : name + suffix + "." + std::to_string(number);
    // Without MOVEFILE_REPLACE_EXISTING a taken name fails instead of being replaced.
    if (MoveFileExW(source.c_str(), win::Widen(candidate).c_str(), MOVEFILE_WRITE_THROUGH)) {
      return candidate;
    }
    const DWORD code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) {
      error = ErrorText(code);
      return {};
    }
  }
  error = "every name for it is taken";
  return {};
}

}  // namespace dlm
