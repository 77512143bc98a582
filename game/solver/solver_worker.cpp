#include "game/solver/solver_worker.h"

#include <utility>

namespace game {

SolverWorker::SolverWorker(Done done, std::function<void()> onStart)
    : done_(std::move(done)), thread_([this, onStart = std::move(onStart)] {
        if (onStart) onStart();
        Run();
      }) {}

SolverWorker::~SolverWorker() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  Cancel();
  wake_.notify_all();
  thread_.join();
}

void SolverWorker::Solve(long long request, const Board& position, Search search) {
  {
    std::lock_guard lock(mutex_);
    pending_ = Job{request, position, search};
    ++generation_;
    current_.request_stop();
  }
  wake_.notify_one();
}

void SolverWorker::Cancel() {
  std::lock_guard lock(mutex_);
  pending_.reset();
  ++generation_;
  current_.request_stop();
}

void SolverWorker::Run() {
  for (;;) {
    std::optional<Job> job;
    std::stop_token searchStop;
    long long generation = 0;
    {
      std::unique_lock lock(mutex_);
      // A plain flag under the mutex: the ending is seen whenever the thread
      // wakes, however the wake-up and the wait interleave.
      wake_.wait(lock, [this] { return ending_ || pending_.has_value(); });
      if (ending_) break;
      job = std::move(pending_);
      pending_.reset();
      current_ = std::stop_source();
      searchStop = current_.get_token();
      generation = generation_;
    }
    const Analysis analysis = AnalyseFor(job->search, job->position, searchStop);
    {
      std::lock_guard lock(mutex_);
      // A newer request or a cancel came while it ran: its answer is stale.
      if (analysis.stopped || generation != generation_) continue;
    }
    done_(job->request, analysis);
  }
  ReleaseThreadSolvers();
}

}  // namespace game
