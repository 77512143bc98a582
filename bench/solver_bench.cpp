// The solver behind our FreeCell's hints and verdicts: every deal from the
// deal to its verdict, the automatic search first and the longer one (the
// player's Ctrl+H) where it could not tell, against Debian's Freecell Solver
// range solver with the looking-glass preset over the same deals, in the
// same run, one thread each, with the ratio of times and the verdicts
// compared. Of deals 1-1,000,000 exactly eight cannot be won: 11982, 146692,
// 186216, 455889, 495505, 512118, 517776 and 781948.
//   solver_bench [first last]
// Natively all 32,000 deals by default (about 8 s; the million deals take
// about ten minutes); under Wine deals 1-1000 and no comparison (Debian's
// solver is a Linux program).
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
  std::vector<int> unwinnable;  // both searches together
  std::vector<int> unknown;     // after the longer search too
  // The deals the automatic search left open, and what the longer search
  // made of them, with its time (counted in `seconds`).
  std::vector<int> open;
  std::vector<int> longerWinnable;
  std::vector<int> longerUnwinnable;
  double longerSeconds = 0;
};

Run OurRun(int first, int last, std::vector<double>& times) {
  Run run;
  const auto start = Clock::now();
  for (int deal = first; deal <= last; ++deal) {
    const auto begin = Clock::now();
    const game::Board board = game::Board::Deal(deal);
    game::Analysis analysis = game::Analyse(board);
    times.push_back(Seconds(Clock::now() - begin).count());
    if (analysis.verdict == game::Verdict::Unknown) {
      run.open.push_back(deal);
      const auto longer = Clock::now();
      analysis = game::AnalyseFor(game::Search::Longer, board);
      run.longerSeconds += Seconds(Clock::now() - longer).count();
      if (analysis.verdict == game::Verdict::Winnable) run.longerWinnable.push_back(deal);
      if (analysis.verdict == game::Verdict::Unwinnable) run.longerUnwinnable.push_back(deal);
    }
    if (analysis.verdict == game::Verdict::Unwinnable) run.unwinnable.push_back(deal);
    if (analysis.verdict == game::Verdict::Unknown) run.unknown.push_back(deal);
  }
  run.seconds = Seconds(Clock::now() - start).count();
  return run;
}

std::string List(const std::vector<int>& deals) {
  std::string text;
  for (size_t i = 0; i < deals.size() && i < 100; ++i) text += " " + std::to_string(deals[i]);
  if (deals.size() > 100) text += " ... (" + std::to_string(deals.size()) + ")";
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
  std::printf(
      "our solver, deals %d-%d: %.2f s, longer searches included (%.2f s of it);\n"
      "  automatic search: median %.2f ms, slowest %.0f ms\n",
      first, last, ours.seconds, ours.longerSeconds, 1000 * times[times.size() / 2],
      1000 * times.back());
  std::printf("  cannot be won:%s\n  no verdict, even after the longer search:%s\n",
              List(ours.unwinnable).c_str(), List(ours.unknown).c_str());
  std::printf("  left open by the automatic search:%s\n", List(ours.open).c_str());
  std::printf("    then can be won:%s\n    then cannot be won:%s\n",
              List(ours.longerWinnable).c_str(), List(ours.longerUnwinnable).c_str());
  std::printf("  every other deal can be won (%zu)\n",
              static_cast<size_t>(last - first + 1) - ours.unwinnable.size() - ours.unknown.size());
#ifndef _WIN32
  Run debian;
  if (!DebianRun(first, last, debian)) {
    std::puts(
        "Debian's freecell-solver-range-parallel-solve did not run (package freecell-solver-bin)");
    return 0;
  }
  std::printf("Debian's freecell-solver-range-parallel-solve -l lg: %.2f s\n", debian.seconds);
  std::printf(
      "  unsolved:%s\n  intractable:%s\n  every other deal solved (%zu)\n",
      List(debian.unwinnable).c_str(), List(debian.unknown).c_str(),
      static_cast<size_t>(last - first + 1) - debian.unwinnable.size() - debian.unknown.size());
  std::printf("ratio ours / Debian's: %.2f (goal <= 1.1)\n", ours.seconds / debian.seconds);
#endif
  // The deals of 1-1,000,000 that cannot be won, as published.
  const int kUnwinnable[] = {11982, 146692, 186216, 455889, 495505, 512118, 517776, 781948};
  std::vector<int> expected;
  for (int deal : kUnwinnable) {
    if (deal >= first && deal <= last) expected.push_back(deal);
  }
  std::printf("our verdicts %s the published ones\n",
              ours.unwinnable == expected && ours.unknown.empty() ? "equal" : "differ from");
  return 0;
}
