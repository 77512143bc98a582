// SHA-256 and PBKDF2-HMAC-SHA256 of our own, for the one use the platform's
// cannot serve: a password check that stops part-way once its answer no
// longer matters. Results equal the platform's Pbkdf2HmacSha256, which the
// tests check.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace dlm {

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> data);

// PBKDF2-HMAC-SHA256 with a 32-byte result. `stop` is asked every few
// thousand iterations; nullopt when it said to stop. Every buffer derived from
// the password is wiped on the way out, stopped or not. Throws
// std::invalid_argument for 0 iterations, which the platform's refuses too.
std::optional<std::array<uint8_t, 32>> Pbkdf2HmacSha256Stoppable(std::string_view password,
                                                                 std::span<const uint8_t> salt,
                                                                 uint32_t iterations,
                                                                 const std::function<bool()>& stop);

}  // namespace dlm
