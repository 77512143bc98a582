/*
 * Creates uniquely named folders under the temporary directory and removes whole trees, contents
 * first, because Windows removes only empty directories.
 */
#include "tests/support/temp_tree_win.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace dlm::test {

void RemoveTree(const std::wstring& path) {
  std::wstring target = path;
  while (target.size() > 3 && target.back() == L'\\') target.pop_back();
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  // A read-only file cannot be deleted. The attributes read before still tell file from folder
  // below.
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileW(target.c_str());
    return;
  }
  std::vector<std::wstring> entries;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((target + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (wcscmp(entry.cFileName, L".") != 0 && wcscmp(entry.cFileName, L"..") != 0) {
        entries.push_back(target + L"\\" + entry.cFileName);
      }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  for (const std::wstring& inner : entries) RemoveTree(inner);
  RemoveDirectoryW(target.c_str());
}

std::wstring MakeTempDirectory(const std::wstring& stem) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // CreateDirectoryW fails on a name that exists, so the number goes up until a name is new.
  for (unsigned n = GetTickCount();; ++n) {
    std::wstring path = std::wstring(temp) + stem + L"-" + std::to_wstring(GetCurrentProcessId()) +
                        L"-" + std::to_wstring(n);
    if (CreateDirectoryW(path.c_str(), nullptr)) return path + L"\\";
  }
}

}  // namespace dlm::test
