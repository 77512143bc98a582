// Kills a program in the middle of its saves, again and again: each time, the
// data file left behind reads as the older or the newer content, never a mix.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "data/data_codec.h"
#include "save_kill_contents.h"

namespace dlm {
namespace {

using Clock = std::chrono::steady_clock;

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct ViewCloser {
  void operator()(volatile LONG* view) const { UnmapViewOfFile(const_cast<LONG*>(view)); }
};

std::wstring HelperPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(std::wstring(path, length))
      .replace_filename(testing::kSaveKillHelper);
}

// Busy-waits a few hundred microseconds: a varying offset from the moment a
// save finished, so that the kills fall at every point of the next save.
void Jitter(int microseconds) {
  const auto until = Clock::now() + std::chrono::microseconds(microseconds);
  while (Clock::now() < until) {
  }
}

// How many kills: DLM_SAVE_KILL_RUNS, else a short run for every test run.
int KillRuns() {
  const char* runs = std::getenv("DLM_SAVE_KILL_RUNS");
  const int wanted = runs ? std::atoi(runs) : 0;
  return wanted > 0 ? wanted : 50;
}

TEST(SaveKill, EveryKilledSaveLeavesTheOldOrTheNewFile) {
  const int kRuns = KillRuns();
  const std::vector<uint8_t> older = EncodeData(testing::SaveKillContent(false));
  const std::vector<uint8_t> newer = EncodeData(testing::SaveKillContent(true));
  const std::wstring helper = HelperPath();
  ASSERT_TRUE(std::filesystem::exists(helper)) << "missing " << std::filesystem::path(helper);

  std::random_device random;
  const auto directory =
      std::filesystem::temp_directory_path() / ("dlm-save-kill-" + std::to_string(random()));
  std::filesystem::create_directory(directory);
  const std::string mappingName = "Local\\dlm-save-kill-" + std::to_string(GetCurrentProcessId());
  UniqueHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          2 * sizeof(LONG), mappingName.c_str()));
  ASSERT_TRUE(mapping);
  std::unique_ptr<volatile LONG, ViewCloser> counters(static_cast<volatile LONG*>(
      MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 2 * sizeof(LONG))));
  ASSERT_TRUE(counters);

  int oldFiles = 0, newFiles = 0, killsInsideSaves = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    counters.get()[0] = 0;
    counters.get()[1] = 0;
    std::wstring commandLine =
        L"save_kill_loop " + std::wstring(mappingName.begin(), mappingName.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(helper.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                               CREATE_NO_WINDOW, nullptr, directory.wstring().c_str(), &startup,
                               &process));
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);

    // A few saves done, then a varying moment into the next ones.
    const LONG target = 1 + run % 4;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (counters.get()[0] < target && Clock::now() < deadline &&
           WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT) {
    }
    ASSERT_GE(counters.get()[0], target) << "the helper saved nothing in time";
    Jitter((run * 97) % 2000);
    TerminateProcess(process.hProcess, 9);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    EXPECT_EQ(counters.get()[1], 0) << "saves failed";

    std::ifstream in(directory / kDataFileName, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    in.close();
    AppData loaded;
    std::string reason;
    EXPECT_TRUE(DecodeData(bytes, loaded, reason)) << reason;
    if (bytes == older) {
      ++oldFiles;
    } else if (bytes == newer) {
      ++newFiles;
    } else {
      ADD_FAILURE() << "torn file of " << bytes.size() << " bytes";
    }
    // Temporary files of killed saves are not data files; cleared here so
    // that each one counts a kill that fell inside a save.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      if (entry.path().filename() == kDataFileName) continue;
      EXPECT_EQ(entry.path().extension(), ".tmp") << entry.path().filename();
      std::filesystem::remove(entry.path());
      ++killsInsideSaves;
    }
  }
  std::printf("%d kills: %d left the older file, %d the newer; %d fell inside a save\n", kRuns,
              oldFiles, newFiles, killsInsideSaves);
  // Both contents seen: the kills did not all fall at the same point.
  EXPECT_GT(oldFiles, 0);
  EXPECT_GT(newFiles, 0);
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

}  // namespace
}  // namespace dlm
