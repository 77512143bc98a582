#include "windows/players/password_checker.h"

#include <chrono>
#include <stop_token>
#include <utility>

namespace dlm {

PasswordWorker::PasswordWorker(Matcher matches, Digester digest, std::function<void()> wake,
                               std::function<void()> whileWaiting)
    : matches_(std::move(matches)),
      digest_(std::move(digest)),
      wake_(std::move(wake)),
      whileWaiting_(std::move(whileWaiting)) {}

uint64_t PasswordWorker::Check(const SecretText& typed, const std::string& stored) {
  // Tickets are handed out in the order the worker gets the jobs.
  std::lock_guard lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  // A newer text makes this check pointless: the newer one starts at once,
  // and a stopped check never answers.
  worker_.Request([this, ticket, typed, stored](std::stop_token stop) {
    const std::optional<bool> matches =
        matches_(typed.View(), stored, [&stop] { return stop.stop_requested(); });
    if (matches) Answer({ticket, false, *matches, std::nullopt});
  });
  return ticket;
}

uint64_t PasswordWorker::MakeDigest(const SecretText& password) {
  std::lock_guard lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  // A confirmed password is never lost: digests are finished even when the
  // worker goes.
  worker_.Keep([this, ticket, password] {
    PasswordAnswer answer{ticket, true, false, std::nullopt};
    try {
      answer.digest = digest_(password.View());
    } catch (...) {
      answer.digest.reset();
    }
    Answer(std::move(answer));
  });
  return ticket;
}

void PasswordWorker::Answer(PasswordAnswer answer) {
  {
    std::lock_guard lock(mutex_);
    answers_[answer.ticket] = std::move(answer);
  }
  changed_.notify_all();
  if (wake_) wake_();
}

PasswordAnswer PasswordWorker::Take(uint64_t ticket, std::unique_lock<std::mutex>& lock) {
  // A dropped check never answers, but only the newest is ever waited for.
  const auto answered = [&] { return answers_.contains(ticket); };
  if (whileWaiting_) {
    while (!changed_.wait_for(lock, std::chrono::milliseconds(10), answered)) {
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
  for (auto& [ticket, answer] : answers_) taken.push_back(std::move(answer));
  answers_.clear();
  return taken;
}

}  // namespace dlm
