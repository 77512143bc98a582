// How long saving the data file and checking a password take: medians of
// repeated runs, printed. Saves go to the real disk in a scratch directory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/data_codec.h"
#include "data/data_file.h"
#include "data/password_digest.h"
#include "desk/desk_services.h"
#include "desk/file_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Saving asks the desktop only for a message box on failure, and for the
// working directory to name the file in it.
class QuietDesk : public dlm::DeskServices {
 public:
  int failures = 0;
  dlm::MessageResult ShowMessage(const std::string& text, dlm::MessageStyle,
                                 const std::string&) override {
    ++failures;
    std::fprintf(stderr, "message: %s\n", text.c_str());
    return dlm::MessageResult::Ok;
  }
  std::string CurrentDirectory() override { return std::filesystem::current_path().string(); }
  bool ActivateWindow(const std::string&) override { return false; }
  dlm::WindowResponse ProbeWindow(const std::string&) override { return dlm::WindowResponse::None; }
  bool ActivateDialog(const std::string&) override { return false; }
  bool ActivatedWindowMinimized() override { return false; }
  bool CloseOtherDialogs() override { return false; }
  bool SendKeystrokes(const std::string&) override { return false; }
  bool StartProgram(const std::string&) override { return false; }
  bool WaitForWindow(const std::string&, int) override { return false; }
  bool WaitForTitle(const std::string&, int) override { return false; }
  std::string ListDirectory(const std::string&, dlm::ListMask) override { return {}; }
  std::string NextEntry() override { return {}; }
  std::optional<dlm::FileAttributes> ReadAttributes(const std::string&) override {
    return std::nullopt;
  }
  bool SelectDrive(char) override { return false; }
  void ChangeDirectory(const std::string&) override {}
  std::string AskText(const std::string&, const std::string&, const std::string&, int) override {
    return {};
  }
  dlm::ScreenTwips ScreenSize() override { return {}; }
  void YieldEvents() override {}
  void Beep() override {}
};

dlm::AppData Players(int players, int skips) {
  dlm::AppData data;
  data.Header.PlayerCount = static_cast<int16_t>(players);
  for (int p = 1; p <= players; ++p) {
    dlm::PlayerRecord player;
    player.Name = p == 1 ? dlm::kAnonymous : "Player " + std::to_string(p);
    player.Skips.clear();
    for (int s = 1; s <= std::max(skips, 1); ++s) {
      player.Skips.push_back(static_cast<int16_t>(s <= skips ? s : 0));
    }
    data.SkipCounts.push_back(static_cast<int16_t>(skips));
    data.Players.push_back(player);
  }
  data.PlayerCount = data.Header.PlayerCount;
  data.CurrentPlayer = 1;
  return data;
}

// Median time of `runs` calls, in milliseconds.
double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void BenchSave(const char* label, dlm::AppData data, int runs) {
  QuietDesk desk;
  dlm::DiskFileStore files;
  dlm::DataFile dataFile(data, files, desk);
  const size_t bytes = dlm::EncodeData(data).size();
  const double save = MedianMs(runs, [&] {
    ++data.Players[0].CurrentGame;  // a change, as every save follows one
    dataFile.SaveData();
  });
  const double load = MedianMs(runs, [&] { dataFile.LoadData(); });
  std::printf("SaveData, %-34s %8zu bytes: median %8.3f ms (LoadData %.3f ms) over %d runs%s\n",
              label, bytes, save, load, runs, desk.failures ? "  [saves failed]" : "");
}

}  // namespace

int main() {
  const auto previous = std::filesystem::current_path();
  std::random_device random;
  const auto scratch =
      std::filesystem::temp_directory_path() / ("dlm-bench-" + std::to_string(random()));
  std::filesystem::create_directory(scratch);
  std::filesystem::current_path(scratch);

  BenchSave("1 player, 32000 skipped deals:", Players(1, 32000), 51);
  BenchSave("100 players, 100 skipped deals each:", Players(100, 100), 51);
  BenchSave("first-start data:", Players(1, 0), 51);

  const std::string stored = dlm::MakePasswordDigest("correct horse");
  bool matched = true;
  const double check =
      MedianMs(5, [&] { matched = dlm::PasswordMatches("correct horse", stored) && matched; });
  const double miss =
      MedianMs(5, [&] { matched = !dlm::PasswordMatches("wrong horse", stored) && matched; });
  std::printf(
      "PasswordMatches (%u iterations): median %.1f ms right, %.1f ms wrong, over 5 runs%s\n",
      dlm::kPasswordIterations, check, miss, matched ? "" : "  [wrong answers]");

  std::filesystem::current_path(previous);
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return 0;
}
