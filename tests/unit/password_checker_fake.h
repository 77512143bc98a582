// A password checker without threads or digests: the digest of "x" is
// "digest:x", and the answers wait until the test hands them to the rules,
// as the window does when the worker wakes it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "windows/players/password_checker.h"
#include "windows/players/player_selection.h"

namespace dlm::test {

class FakePasswordChecker : public PasswordChecker {
 public:
  struct Job {
    uint64_t ticket = 0;
    bool isDigest = false;
    std::string typed;
    std::string stored;
  };

  static std::string DigestOf(const std::string& password) { return "digest:" + password; }

  uint64_t Check(const SecretText& secret, const std::string& stored) override {
    const std::string typed(secret.View());
    checked.push_back(typed);
    jobs.push_back({next, false, typed, stored});
    return next++;
  }
  bool WaitForCheck(uint64_t ticket) override {
    waits.push_back(ticket);
    const Job job = Take(ticket);
    return job.stored == DigestOf(job.typed);
  }
  uint64_t MakeDigest(const SecretText& secret) override {
    const std::string password(secret.View());
    digested.push_back(password);
    jobs.push_back({next, true, password, {}});
    return next++;
  }
  std::optional<std::string> WaitForDigest(uint64_t ticket) override {
    waits.push_back(ticket);
    return Answer(Take(ticket));
  }

  // Hands every answer not taken yet to the rules, oldest first.
  void AnswerAll(PlayerSelection& rules) {
    std::vector<Job> pending;
    pending.swap(jobs);
    for (const Job& job : pending) Deliver(rules, job);
  }
  // Hands the answer of one job to the rules.
  void AnswerOne(PlayerSelection& rules, uint64_t ticket) { Deliver(rules, Take(ticket)); }
  uint64_t NewestTicket() const { return next - 1; }

  std::vector<Job> jobs;             // not answered yet
  std::vector<std::string> checked;  // every text asked about, in order
  std::vector<std::string> digested;
  std::vector<uint64_t> waits;
  bool digestsFail = false;

 private:
  Job Take(uint64_t ticket) {
    for (auto it = jobs.begin(); it != jobs.end(); ++it) {
      if (it->ticket == ticket) {
        Job job = *it;
        jobs.erase(it);
        return job;
      }
    }
    ADD_FAILURE() << "no job " << ticket << " is waiting for its answer";
    return {};
  }
  std::optional<std::string> Answer(const Job& job) const {
    if (digestsFail) return std::nullopt;
    return DigestOf(job.typed);
  }
  void Deliver(PlayerSelection& rules, const Job& job) {
    if (job.isDigest) {
      rules.DigestMade(job.ticket, Answer(job));
    } else {
      rules.PasswordChecked(job.ticket, job.stored == DigestOf(job.typed));
    }
  }

  uint64_t next = 1;
};

}  // namespace dlm::test
