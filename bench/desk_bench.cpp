// Figures for the desktop services on the Win32 desktop (run under Wine):
//   desk_bench.exe [KEY_TARGET_EXE]
// 1. ActivateWindow plus SendKeystrokes of three keys into another process,
//    the median of 30 (the key target is desk_key_target.exe, by default
//    from the tests beside this build's bench folder);
// 2. a walk over a generated directory tree: a bare FindFirstFile walk
//    against the drive search's way (ListDirectory, ReadAttributes and
//    NextEntry), with ReadAttributes answered from the listing or asked of
//    the file system each time.
#ifndef _WIN32
#include <cstdio>
int main() {
  std::puts("desk_bench measures the Win32 desktop services; run the Windows build's one.");
  return 0;
}
#else
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "desk/desk_win.h"
#include "tests/support/temp_tree_win.h"

namespace {

using dlm::test::RemoveTree;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

double TimeMs(const std::function<void()>& work) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  work();
  QueryPerformanceCounter(&end);
  return Milliseconds(start, end);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::wstring BesideThisProgram(const std::wstring& relative) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring own(path, length);
  return own.substr(0, own.find_last_of(L"\\/") + 1) + relative;
}

struct Target {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
};

Target StartTarget(const std::wstring& program, const std::wstring& title) {
  Target target;
  std::wstring commandLine = L"\"" + program + L"\" \"" + title + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &target.process)) {
    return target;
  }
  for (int i = 0; i < 1000 && !target.window; ++i) {
    target.window = FindWindowW(L"DeskKeyTarget", title.c_str());
    if (!target.window) Sleep(10);
  }
  return target;
}

void StopTarget(Target& target) {
  if (!target.process.hProcess) return;
  TerminateProcess(target.process.hProcess, 0);
  WaitForSingleObject(target.process.hProcess, 5000);
  CloseHandle(target.process.hProcess);
  CloseHandle(target.process.hThread);
}

void MeasureTyping(const std::wstring& program) {
  Target left = StartTarget(program, L"Bench Left");
  Target right = StartTarget(program, L"Bench Right");
  if (!left.window || !right.window) {
    std::printf("typing: key target %ls did not start; skipped\n", program.c_str());
    StopTarget(left);
    StopTarget(right);
    return;
  }
  dlm::WinDeskServices desk;
  std::vector<double> activation, keys, both;
  for (int i = 0; i < 31; ++i) {
    const char* title = i % 2 ? "Bench Right" : "Bench Left";
    double a = 0, k = 0;
    a = TimeMs([&] { desk.ActivateWindow(title); });
    k = TimeMs([&] { desk.SendKeystrokes("57{ENTER}"); });
    if (i == 0) continue;  // the first includes the targets' start-up
    activation.push_back(a);
    keys.push_back(k);
    both.push_back(a + k);
  }
  std::printf(
      "typing: ActivateWindow + SendKeystrokes(\"57{ENTER}\") into another process, "
      "median of %zu: %.2f ms (activation %.2f ms, three keys %.2f ms)\n",
      both.size(), Median(both), Median(activation), Median(keys));
  StopTarget(left);
  StopTarget(right);
}

// A tree of `fanout`^`depth` directories, `files` files in each.
void MakeTree(const std::wstring& root, int depth, int fanout, int files) {
  CreateDirectoryW(root.c_str(), nullptr);
  for (int f = 0; f < files; ++f) {
    const std::wstring name = root + L"\\file" + std::to_wstring(f) + L".dat";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  if (depth == 0) return;
  for (int d = 0; d < fanout; ++d) {
    MakeTree(root + L"\\dir" + std::to_wstring(d), depth - 1, fanout, files);
  }
}

// The plain walk: one FindFirstFile enumeration per directory.
int BareWalk(const std::wstring& directory) {
  int count = 0;
  std::vector<std::wstring> subdirectories;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((directory + L"*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    ++count;
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L".." && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      subdirectories.push_back(directory + name + L"\\");
    }
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  for (const std::wstring& sub : subdirectories) count += BareWalk(sub);
  return count;
}

// The drive search's walk: the file asked for in each directory, then the
// subdirectories collected from a full listing and their attributes.
int SearchWalk(dlm::WinDeskServices& desk, const std::string& directory,
               bool attributesFromListing) {
  int count = 0;
  desk.ListDirectory(directory + "freecell.exe", dlm::ListMask::Files);
  std::vector<std::string> subdirectories;
  for (std::string name = desk.ListDirectory(directory, dlm::ListMask::All); !name.empty();
       name = desk.NextEntry()) {
    ++count;
    if (name == "." || name == "..") continue;
    const std::string path = directory + name;
    bool isDirectory = false;
    if (attributesFromListing) {
      const auto attributes = desk.ReadAttributes(path);
      isDirectory = attributes && attributes->directory;
    } else {
      const DWORD read = GetFileAttributesA(path.c_str());
      isDirectory = read != INVALID_FILE_ATTRIBUTES && (read & FILE_ATTRIBUTE_DIRECTORY);
    }
    if (isDirectory) subdirectories.push_back(path + "\\");
  }
  for (const std::string& sub : subdirectories)
    count += SearchWalk(desk, sub, attributesFromListing);
  return count;
}

void MeasureWalk() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring root =
      std::wstring(temp) + L"desk-bench-tree-" + std::to_wstring(GetCurrentProcessId());
  constexpr int kDepth = 3, kFanout = 8, kFiles = 4;
  MakeTree(root, kDepth, kFanout, kFiles);
  const std::wstring wideBase = root + L"\\";
  char base[MAX_PATH];
  WideCharToMultiByte(CP_ACP, 0, wideBase.c_str(), -1, base, MAX_PATH, nullptr, nullptr);

  dlm::WinDeskServices desk;
  std::vector<double> bare, listed, asked;
  int bareCount = 0, searchCount = 0;
  for (int run = 0; run < 5; ++run) {
    bare.push_back(TimeMs([&] { bareCount = BareWalk(wideBase); }));
    listed.push_back(TimeMs([&] { searchCount = SearchWalk(desk, base, true); }));
    asked.push_back(TimeMs([&] { SearchWalk(desk, base, false); }));
  }
  std::printf("walk: %d entries in %d directories, median of 5\n", bareCount,
              1 + kFanout + kFanout * kFanout + kFanout * kFanout * kFanout);
  std::printf("  bare FindFirstFile/FindNextFile walk:                        %8.1f ms\n",
              Median(bare));
  std::printf(
      "  ListDirectory/NextEntry + ReadAttributes from the listing:    %8.1f ms (%d entries)\n",
      Median(listed), searchCount);
  std::printf("  ListDirectory/NextEntry + GetFileAttributes for each entry:   %8.1f ms\n",
              Median(asked));
  RemoveTree(root);
}

}  // namespace

int main(int argc, char** argv) {
  std::wstring target = BesideThisProgram(L"..\\tests\\support\\desk_key_target.exe");
  if (argc > 1) {
    wchar_t given[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, given, MAX_PATH);
    target = given;
  }
  MeasureTyping(target);
  MeasureWalk();
  return 0;
}
#endif
