// Where the statistics and options are kept between sessions: named 32-bit
// values, shared by every copy of the game that runs for the same user.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "game/core/statistics.h"

namespace game {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // None for a value that is missing or not a 32-bit number.
  virtual std::optional<uint32_t> Read(std::string_view name) = 0;
  virtual void Write(std::string_view name, uint32_t value) = 0;
  // Runs `change` while no other copy reads or writes the values, so that a
  // count added to what is stored now is never lost to another copy's.
  virtual void Exclusively(const std::function<void()>& change) = 0;

  ValueReader Reader() {
    return [this](std::string_view name) { return Read(name); };
  }
  ValueWriter Writer() {
    return [this](std::string_view name, uint32_t value) { Write(name, value); };
  }
};

}  // namespace game
