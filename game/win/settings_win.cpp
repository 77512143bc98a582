#include "game/win/settings_win.h"

#include <string>

#include "base/text_win.h"

namespace game::win {

namespace {

constexpr wchar_t kSettingsKey[] = L"Software\\Dealminder\\FreeCell";
// Per logon session, as the key is per user.
constexpr wchar_t kMutexName[] = L"Local\\Dealminder.FreeCell.Settings";

}  // namespace

RegistrySettings::RegistrySettings() : mutex_(CreateMutexW(nullptr, FALSE, kMutexName)) {
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                      &key_, nullptr) != ERROR_SUCCESS) {
    key_ = nullptr;
  }
}

RegistrySettings::~RegistrySettings() {
  if (key_) RegCloseKey(key_);
}

std::optional<uint32_t> RegistrySettings::Read(std::string_view name) {
  if (!key_) return {};
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  const std::wstring wide = dlm::win::Widen(name);
  if (RegQueryValueExW(key_, wide.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                       &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value) {
    return {};
  }
  return value;
}

void RegistrySettings::Write(std::string_view name, uint32_t value) {
  if (!key_) return;
  const DWORD data = value;
  const std::wstring wide = dlm::win::Widen(name);
  RegSetValueExW(key_, wide.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                 sizeof data);
}

void RegistrySettings::Exclusively(const std::function<void()>& change) {
  // A copy that ended while holding the mutex leaves it abandoned, which
  // still hands it over. Without a mutex the change runs unguarded rather
  // than not at all. A few registry values take far less than the GUI's
  // budget, so the wait stays short.
  const DWORD waited = mutex_ ? WaitForSingleObject(mutex_.get(), 5000) : WAIT_FAILED;
  const bool held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  change();
  if (held) ReleaseMutex(mutex_.get());
}

}  // namespace game::win
