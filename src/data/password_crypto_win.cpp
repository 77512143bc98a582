// Password primitives of the Windows build, from CNG (bcrypt.dll).
#include <windows.h>

// After windows.h, whose types it uses.
#include <bcrypt.h>

#include <climits>
#include <memory>

#include "data/password_digest.h"

namespace dlm {
namespace {

struct AlgorithmCloser {
  void operator()(BCRYPT_ALG_HANDLE handle) const { BCryptCloseAlgorithmProvider(handle, 0); }
};
using Algorithm = std::unique_ptr<void, AlgorithmCloser>;

}  // namespace

std::vector<uint8_t> Pbkdf2HmacSha256(std::string_view password, std::span<const uint8_t> salt,
                                      uint32_t iterations, size_t length) {
  if (password.size() > ULONG_MAX || salt.size() > ULONG_MAX || length > ULONG_MAX) return {};
  BCRYPT_ALG_HANDLE raw = nullptr;
  // PBKDF2 needs the hash opened as an HMAC provider.
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&raw, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                  BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
    return {};
  }
  Algorithm algorithm(raw);
  std::vector<uint8_t> key(length);
  // The API takes non-const buffers but only reads password and salt.
  auto* passwordBytes = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
  auto* saltBytes = const_cast<PUCHAR>(salt.data());
  if (!BCRYPT_SUCCESS(BCryptDeriveKeyPBKDF2(algorithm.get(), passwordBytes,
                                            static_cast<ULONG>(password.size()), saltBytes,
                                            static_cast<ULONG>(salt.size()), iterations, key.data(),
                                            static_cast<ULONG>(length), 0))) {
    return {};
  }
  return key;
}

std::vector<uint8_t> RandomBytes(size_t count) {
  std::vector<uint8_t> bytes(count);
  if (count > ULONG_MAX ||
      !BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(count),
                                      BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return {};
  }
  return bytes;
}

}  // namespace dlm
