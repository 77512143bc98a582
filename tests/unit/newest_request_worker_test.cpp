// The worker where the newest request wins: a waiting request is replaced by
// a newer one, a running one is stopped by it, Cancel drops and stops, kept
// jobs go first and are finished even when the worker goes.
#include "base/newest_request_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace dlm::test {
namespace {

using namespace std::chrono_literals;

// What the jobs did, in order, and gates that hold a job until the test
// opens them. Every wait has a deadline, so a fault fails instead of hanging.
class Log {
 public:
  void Add(const std::string& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
    changed_.notify_all();
  }
  bool WaitFor(const std::string& event) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return HasLocked(event); });
  }
  void Open(const std::string& gate) { Add("open " + gate); }
  // Holds the calling job until `gate` is opened, whatever its stop says.
  void Hold(const std::string& gate) { EXPECT_TRUE(WaitFor("open " + gate)) << gate; }
  std::vector<std::string> Jobs() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> jobs;
    for (const std::string& event : events_) {
      if (event.rfind("open ", 0) != 0 && event.rfind("started ", 0) != 0) jobs.push_back(event);
    }
    return jobs;
  }

 private:
  bool HasLocked(const std::string& event) const {
    for (const std::string& e : events_) {
      if (e == event) return true;
    }
    return false;
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// A request that logs its name once it has run, and whether it was told to stop.
NewestRequestWorker::Job Logged(Log& log, const std::string& name) {
  return [&log, name](std::stop_token stop) {
    log.Add(name + (stop.stop_requested() ? " stopped" : ""));
  };
}

// A request that holds until `gate` opens, then logs as Logged does.
NewestRequestWorker::Job Held(Log& log, const std::string& name) {
  return [&log, name](std::stop_token stop) {
    log.Add("started " + name);
    log.Hold(name);
    log.Add(name + (stop.stop_requested() ? " stopped" : ""));
  };
}

// A request that runs until it is stopped (or, a fault, for 10 s).
NewestRequestWorker::Job UntilStopped(Log& log, const std::string& name) {
  return [&log, name](std::stop_token stop) {
    log.Add("started " + name);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    log.Add(name + (stop.stop_requested() ? " stopped" : " never stopped"));
  };
}

// A request that logs its name once it has run, and "<name> released" once
// the worker has let go of it (its last copy gone), run or dropped.
NewestRequestWorker::Job Tracked(Log& log, const std::string& name) {
  struct Releases {
    Releases(Log& log, std::string name) : log(log), name(std::move(name)) {}
    ~Releases() { log.Add(name + " released"); }
    Log& log;
    std::string name;
  };
  auto releases = std::make_shared<Releases>(log, name);
  return [&log, name, releases](std::stop_token) { log.Add(name); };
}

NewestRequestWorker::KeptJob Kept(Log& log, const std::string& name) {
  return [&log, name] { log.Add(name); };
}

using Jobs = std::vector<std::string>;

TEST(NewestRequestWorker, OnlyTheNewestWaitingRequestRuns) {
  Log log;
  NewestRequestWorker worker;
  worker.Request(Held(log, "a"));
  ASSERT_TRUE(log.WaitFor("started a"));
  worker.Request(Logged(log, "b"));
  worker.Request(Logged(log, "c"));
  worker.Request(Logged(log, "d"));
  log.Open("a");
  ASSERT_TRUE(log.WaitFor("d"));
  // "a" was told to stop by "b", and "b" and "c" were replaced before they began.
  EXPECT_EQ(log.Jobs(), (Jobs{"a stopped", "d"}));
}

TEST(NewestRequestWorker, ARunningRequestStopsForANewerOne) {
  Log log;
  NewestRequestWorker worker;
  worker.Request(UntilStopped(log, "slow"));
  ASSERT_TRUE(log.WaitFor("started slow"));
  worker.Request(Logged(log, "next"));
  ASSERT_TRUE(log.WaitFor("next"));
  EXPECT_EQ(log.Jobs(), (Jobs{"slow stopped", "next"}));
}

TEST(NewestRequestWorker, CancelStopsTheRunningRequestAndDropsTheWaitingOne) {
  Log log;
  NewestRequestWorker worker;
  worker.Request(UntilStopped(log, "running"));
  ASSERT_TRUE(log.WaitFor("started running"));
  worker.Cancel();
  ASSERT_TRUE(log.WaitFor("running stopped"));

  worker.Request(Held(log, "held"));
  ASSERT_TRUE(log.WaitFor("started held"));
  worker.Request(Tracked(log, "dropped"));
  worker.Cancel();
  EXPECT_TRUE(log.WaitFor("dropped released"));
  log.Open("held");
  // Requests after a cancel run as usual.
  worker.Request(Logged(log, "after"));
  ASSERT_TRUE(log.WaitFor("after"));
  EXPECT_EQ(log.Jobs(), (Jobs{"running stopped", "dropped released", "held stopped", "after"}));
}

TEST(NewestRequestWorker, KeptJobsRunInTurnBeforeAnyRequestAndAreNeverStopped) {
  Log log;
  NewestRequestWorker worker;
  worker.Request(Held(log, "first"));
  ASSERT_TRUE(log.WaitFor("started first"));
  worker.Request(Logged(log, "request"));
  worker.Keep(Kept(log, "kept 1"));
  worker.Keep(Kept(log, "kept 2"));
  log.Open("first");
  ASSERT_TRUE(log.WaitFor("request"));
  // A kept job is not a request: "request" itself was not stopped by them.
  EXPECT_EQ(log.Jobs(), (Jobs{"first stopped", "kept 1", "kept 2", "request"}));
}

TEST(NewestRequestWorker, GoingDuringARequestStopsItFinishesKeptJobsThenEnds) {
  Log log;
  std::thread::id startThread;
  std::thread::id endThread;
  {
    NewestRequestWorker worker([&] { startThread = std::this_thread::get_id(); },
                               [&] {
                                 endThread = std::this_thread::get_id();
                                 log.Add("end");
                               });
    worker.Request(UntilStopped(log, "running"));
    ASSERT_TRUE(log.WaitFor("started running"));
    worker.Keep(Kept(log, "kept"));
  }
  EXPECT_EQ(log.Jobs(), (Jobs{"running stopped", "kept", "end"}));
  EXPECT_EQ(startThread, endThread);
  EXPECT_NE(endThread, std::this_thread::get_id());
}

TEST(NewestRequestWorker, GoingDropsTheWaitingRequestAndReleasesWhatItHolds) {
  Log log;
  auto worker = std::make_unique<NewestRequestWorker>();
  worker->Request(Held(log, "held"));
  ASSERT_TRUE(log.WaitFor("started held"));
  worker->Request(Tracked(log, "waiting"));
  worker->Keep(Kept(log, "kept"));
  // The destructor drops the waiting request at once, then waits for "held".
  std::thread going([&] {
    worker.reset();
    log.Add("gone");
  });
  EXPECT_TRUE(log.WaitFor("waiting released"));
  log.Open("held");
  going.join();
  EXPECT_EQ(log.Jobs(), (Jobs{"waiting released", "held stopped", "kept", "gone"}));
}

TEST(NewestRequestWorker, AnIdleWorkerEndsAtOnceAndRunsTheStartBeforeAnyJob) {
  Log log;
  {
    NewestRequestWorker worker([&] { log.Add("start"); });
    worker.Request(Logged(log, "job"));
    ASSERT_TRUE(log.WaitFor("job"));
  }
  EXPECT_EQ(log.Jobs(), (Jobs{"start", "job"}));
  const auto begun = std::chrono::steady_clock::now();
  { NewestRequestWorker idle; }
  EXPECT_LT(std::chrono::steady_clock::now() - begun, 1s);
}

}  // namespace
}  // namespace dlm::test
