// Checking typed passwords and making digests away from the window's thread:
// a digest takes a noticeable fraction of a second on purpose, and typing
// must never wait for one.
//
// PasswordChecker is what the Player Selection rules ask; PasswordWorker
// answers it on one std::jthread. Answers are collected for the window's
// thread, which `wake` (called on the worker thread) tells to take them.
// Texts are the UTF-8 form of what was typed, held as SecretText so that
// every copy is wiped when it is released.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/secret_text.h"

namespace dlm {

class PasswordChecker {
 public:
  virtual ~PasswordChecker() = default;

  // Starts checking whether `typed` is the password `stored` holds; returns
  // the check's ticket. Only the newest text matters: a check not started
  // yet when a newer one comes is dropped, and one under way stops, both
  // without an answer.
  virtual uint64_t Check(const SecretText& typed, const std::string& stored) = 0;
  // The answer of check `ticket`, waiting for it when it is still under way.
  virtual bool WaitForCheck(uint64_t ticket) = 0;
  // Starts making the stored form of `password`; returns the job's ticket.
  virtual uint64_t MakeDigest(const SecretText& password) = 0;
  // The digest of job `ticket`, waiting for it; nullopt when it failed.
  virtual std::optional<std::string> WaitForDigest(uint64_t ticket) = 0;
};

// One answer, as the window's thread takes it.
struct PasswordAnswer {
  uint64_t ticket = 0;
  bool isDigest = false;
  bool matches = false;               // a check's answer
  std::optional<std::string> digest;  // a digest job's answer
};

class PasswordWorker : public PasswordChecker {
 public:
  // Asks `stop` now and then, and gives up with nullopt when it says so.
  using Matcher = std::function<std::optional<bool>(
      std::string_view typed, const std::string& stored, const std::function<bool()>& stop)>;
  // Throws on failure; the worker answers nullopt then.
  using Digester = std::function<std::string(std::string_view password)>;

  // `whileWaiting`, when given, runs on the waiting thread every few
  // milliseconds while WaitForCheck or WaitForDigest waits (the window
  // repaints there), with nothing locked.
  PasswordWorker(Matcher matches, Digester digest, std::function<void()> wake,
                 std::function<void()> whileWaiting = {});
  // Drops the checks not started and finishes the digests under way.
  ~PasswordWorker() override;

  uint64_t Check(const SecretText& typed, const std::string& stored) override;
  bool WaitForCheck(uint64_t ticket) override;
  uint64_t MakeDigest(const SecretText& password) override;
  std::optional<std::string> WaitForDigest(uint64_t ticket) override;

  // The answers not taken yet, oldest first; each is taken once.
  std::vector<PasswordAnswer> TakeAnswers();

 private:
  struct Job {
    uint64_t ticket = 0;
    bool isDigest = false;
    SecretText typed;
    std::string stored;
  };
  void Run(std::stop_token stop);
  PasswordAnswer Take(uint64_t ticket, std::unique_lock<std::mutex>& lock);

  Matcher matches_;
  Digester digest_;
  std::function<void()> wake_;
  std::function<void()> whileWaiting_;
  std::mutex mutex_;
  // A plain condition variable and a flag under the mutex: a wait on the
  // thread's stop token (condition_variable_any) now and then never woke
  // when the worker was destroyed, under Wine with mingw's library.
  std::condition_variable changed_;
  bool ending_ = false;
  std::optional<Job> check_;  // the newest check, not started yet
  std::deque<Job> digests_;   // digest jobs, never dropped
  std::map<uint64_t, PasswordAnswer> answers_;
  uint64_t nextTicket_ = 1;
  std::jthread thread_;  // last: started once everything it uses exists
};

}  // namespace dlm
