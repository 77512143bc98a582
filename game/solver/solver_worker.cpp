#include "game/solver/solver_worker.h"

#include <stop_token>
#include <utility>

namespace game {

// The solvers are the thread's own: they are freed on it as it ends.
SolverWorker::SolverWorker(Done done, std::function<void()> onStart)
    : done_(std::move(done)), worker_(std::move(onStart), [] { ReleaseThreadSolvers(); }) {}

void SolverWorker::Solve(long long request, const Board& position, Search search) {
  worker_.Request([this, request, position, search](std::stop_token stop) {
    const Analysis analysis = AnalyseFor(search, position, stop);
    // A newer request or a cancel came while it ran: its answer is stale.
    if (analysis.stopped || stop.stop_requested()) return;
    done_(request, analysis);
  });
}

void SolverWorker::Cancel() { worker_.Cancel(); }

}  // namespace game
