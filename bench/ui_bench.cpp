// Figures of the running program under Wine: how long a click on Next takes
// to reach our game, against the driver typing the same keys itself; how
// long a start takes to show the first deal; and the CPU an idle window uses.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver.h"

using namespace e2e;

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double CpuSeconds(HANDLE process) {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(process, &created, &exited, &kernel, &user);
  auto seconds = [](FILETIME t) {
    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

HANDLE OpenWindowProcess(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
}

double IdleCpuMilliseconds(HWND window) {
  HANDLE process = OpenWindowProcess(window);
  double before = CpuSeconds(process);
  Sleep(10000);  // the measured idle period itself
  double used = (CpuSeconds(process) - before) * 1000;
  CloseHandle(process);
  return used;
}

}  // namespace

int main() {
  const int rounds = 30;
  std::vector<double> next, baseline, start, startRunning;

  {
    Session session;
    if (!session.StartDealminder() || !WaitForShownDeal(1)) {
      std::printf("ui_bench: Dealminder did not start\n");
      return 0;
    }
    HWND nextButton = session.Control(L"&Next");
    for (int deal = 2; deal < 2 + rounds; ++deal) {
      BringToFront(session.MainWindow());
      auto begin = Clock::now();
      Click(nextButton);
      if (WaitForShownDeal(deal)) next.push_back(MillisecondsSince(begin));
    }
    // The driver itself: activate our game and type what Dealminder types.
    for (int deal = 1000; deal < 1000 + rounds; ++deal) {
      BringToFront(session.MainWindow());
      auto begin = Clock::now();
      HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
      BringToFront(game);
      PressKey(VK_SPACE, true);
      PressKey('R');
      PressKey(VK_F3);
      PressKey(VK_RETURN);  // yes, resign this game
      TypeText(std::to_wstring(deal));
      PressKey(VK_RETURN);
      if (WaitForShownDeal(deal)) baseline.push_back(MillisecondsSince(begin));
    }
    std::printf("Next click to our game showing the deal: median %.1f ms over %zu\n", Median(next),
                next.size());
    std::printf("Driver typing the same keys itself:      median %.1f ms over %zu\n",
                Median(baseline), baseline.size());
    if (!baseline.empty()) std::printf("Ratio: %.2f\n", Median(next) / Median(baseline));

    std::printf("Idle CPU over 10 s, main window: %.1f ms\n", IdleCpuMilliseconds(session.MainWindow()));
    Click(session.Control(L"&Add"));
    if (WaitForTopWindow(L"Add Skips")) {
      std::printf("Idle CPU over 10 s, Add Skips open: %.1f ms\n",
                  IdleCpuMilliseconds(session.MainWindow()));
    }
  }

  for (int i = 0; i < 5; ++i) {
    Session session;
    auto begin = Clock::now();
    if (session.StartDealminder() && WaitForShownDeal(1)) start.push_back(MillisecondsSince(begin));
  }
  for (int i = 0; i < 5; ++i) {
    Session session;
    session.StartFreeCell();
    auto begin = Clock::now();
    if (session.StartDealminder() && WaitForShownDeal(1)) startRunning.push_back(MillisecondsSince(begin));
  }
  std::printf("Start to first deal shown, FreeCell not running: median %.0f ms over %zu\n",
              Median(start), start.size());
  std::printf("Start to first deal shown, FreeCell running:     median %.0f ms over %zu\n",
              Median(startRunning), startRunning.size());
  return 0;
}
