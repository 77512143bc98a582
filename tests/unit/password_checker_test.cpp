// The worker thread that checks passwords and makes digests: answers reach
// the window's thread only when it takes them, the newest check wins, and a
// digest is never dropped.
#include "windows/players/password_checker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dlm::test {
namespace {

using namespace std::chrono_literals;

// A matcher that holds each check until the test lets it go, and a wake-up
// that counts; "digest:x" is the stored form of "x".
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  // Passes given out so far, not checks finished: check number n, counted from 0, may go on once
  // this exceeds n.
  int released = 0;
  int wakes = 0;
  std::vector<std::string> checked;

  // Runs on the worker's thread. The wait gives up the mutex while it blocks, so the test can
  // still call Release, WaitUntil and Wake during a held check.
  bool Match(std::string_view typed, const std::string& stored) {
    std::unique_lock lock(mutex);
    checked.emplace_back(typed);
    // The first check gets 0 and needs released to be 1, the second gets 1 and needs 2. A pass may
    // be given before its check starts.
    const int mine = started++;
    changed.notify_all();
    changed.wait(lock, [&] { return released > mine; });
    return stored == "digest:" + std::string(typed);
  }
  void Release(int count) {
    std::lock_guard lock(mutex);
    released += count;
    changed.notify_all();
  }
  // The condition runs with the mutex held, so it may read the fields but must not call the gate's
  // own methods, which lock it again. False after ten seconds turns a hang into a failed test.
  bool WaitUntil(const std::function<bool()>& condition) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 10s, condition);
  }
  void Wake() {
    std::lock_guard lock(mutex);
    ++wakes;
    changed.notify_all();
  }
};

// The worker's callbacks keep a reference to the gate, so each test declares the gate first and it
// is destroyed last. The stop callback is ignored here: a held check runs to its end even when a
// newer one is asked for.
PasswordWorker MakeWorker(Gate& gate) {
  return PasswordWorker(
      [&gate](std::string_view typed, const std::string& stored, const std::function<bool()>&) {
        return std::optional<bool>(gate.Match(typed, stored));
      },
      [](std::string_view password) {
        // Stands for a digest that cannot be made; the waiting caller gets nullopt.
        if (password == "fail") throw std::runtime_error("no randomness");
        return "digest:" + std::string(password);
      },
      [&gate] { gate.Wake(); });
}

TEST(PasswordWorker, OnlyTheNewestWaitingCheckIsMade) {
  Gate gate;
  PasswordWorker worker(MakeWorker(gate));
  const uint64_t first = worker.Check(SecretText("a"), "digest:ab");
  // Without this wait "a" might still be queued when "ab" arrives and be replaced itself.
  ASSERT_TRUE(gate.WaitUntil([&] { return gate.started == 1; }));
  worker.Check(SecretText("ab"), "digest:ab");  // waiting behind "a", then replaced
  const uint64_t newest = worker.Check(SecretText("abc"), "digest:ab");
  // One pass for "a" and one for "abc"; "ab" never reaches the matcher and needs none.
  gate.Release(2);
  ASSERT_TRUE(gate.WaitUntil([&] { return gate.wakes == 2; }));

  const std::vector<PasswordAnswer> answers = worker.TakeAnswers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].ticket, first);
  EXPECT_EQ(answers[1].ticket, newest);
  EXPECT_FALSE(answers[1].matches);
  EXPECT_EQ(gate.checked, (std::vector<std::string>{"a", "abc"}));
  EXPECT_TRUE(worker.TakeAnswers().empty());  // each answer is taken once
}

TEST(PasswordWorker, ACheckUnderWayStopsForANewerOne) {
  Gate gate;
  PasswordWorker worker(
      [&gate](std::string_view typed, const std::string& stored,
              const std::function<bool()>& stop) -> std::optional<bool> {
        {
          // The lock ends with this block, before the loop below, because the test needs the mutex
          // to see that the check has started.
          std::lock_guard lock(gate.mutex);
          gate.checked.emplace_back(typed);
          ++gate.started;
          gate.changed.notify_all();
        }
        // This check ends only when the worker asks it to stop, so the test cannot finish unless
        // the newer check triggers that.
        if (typed == "slow") {
          while (!stop()) std::this_thread::yield();
          return std::nullopt;
        }
        return stored == "digest:" + std::string(typed);
      },
      [](std::string_view password) { return "digest:" + std::string(password); },
      [&gate] { gate.Wake(); });
  worker.Check(SecretText("slow"), "digest:pw");
  ASSERT_TRUE(gate.WaitUntil([&] { return gate.started == 1; }));
  const uint64_t newest = worker.Check(SecretText("pw"), "digest:pw");

  EXPECT_TRUE(worker.WaitForCheck(newest));
  EXPECT_EQ(gate.checked, (std::vector<std::string>{"slow", "pw"}));
  EXPECT_TRUE(worker.TakeAnswers().empty());  // the stopped check never answers
}

TEST(PasswordWorker, WaitingForACheckGivesItsAnswerOnce) {
  struct Case {
    const char* typed;
    bool matches;
  };
  for (const Case& c : {Case{"pw", true}, Case{"pW", false}}) {
    SCOPED_TRACE(c.typed);
    Gate gate;
    // Given ahead of time, so the only check finds released at 1 and does not block.
    gate.Release(1);
    PasswordWorker worker(MakeWorker(gate));
    const uint64_t ticket = worker.Check(SecretText(c.typed), "digest:pw");
    EXPECT_EQ(worker.WaitForCheck(ticket), c.matches);
    EXPECT_TRUE(worker.TakeAnswers().empty());
  }
}

TEST(PasswordWorker, DigestsAreMadeInTurnAndAFailureAnswersNone) {
  Gate gate;
  PasswordWorker worker(MakeWorker(gate));
  const uint64_t made = worker.MakeDigest(SecretText("secret"));
  const uint64_t failed = worker.MakeDigest(SecretText("fail"));
  // Asked for in reverse order: the first digest's answer has to be kept while the second is
  // waited for.
  EXPECT_EQ(worker.WaitForDigest(failed), std::nullopt);
  EXPECT_EQ(worker.WaitForDigest(made), "digest:secret");
}

TEST(PasswordWorker, AWaitingDigestIsFinishedWhenTheWorkerGoes) {
  Gate gate;
  std::vector<std::string> digested;
  {
    PasswordWorker worker(
        [&gate](std::string_view typed, const std::string& stored, const std::function<bool()>&) {
          return std::optional<bool>(gate.Match(typed, stored));
        },
        [&digested](std::string_view password) {
          digested.emplace_back(password);
          return "digest:" + std::string(password);
        },
        {});
    // Keeps the worker busy, so the digest asked for next is still queued behind it.
    worker.Check(SecretText("held"), "digest:x");
    ASSERT_TRUE(gate.WaitUntil([&] { return gate.started == 1; }));
    worker.MakeDigest(SecretText("kept"));
    // Must come before the scope ends, or the held check would never return while the worker is
    // being destroyed.
    gate.Release(1);
  }
  EXPECT_EQ(digested, (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace dlm::test
