// Stored form of player passwords: PBKDF2-HMAC-SHA256 with a random salt,
// written in the PHC string style as
//   "$pbkdf2-sha256$i=<iterations>,l=32$<salt>$<hash>"
// with salt and hash in standard base64 without padding, and compared in
// constant time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dlm {

constexpr uint32_t kPasswordIterations = 600000;
// A stored digest asking for more than this program writes is not taken as
// one: each check would cost seconds. Such a field is kept as it is, and
// opens nothing.
constexpr uint32_t kMaxPasswordIterations = kPasswordIterations;
// What every stored digest starts with. A non-empty password field without
// it is a legacy plain-text password; one with it that does not parse is a
// damaged (or newer) digest.
inline constexpr std::string_view kPasswordDigestMark = "$pbkdf";
constexpr size_t kPasswordSaltBytes = 16;
constexpr size_t kMaxPasswordSaltBytes = 64;
constexpr size_t kPasswordHashBytes = 32;

// The stored form of a password, with a fresh random salt and
// kPasswordIterations; "" for the empty password (no password). Throws
// std::runtime_error when the platform's cryptography fails.
std::string MakePasswordDigest(std::string_view password);
// The same with a given salt (1..kMaxPasswordSaltBytes bytes) and iteration
// count (1..kMaxPasswordIterations), for known test vectors.
std::string MakePasswordDigest(std::string_view password, std::span<const uint8_t> salt,
                               uint32_t iterations);
// True when `typed` is the password `stored` holds. An empty stored value
// matches only the empty text; a stored value not in digest form matches
// nothing.
bool PasswordMatches(std::string_view typed, const std::string& stored);
// The same, asking `stop` every few thousand iterations and giving up with
// nullopt when it says so: for checks that a newer one makes pointless.
std::optional<bool> PasswordMatchesUnlessStopped(std::string_view typed, const std::string& stored,
                                                 const std::function<bool()>& stop);
// True when `stored` is exactly in the digest form above, with iterations and
// salt length within the limits.
bool IsPasswordDigest(const std::string& stored);
// True for a non-empty field that is not meant as a digest: the plain text an
// older version stored.
bool IsLegacyPassword(const std::string& stored);

// Platform primitives (password_crypto_win.cpp / password_crypto_openssl.cpp).
// Both return an empty vector when the platform fails.
std::vector<uint8_t> Pbkdf2HmacSha256(std::string_view password, std::span<const uint8_t> salt,
                                      uint32_t iterations, size_t length);
std::vector<uint8_t> RandomBytes(size_t count);

}  // namespace dlm
