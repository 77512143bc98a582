// A record of how live a drive search kept its window, for tests and the
// benchmark: when the search entered each directory, when the path label was
// repainted and with what, and when it yielded to the event loop.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace dlm {

class SearchTrace {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  void Started(TimePoint t) { start_ = t; }
  // The search began to work in `directory` (each directory once).
  void Entered(const std::string& directory, TimePoint t) {
    index_.emplace(directory, entered_.size());
    entered_.push_back(t);
  }
  void Displayed(const std::string& path, TimePoint t) { displays_.push_back({path, t}); }
  void Yielded(TimePoint t) { yields_.push_back(t); }
  void Finished(TimePoint t) { end_ = t; }

  std::size_t DirectoriesEntered() const { return entered_.size(); }
  std::size_t Displays() const { return displays_.size(); }
  std::size_t Yields() const { return yields_.size(); }

  // The longest time that the label showed a directory the search had
  // already left: from entering a directory until the label showed it or a
  // directory entered after it (until the end when it never did).
  Duration MaxLabelStaleness() const {
    Duration worst{0};
    std::size_t current = 0;  // directories before this one have been shown
    auto age = [&](std::size_t upTo, TimePoint shown) {
      for (; current < upTo && current < entered_.size(); ++current) {
        worst = std::max(worst, shown - entered_[current]);
      }
    };
    for (const auto& display : displays_) {
      const auto it = index_.find(display.path);
      if (it != index_.end()) age(it->second + 1, display.at);
    }
    age(entered_.size(), end_);
    return worst;
  }

  // The longest time without a yield, from the start to the end.
  Duration MaxYieldGap() const {
    Duration worst{0};
    TimePoint last = start_;
    for (TimePoint t : yields_) {
      worst = std::max(worst, t - last);
      last = t;
    }
    return std::max(worst, end_ - last);
  }

 private:
  struct Display {
    std::string path;
    TimePoint at;
  };
  TimePoint start_{};
  TimePoint end_{};
  std::vector<TimePoint> entered_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<Display> displays_;
  std::vector<TimePoint> yields_;
};

}  // namespace dlm
