/*
 * Runs password checks and digest jobs on one worker thread, fed by a single check slot and a
 * digest queue. Each request returns a ticket; the worker runs the job unlocked and files the
 * answer under that ticket, where a waiting call or TakeAnswers picks it up. One mutex guards the
 * shared state, and one condition variable announces both new jobs and new answers, hence
 * notify_all throughout.
 */
#include "windows/players/password_checker.h"

#include <chrono>
#include <utility>

namespace dlm {

PasswordWorker::PasswordWorker(Matcher matches, Digester digest, std::function<void()> wake,
                               std::function<void()> whileWaiting)
    : matches_(std::move(matches)),
      digest_(std::move(digest)),
      wake_(std::move(wake)),
      whileWaiting_(std::move(whileWaiting)),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

PasswordWorker::~PasswordWorker() {
  {
    std::lock_guard lock(mutex_);
    check_.reset();
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    ending_ = true;
  }
  // Makes a check under way give up at its next look; the join still waits for every queued
  // digest.
  thread_.request_stop();
  changed_.notify_all();
  thread_.join();
}

uint64_t PasswordWorker::Check(const SecretText& typed, const std::string& stored) {
  std::lock_guard lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  // Overwriting the slot drops a check not yet started, and a filled slot also tells a running
  // check to stop.
  check_ = Job{ticket, false, typed, stored};
  changed_.notify_all();
  return ticket;
}

uint64_t PasswordWorker::MakeDigest(const SecretText& password) {
  std::lock_guard lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  digests_.push_back(Job{ticket, true, password, {}});
  changed_.notify_all();
  return ticket;
}

// Expects the mutex held through `lock`. A ticket whose answer was already taken must not be
// waited for, as nothing files it again.
PasswordAnswer PasswordWorker::Take(uint64_t ticket, std::unique_lock<std::mutex>& lock) {
  // A dropped check never answers, but only the newest is ever waited for.
  const auto answered = [&] { return answers_.contains(ticket); };
  if (whileWaiting_) {
    while (!changed_.wait_for(lock, std::chrono::milliseconds(10), answered)) {
      // Unlocked so that the worker can file its answer while the callback runs.
      lock.unlock();
      whileWaiting_();
      lock.lock();
    }
  } else {
    changed_.wait(lock, answered);
  }
  PasswordAnswer answer = std::move(answers_.at(ticket));
  answers_.erase(ticket);
  return answer;
}

bool PasswordWorker::WaitForCheck(uint64_t ticket) {
  std::unique_lock lock(mutex_);
  return Take(ticket, lock).matches;
}

std::optional<std::string> PasswordWorker::WaitForDigest(uint64_t ticket) {
  std::unique_lock lock(mutex_);
  return Take(ticket, lock).digest;
}

std::vector<PasswordAnswer> PasswordWorker::TakeAnswers() {
  std::lock_guard lock(mutex_);
  std::vector<PasswordAnswer> taken;
  // The map is ordered by ticket, so answers come in the order of the requests, not of completion.
  for (auto& [ticket, answer] : answers_) taken.push_back(std::move(answer));
  answers_.clear();
  return taken;
}

void PasswordWorker::Run(std::stop_token stop) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return ending_ || check_ || !digests_.empty(); });
      // A confirmed password is never lost: digests are finished even when
      // stopping.
      if (!digests_.empty()) {
        job = std::move(digests_.front());
        digests_.pop_front();
      } else if (check_ && !ending_) {
        job = std::move(*check_);
        // Moving from the optional leaves it engaged; without the reset this check would see
        // itself as a newer one and stop.
        check_.reset();
      } else {
        // Reached only when ending with no digest left.
        return;
      }
    }
    PasswordAnswer answer{job.ticket, job.isDigest, false, std::nullopt};
    bool answered = true;
    if (job.isDigest) {
      try {
        answer.digest = digest_(job.typed.View());
      } catch (...) {
        answer.digest.reset();
      }
    } else {
      // A newer text makes this check pointless: the newer one starts at once.
      const std::optional<bool> matches = matches_(job.typed.View(), job.stored, [&] {
        // The mutex is free here, since the job was taken in a scope that has closed.
        std::lock_guard lock(mutex_);
        return check_.has_value() || stop.stop_requested();
      });
      answered = matches.has_value();
      answer.matches = matches.value_or(false);
    }
    job.typed.Clear();
    // A check that gave up files nothing and wakes nobody.
    if (!answered) continue;
    {
      std::lock_guard lock(mutex_);
      answers_[answer.ticket] = std::move(answer);
    }
    changed_.notify_all();
    // Called after the answer is filed and with the mutex released, so the callback may itself
    // take answers.
    if (wake_) wake_();
  }
}

}  // namespace dlm
