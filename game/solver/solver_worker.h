// Solves positions on a thread of its own, so that the window never waits
// for the solver. The newest position wins: a request stops the search of an
// older one, whose answer is dropped. Idle, the thread sleeps.
#pragma once

#include <functional>

#include "base/newest_request_worker.h"
#include "game/core/board.h"
#include "game/solver/solver.h"

namespace game {

class SolverWorker {
 public:
  // `done` receives each answer with its request's number, on the worker's
  // thread (a window posts it to itself). Searches stopped for a newer
  // request or a cancel report nothing, but a search that ends just as a
  // newer request comes may still report: keep only answers to the request
  // that is current.
  using Done = std::function<void(long long request, const Analysis& analysis)>;

  // `onStart` runs first on the worker's thread (a window lowers its
  // priority there).
  explicit SolverWorker(Done done, std::function<void()> onStart = {});
  // Stops the search under way and waits for the thread to end.
  ~SolverWorker() = default;
  SolverWorker(const SolverWorker&) = delete;
  SolverWorker& operator=(const SolverWorker&) = delete;

  // Solves `position` for request number `request`, as `search` asks
  // (AnalyseFor).
  void Solve(long long request, const Board& position, Search search = Search::Automatic);
  // Stops the search under way and drops any request not yet begun.
  void Cancel();

 private:
  Done done_;
  dlm::NewestRequestWorker worker_;  // last: its thread ends before the rest goes
};

}  // namespace game
