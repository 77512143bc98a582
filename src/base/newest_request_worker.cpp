#include "base/newest_request_worker.h"

#include <utility>

namespace dlm {

NewestRequestWorker::NewestRequestWorker(std::function<void()> onStart, std::function<void()> onEnd)
    : onStart_(std::move(onStart)), onEnd_(std::move(onEnd)), thread_([this] { Run(); }) {}

NewestRequestWorker::~NewestRequestWorker() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    StopRequestsLocked();
  }
  changed_.notify_all();
  thread_.join();
}

void NewestRequestWorker::StopRequestsLocked() {
  waiting_.reset();
  running_.request_stop();
}

void NewestRequestWorker::Request(Job job) {
  {
    std::lock_guard lock(mutex_);
    StopRequestsLocked();
    waiting_ = std::move(job);
  }
  changed_.notify_all();
}

void NewestRequestWorker::Keep(KeptJob job) {
  {
    std::lock_guard lock(mutex_);
    kept_.push_back(std::move(job));
  }
  changed_.notify_all();
}

void NewestRequestWorker::Cancel() {
  std::lock_guard lock(mutex_);
  StopRequestsLocked();
}

void NewestRequestWorker::Run() {
  if (onStart_) onStart_();
  for (;;) {
    // Both end with this round, so what they hold (a password's copy) is
    // released before the thread sleeps again.
    KeptJob kept;
    Job request;
    std::stop_token stop;
    {
      std::unique_lock lock(mutex_);
      // A plain flag under the mutex: the ending is seen whenever the thread
      // wakes, however the wake-up and the wait interleave.
      changed_.wait(lock, [this] { return ending_ || waiting_ || !kept_.empty(); });
      if (!kept_.empty()) {
        kept = std::move(kept_.front());
        kept_.pop_front();
      } else if (waiting_ && !ending_) {
        request = std::move(*waiting_);
        waiting_.reset();
        running_ = std::stop_source();
        stop = running_.get_token();
      } else {
        break;
      }
    }
    if (kept) {
      kept();
    } else {
      request(stop);
    }
  }
  if (onEnd_) onEnd_();
}

}  // namespace dlm
