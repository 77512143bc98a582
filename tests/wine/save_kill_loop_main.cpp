// Saves two data contents in turn, without end, through the real file store,
// counting finished saves in shared memory, until the save-kill test kills
// it. Usage: save_kill_loop <name of the counters' file mapping>
#include <windows.h>

#include "data/data_codec.h"
#include "desk/file_store.h"
#include "save_kill_contents.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, argv[1]);
  if (mapping == nullptr) return 3;
  // [0] saves done, [1] saves failed.
  auto* counters =
      static_cast<volatile LONG*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 2 * sizeof(LONG)));
  if (counters == nullptr) return 4;
  const std::vector<uint8_t> older = dlm::EncodeData(dlm::testing::SaveKillContent(false));
  const std::vector<uint8_t> newer = dlm::EncodeData(dlm::testing::SaveKillContent(true));
  dlm::DiskFileStore store;
  for (unsigned round = 0;; ++round) {
    std::string error;
    const bool saved = store.ReplaceWhole(dlm::kDataFileName, round % 2 ? newer : older, error);
    InterlockedIncrement(&counters[saved ? 0 : 1]);
  }
}
