// The statistics and options in the registry, per Windows user, under
// HKEY_CURRENT_USER\Software\Dealminder\FreeCell as REG_DWORD values.
#pragma once

#include <windows.h>

#include "base/handle_win.h"
#include "game/core/settings_store.h"

namespace game::win {

class RegistrySettings : public SettingsStore {
 public:
  RegistrySettings();
  ~RegistrySettings() override;
  RegistrySettings(const RegistrySettings&) = delete;
  RegistrySettings& operator=(const RegistrySettings&) = delete;

  // Anything but a 4-byte REG_DWORD counts as no value.
  std::optional<uint32_t> Read(std::string_view name) override;
  void Write(std::string_view name, uint32_t value) override;
  // Under a mutex named for the key, which every copy of the game opens.
  void Exclusively(const std::function<void()>& change) override;

 private:
  HKEY key_ = nullptr;
  dlm::win::UniqueHandle mutex_;
};

}  // namespace game::win
