#include "game/core/options.h"

namespace game {

namespace {

constexpr std::string_view kRefusalMessages = "RefusalMessages";
constexpr std::string_view kDoubleClickToFreeCell = "DoubleClickToFreeCell";
constexpr std::string_view kQuickPlay = "QuickPlay";

void ReadFlag(const ValueReader& read, std::string_view name, bool& flag) {
  const auto value = read(name);
  if (value && *value <= 1) flag = *value == 1;
}

}  // namespace

Options ReadOptions(const ValueReader& read) {
  Options options;
  ReadFlag(read, kRefusalMessages, options.refusalMessages);
  ReadFlag(read, kDoubleClickToFreeCell, options.doubleClickToFreeCell);
  ReadFlag(read, kQuickPlay, options.quickPlay);
  return options;
}

void WriteOptions(const Options& options, const ValueWriter& write) {
  write(kRefusalMessages, options.refusalMessages ? 1 : 0);
  write(kDoubleClickToFreeCell, options.doubleClickToFreeCell ? 1 : 0);
  write(kQuickPlay, options.quickPlay ? 1 : 0);
}

}  // namespace game
