// Password primitives of the native build, from OpenSSL.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

#include "data/password_digest.h"

namespace dlm {

std::vector<uint8_t> Pbkdf2HmacSha256(std::string_view password, std::span<const uint8_t> salt,
                                      uint32_t iterations, size_t length) {
  // Zero iterations is refused, as the Windows primitive refuses it.
  if (password.size() > INT_MAX || salt.size() > INT_MAX || iterations < 1 ||
      iterations > INT_MAX || length > INT_MAX) {
    return {};
  }
  std::vector<uint8_t> key(length);
  const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                   static_cast<int>(salt.size()), static_cast<int>(iterations),
                                   EVP_sha256(), static_cast<int>(length), key.data());
  if (ok != 1) return {};
  return key;
}

std::vector<uint8_t> RandomBytes(size_t count) {
  std::vector<uint8_t> bytes(count);
  if (count > INT_MAX || RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return {};
  return bytes;
}

}  // namespace dlm
