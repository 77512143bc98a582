// A Searching window for unit tests: records what it was asked to show, and
// writes "View.Show", "View.Path <path>" and "View.Close" into the fake
// desktop's journal so tests can check the order of events.
#pragma once

#include <string>
#include <vector>

#include "desk_fake.h"
#include "freecell/search_view.h"

namespace dlm::test {

class FakeSearchView : public SearchView {
 public:
  explicit FakeSearchView(FakeDesk& desk) : desk_(desk) {}

  void Show() override {
    ++shows;
    open = true;
    desk_.journal.push_back("View.Show");
  }
  void DisplayCurrentPath(const std::string& path) override {
    paths.push_back(path);
    desk_.journal.push_back("View.Path " + path);
  }
  void Close() override {
    ++closes;
    open = false;
    desk_.journal.push_back("View.Close");
  }

  int shows = 0;
  int closes = 0;
  bool open = false;
  std::vector<std::string> paths;

 private:
  FakeDesk& desk_;
};

}  // namespace dlm::test
