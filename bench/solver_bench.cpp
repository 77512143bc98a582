// The solver behind our FreeCell's hints and verdicts: every deal from the
// deal to its verdict, against Debian's Freecell Solver range solver with the
// looking-glass preset over the same deals, in the same run, with the ratio
// of times and the verdicts compared (only deal 11982 cannot be won).
//   solver_bench [first last]
// Natively all 32,000 deals by default; under Wine deals 1-1000 and no
// comparison (Debian's solver is a Linux program).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/board.h"
#include "game/solver/solver.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

struct Run {
  double seconds = 0;
  std::vector<int> unwinnable;
  std::vector<int> unknown;
};

Run OurRun(int first, int last, std::vector<double>& times) {
  Run run;
  const auto start = Clock::now();
  for (int deal = first; deal <= last; ++deal) {
    const auto begin = Clock::now();
    const game::Analysis analysis = game::Analyse(game::Board::Deal(deal));
    times.push_back(Seconds(Clock::now() - begin).count());
    if (analysis.verdict == game::Verdict::Unwinnable) run.unwinnable.push_back(deal);
    if (analysis.verdict == game::Verdict::Unknown) run.unknown.push_back(deal);
  }
  run.seconds = Seconds(Clock::now() - start).count();
  return run;
}

std::string List(const std::vector<int>& deals) {
  std::string text;
  for (size_t i = 0; i < deals.size() && i < 20; ++i) text += " " + std::to_string(deals[i]);
  if (deals.size() > 20) text += " ...";
  return text.empty() ? " none" : text;
}

#ifndef _WIN32
// Debian's range solver: "Unsolved Board No. N" for a search that ended,
// "Intractable Board No. N" for one that was cut off.
bool DebianRun(int first, int last, Run& run) {
  const std::string command = "freecell-solver-range-parallel-solve " + std::to_string(first) +
                              " " + std::to_string(last) + " 1 -l lg 2>&1";
  const auto start = Clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  char line[512];
  bool any = false;
  while (std::fgets(line, sizeof line, pipe)) {
    int deal = 0;
    if (std::sscanf(line, "Unsolved Board No. %d", &deal) == 1) run.unwinnable.push_back(deal);
    if (std::sscanf(line, "Intractable Board No. %d", &deal) == 1) run.unknown.push_back(deal);
    if (std::sscanf(line, "Reached Board No. %d", &deal) == 1) any = true;
  }
  const int status = pclose(pipe);
  run.seconds = Seconds(Clock::now() - start).count();
  return any && status == 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  int first = 1, last = 1000;
#else
  int first = 1, last = 32000;
#endif
  if (argc == 3) {
    first = std::atoi(argv[1]);
    last = std::atoi(argv[2]);
  }
  std::vector<double> times;
  const Run ours = OurRun(first, last, times);
  std::sort(times.begin(), times.end());
  std::printf("our solver, deals %d-%d: %.2f s, median %.2f ms, slowest %.0f ms\n", first, last,
              ours.seconds, 1000 * times[times.size() / 2], 1000 * times.back());
  std::printf("  cannot be won:%s\n  no verdict (capped):%s\n", List(ours.unwinnable).c_str(),
              List(ours.unknown).c_str());
#ifndef _WIN32
  Run debian;
  if (!DebianRun(first, last, debian)) {
    std::puts(
        "Debian's freecell-solver-range-parallel-solve did not run (package freecell-solver-bin)");
    return 0;
  }
  std::printf("Debian's freecell-solver-range-parallel-solve -l lg: %.2f s\n", debian.seconds);
  std::printf("  unsolved:%s\n  intractable:%s\n", List(debian.unwinnable).c_str(),
              List(debian.unknown).c_str());
  std::printf("ratio ours / Debian's: %.2f (goal <= 1.2)\n", ours.seconds / debian.seconds);
  std::printf("verdicts %s\n",
              ours.unwinnable == debian.unwinnable && ours.unknown.empty() ? "equal" : "differ");
#endif
  return 0;
}
