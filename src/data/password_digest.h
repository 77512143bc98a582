// Stored form of player passwords: PBKDF2-HMAC-SHA256 with a random salt,
// written as "$pbkdf2-sha256$i=<iterations>,l=32$<salt>$<hash>" (unpadded
// base64), compared in constant time.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dlm {

constexpr uint32_t kPasswordIterations = 600000;
constexpr size_t kPasswordSaltBytes = 16;
constexpr size_t kPasswordHashBytes = 32;

// The stored form of a non-empty password, with a fresh random salt.
std::string MakePasswordDigest(const std::string& password);
// The same with a given salt and iteration count (tests and known vectors).
std::string MakePasswordDigest(const std::string& password, std::span<const uint8_t> salt,
                               uint32_t iterations);
// True when `typed` is the password `stored` holds. An empty stored value
// matches only the empty text.
bool PasswordMatches(const std::string& typed, const std::string& stored);
// True when `stored` is in the digest form above (anything else non-empty is
// a legacy plain-text password).
bool IsPasswordDigest(const std::string& stored);

// Platform primitives (password_crypto_win.cpp / password_crypto_openssl.cpp).
std::vector<uint8_t> Pbkdf2HmacSha256(const std::string& password, std::span<const uint8_t> salt,
                                      uint32_t iterations, size_t length);
std::vector<uint8_t> RandomBytes(size_t count);

}  // namespace dlm
