// One thread for work where only the newest request is worth doing (the
// password typed so far, the position on the board): a request replaces the
// one still waiting and stops the one under way. Jobs that must never be lost
// (the digest of a confirmed password) queue apart: they go before any
// request, are never stopped, and are finished even when the worker goes.
// Idle, the thread sleeps. Portable.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace dlm {

class NewestRequestWorker {
 public:
  // Runs on the worker's thread. `stop` is asked for once a newer request, a
  // Cancel or the worker's end makes the job's result pointless; a job that
  // is stopped should end soon and report nothing. Jobs must not throw.
  using Job = std::function<void(std::stop_token stop)>;
  using KeptJob = std::function<void()>;

  // `onStart` runs on the worker's thread before any job, `onEnd` after the
  // last (a thread's priority, its thread-local state).
  explicit NewestRequestWorker(std::function<void()> onStart = {},
                               std::function<void()> onEnd = {});
  // Stops the request under way, drops the one waiting, finishes every kept
  // job, then waits for the thread to end.
  ~NewestRequestWorker();
  NewestRequestWorker(const NewestRequestWorker&) = delete;
  NewestRequestWorker& operator=(const NewestRequestWorker&) = delete;

  // Replaces the request not begun yet, if any, and stops the one under way.
  void Request(Job job);
  // Queues `job` behind the kept jobs already queued.
  void Keep(KeptJob job);
  // Stops the request under way and drops the one not begun yet.
  void Cancel();

 private:
  void Run();
  void StopRequestsLocked();

  std::function<void()> onStart_;
  std::function<void()> onEnd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;  // the newest request, not begun yet
  std::deque<KeptJob> kept_;
  std::stop_source running_{std::nostopstate};  // the request under way
  bool ending_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace dlm
