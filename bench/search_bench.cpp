// The drive search over a generated tree of about 100,000 entries, against a
// bare FindFirstFile walk and "cmd /c dir /s /b" of the same tree, in the
// same run; with the search's peak memory and how live its window stayed.
//   search_bench [dense|sparse|both] [--no-cmd]
// dense: ten subdirectories and eight files a directory, four levels (one
// entry in nine a directory); sparse: ten subdirectories and 89 files a
// directory, three levels (one in ninety).
#ifndef _WIN32
#include <cstdio>
int main() {
  std::puts("search_bench measures the Win32 search; run the Windows build under Wine.");
  return 0;
}
#else

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/text_win.h"
#include "desk/desk_win.h"
#include "freecell/drive_search.h"
#include "freecell/searching_window_win.h"
#include "tests/support/search_trace.h"
#include "tests/support/temp_tree_win.h"

namespace {

using dlm::test::RemoveTree;

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

struct Shape {
  const char* name;
  int fanout;
  int depth;  // levels of subdirectories below the root
  int filesPerDirectory;
};

constexpr Shape kDense{"dense", 10, 4, 8};
constexpr Shape kSparse{"sparse", 10, 3, 89};
constexpr int kRuns = 7;
constexpr int kCmdRuns = 3;  // it takes ten times as long as the others

using dlm::win::Narrow;

// Makes the tree below `dir`; returns the number of entries made.
long MakeTree(const std::wstring& dir, const Shape& shape, int level) {
  long entries = 0;
  for (int f = 0; f < shape.filesPerDirectory; ++f) {
    wchar_t name[32];
    swprintf(name, 32, L"\\file%04d.dat", f);
    HANDLE file = CreateFileW((dir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      ++entries;
    }
  }
  if (level == shape.depth) return entries;
  for (int d = 0; d < shape.fanout; ++d) {
    wchar_t name[32];
    swprintf(name, 32, L"\\folder%02d", d);
    const std::wstring sub = dir + name;
    if (CreateDirectoryW(sub.c_str(), nullptr)) entries += 1 + MakeTree(sub, shape, level + 1);
  }
  return entries;
}

// Every entry below `dir`, as the simplest walk reads them.
long BareWalk(const std::wstring& dir) {
  long entries = 0;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!wcscmp(data.cFileName, L".") || !wcscmp(data.cFileName, L"..")) continue;
    ++entries;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      entries += BareWalk(dir + L"\\" + data.cFileName);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return entries;
}

// The same walk through the desktop services' calls that the search makes,
// without the search's own work.
long DeskWalk(dlm::DeskServices& desk, const std::string& dir) {
  long entries = 0;
  std::vector<std::string> subdirectories;
  for (std::string name = desk.ListDirectory(dir, dlm::ListMask::All); !name.empty();
       name = desk.NextEntry()) {
    if (name == "." || name == "..") continue;
    ++entries;
    std::string path = dir + name;
    const auto attributes = desk.ReadAttributes(path);
    if (attributes && attributes->directory) subdirectories.push_back(path + "\\");
  }
  for (const std::string& sub : subdirectories) entries += DeskWalk(desk, sub);
  return entries;
}

bool RunCmdDir(const std::wstring& dir) {
  std::wstring command = L"cmd.exe /c dir /s /b \"" + dir + L"\" > NUL";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// The desktop services with the search's liveness noted on the way: the
// directory it enters (its first listing there) and each yield.
class TracingDesk : public dlm::DeskServices {
 public:
  TracingDesk(dlm::DeskServices& inner, dlm::SearchTrace& trace) : inner_(inner), trace_(trace) {}
  bool ActivateWindow(const std::string& t) override { return inner_.ActivateWindow(t); }
  dlm::WindowResponse ProbeWindow(const std::string& t) override { return inner_.ProbeWindow(t); }
  bool ActivateDialog(const std::string& t) override { return inner_.ActivateDialog(t); }
  bool ActivatedWindowMinimized() override { return inner_.ActivatedWindowMinimized(); }
  bool CloseOtherDialogs() override { return inner_.CloseOtherDialogs(); }
  bool SendKeystrokes(const std::string& k) override { return inner_.SendKeystrokes(k); }
  bool StartProgram(const std::string& p) override { return inner_.StartProgram(p); }
  bool WaitForWindow(const std::string& t, int ms) override { return inner_.WaitForWindow(t, ms); }
  bool WaitForTitle(const std::string& t, int ms) override { return inner_.WaitForTitle(t, ms); }
  std::string ListDirectory(const std::string& pattern, dlm::ListMask mask) override {
    const std::string dir = pattern.substr(0, pattern.find_last_of('\\') + 1);
    if (dir != lastDirectory_) {
      trace_.Entered(dir, Clock::now());
      lastDirectory_ = dir;
    }
    return inner_.ListDirectory(pattern, mask);
  }
  std::string NextEntry() override { return inner_.NextEntry(); }
  std::optional<dlm::FileAttributes> ReadAttributes(const std::string& p) override {
    return inner_.ReadAttributes(p);
  }
  bool SelectDrive(char l) override { return inner_.SelectDrive(l); }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  void ChangeDirectory(const std::string& p) override { inner_.ChangeDirectory(p); }
  dlm::MessageResult ShowMessage(const std::string& t, dlm::MessageStyle s,
                                 const std::string& c) override {
    return inner_.ShowMessage(t, s, c);
  }
  std::string AskText(const std::string& p, const std::string& t, const std::string& d,
                      int n) override {
    return inner_.AskText(p, t, d, n);
  }
  dlm::ScreenTwips ScreenSize() override { return inner_.ScreenSize(); }
  void YieldEvents() override {
    const auto start = Clock::now();
    inner_.YieldEvents();
    const auto end = Clock::now();
    inYields += end - start;
    trace_.Yielded(end);
  }
  Clock::duration inYields{};
  void Beep() override { inner_.Beep(); }

 private:
  dlm::DeskServices& inner_;
  dlm::SearchTrace& trace_;
  std::string lastDirectory_;
};

class TracingView : public dlm::SearchView {
 public:
  TracingView(dlm::SearchView& inner, dlm::SearchTrace& trace) : inner_(inner), trace_(trace) {}
  void Show() override { inner_.Show(); }
  void DisplayCurrentPath(const std::string& path) override {
    const auto start = Clock::now();
    inner_.DisplayCurrentPath(path);
    const auto end = Clock::now();
    inRepaints += end - start;
    trace_.Displayed(path, end);
  }
  Clock::duration inRepaints{};
  void Close() override { inner_.Close(); }

 private:
  dlm::SearchView& inner_;
  dlm::SearchTrace& trace_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Best(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           1e7;
  };
  return seconds(kernel) + seconds(user);
}

// Wall-clock and processor times of repeated runs of one piece of work.
struct Timings {
  std::vector<double> wall;
  std::vector<double> cpu;

  void Time(const std::function<void()>& work) {
    const double cpuStart = ProcessCpuSeconds();
    const auto start = Clock::now();
    work();
    wall.push_back(Seconds(Clock::now() - start).count());
    cpu.push_back(ProcessCpuSeconds() - cpuStart);
  }
};

// Other programs' load only ever adds wall-clock time, so the best run is
// the steadiest figure; the median of the ratios within each run (the
// pieces are timed back to back) is the other view of it. Processor time
// leaves out waiting for the processor, but not the file system's work in
// the Wine server.
void Report(const char* what, const Timings& t, const Timings* base) {
  std::printf("  %-27s wall %.3f s best, %.3f s median; cpu %.3f s best", what, Best(t.wall),
              Median(t.wall), Best(t.cpu));
  if (base) {
    std::vector<double> ratios;
    for (size_t i = 0; i < t.wall.size(); ++i) ratios.push_back(t.wall[i] / base->wall[i]);
    std::printf("  => %.2f x bare walk (best), %.2f x (median within runs), %.2f x (cpu)",
                Best(t.wall) / Best(base->wall), Median(ratios), Best(t.cpu) / Best(base->cpu));
  }
  std::printf("\n");
}

double PeakMiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

void Bench(const Shape& shape, int cmdRuns) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring root =
      std::wstring(temp) + L"dlm_search_bench_" + std::to_wstring(GetCurrentProcessId());
  RemoveTree(root);
  CreateDirectoryW(root.c_str(), nullptr);
  const auto made = Clock::now();
  const long entries = MakeTree(root, shape, 0);
  std::printf(
      "tree %s: %ld entries (%d subdirectories and %d files a directory, %d levels) under %s,"
      " made in %.1f s\n",
      shape.name, entries, shape.fanout, shape.filesPerDirectory, shape.depth, Narrow(root).c_str(),
      Seconds(Clock::now() - made).count());

  dlm::WinDeskServices desk;
  dlm::win::SearchingWindow window;
  window.Show();
  const std::string start = Narrow(root) + "\\";
  auto search = [&](dlm::DeskServices& d, dlm::SearchView& v,
                    dlm::DriveSearch::Clock clock = &Clock::now) {
    dlm::DriveSearch driveSearch(d, v, std::move(clock));
    std::string found;
    driveSearch.SearchCurrentPath("freecell.exe", start, found);
    if (!found.empty()) std::printf("unexpected: found in %s\n", found.c_str());
  };

  BareWalk(root);  // the same caches for every run
  const double peakBefore = PeakMiB();
  Timings bare, walkedByDesk, searched, unpaced, cmd;
  long walked = 0, deskWalked = 0;
  for (int run = 0; run < kRuns; ++run) {
    bare.Time([&] { walked = BareWalk(root); });
    walkedByDesk.Time([&] { deskWalked = DeskWalk(desk, start); });
    searched.Time([&] { search(desk, window); });
    // With the clock stopped the search pauses once, at its start: what is
    // left is the search's own work, without keeping the window live.
    unpaced.Time([&] { search(desk, window, [] { return Clock::time_point{}; }); });
  }
  const double peakAfter = PeakMiB();
  for (int run = 0; run < cmdRuns; ++run) cmd.Time([&] { RunCmdDir(root); });

  dlm::SearchTrace trace;
  TracingDesk tracingDesk(desk, trace);
  TracingView tracingView(window, trace);
  Timings traced;
  trace.Started(Clock::now());
  traced.Time([&] { search(tracingDesk, tracingView); });
  trace.Finished(Clock::now());
  window.Close();

  std::printf("  %d runs; bare walk %ld entries, walk through DeskServices %ld\n", kRuns, walked,
              deskWalked);
  Report("bare FindFirstFile walk", bare, nullptr);
  Report("walk through DeskServices", walkedByDesk, &bare);
  Report("search (Searching window)", searched, &bare);
  Report("search, clock stopped", unpaced, &bare);
  if (!cmd.wall.empty()) {
    std::printf(
        "  cmd /c dir /s /b:           wall %.3f s median of %d => %.2f x bare walk; the search "
        "takes %.2f x its time\n",
        Median(cmd.wall), cmdRuns, Median(cmd.wall) / Median(bare.wall),
        Median(searched.wall) / Median(cmd.wall));
  }
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::printf(
      "  traced search: %.3f s, %zu directories, %zu label repaints (%.1f ms), %zu yields (%.1f "
      "ms);"
      " label at most %.1f ms stale, at most %.1f ms between yields\n",
      traced.wall.front(), trace.DirectoriesEntered(), trace.Displays(), ms(tracingView.inRepaints),
      trace.Yields(), ms(tracingDesk.inYields), ms(trace.MaxLabelStaleness()),
      ms(trace.MaxYieldGap()));
  std::printf("  peak working set: %.1f MiB before the searches, %.1f MiB after\n", peakBefore,
              peakAfter);

  const auto removed = Clock::now();
  RemoveTree(root);
  std::printf("  tree removed in %.1f s\n", Seconds(Clock::now() - removed).count());
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::string which = "dense";
  int cmdRuns = kCmdRuns;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--no-cmd")) {
      cmdRuns = 0;
    } else {
      which = argv[i];
    }
  }
  if (which == "dense" || which == "both") Bench(kDense, cmdRuns);
  if (which == "sparse" || which == "both") Bench(kSparse, cmdRuns);
  return 0;
}

#endif
