#include "data/password_digest.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "data/sha256.h"

namespace dlm {
namespace {

constexpr std::string_view kPrefix = "$pbkdf2-sha256$i=";
constexpr std::string_view kLengthPart = ",l=32$";
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += kBase64Alphabet[(group >> shift) & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    const uint32_t group = bytes[i] << 16;
    text += kBase64Alphabet[(group >> 18) & 63];
    text += kBase64Alphabet[(group >> 12) & 63];
  } else if (rest == 2) {
    const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
    text += kBase64Alphabet[(group >> 18) & 63];
    text += kBase64Alphabet[(group >> 12) & 63];
    text += kBase64Alphabet[(group >> 6) & 63];
  }
  return text;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict: only the canonical unpadded form decodes, so a digest has exactly
// one text.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 == 1) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 3 / 4);
  uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    const int value = Base64Value(c);
    if (value < 0) return std::nullopt;
    group = (group << 6) | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(group >> bits));
      group &= (1u << bits) - 1;
    }
  }
  if (group != 0) return std::nullopt;  // stray low bits in the last character
  return bytes;
}

struct ParsedDigest {
  uint32_t iterations = 0;
  std::vector<uint8_t> salt;
  std::vector<uint8_t> hash;
};

std::optional<ParsedDigest> ParseDigest(std::string_view text) {
  if (!text.starts_with(kPrefix)) return std::nullopt;
  text.remove_prefix(kPrefix.size());
  const size_t digits = text.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos || digits > 9 || text[0] == '0') {
    return std::nullopt;
  }
  ParsedDigest parsed;
  std::from_chars(text.data(), text.data() + digits, parsed.iterations);
  if (parsed.iterations > kMaxPasswordIterations) return std::nullopt;
  text.remove_prefix(digits);
  if (!text.starts_with(kLengthPart)) return std::nullopt;
  text.remove_prefix(kLengthPart.size());
  const size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  auto salt = DecodeBase64(text.substr(0, dollar));
  auto hash = DecodeBase64(text.substr(dollar + 1));
  if (!salt || !hash || salt->empty() || salt->size() > kMaxPasswordSaltBytes ||
      hash->size() != kPasswordHashBytes) {
    return std::nullopt;
  }
  parsed.salt = std::move(*salt);
  parsed.hash = std::move(*hash);
  return parsed;
}

// Looks at every byte whatever the data, so the time taken tells nothing
// about where a guess first differs.
bool EqualInConstantTime(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  if (a.size() != b.size()) return false;
  volatile uint8_t difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::string MakePasswordDigest(std::string_view password) {
  if (password.empty()) return {};
  const std::vector<uint8_t> salt = RandomBytes(kPasswordSaltBytes);
  if (salt.size() != kPasswordSaltBytes) {
    throw std::runtime_error("no random bytes for a password salt");
  }
  return MakePasswordDigest(password, salt, kPasswordIterations);
}

std::string MakePasswordDigest(std::string_view password, std::span<const uint8_t> salt,
                               uint32_t iterations) {
  if (password.empty()) return {};
  if (salt.empty() || salt.size() > kMaxPasswordSaltBytes || iterations < 1 ||
      iterations > kMaxPasswordIterations) {
    throw std::invalid_argument("password salt or iteration count out of range");
  }
  const std::vector<uint8_t> hash =
      Pbkdf2HmacSha256(password, salt, iterations, kPasswordHashBytes);
  if (hash.size() != kPasswordHashBytes) throw std::runtime_error("password digest failed");
  return std::string(kPrefix) + std::to_string(iterations) + std::string(kLengthPart) +
         EncodeBase64(salt) + "$" + EncodeBase64(hash);
}

bool PasswordMatches(std::string_view typed, const std::string& stored) {
  if (stored.empty()) return typed.empty();
  const std::optional<ParsedDigest> parsed = ParseDigest(stored);
  if (!parsed) return false;
  const std::vector<uint8_t> hash =
      Pbkdf2HmacSha256(typed, parsed->salt, parsed->iterations, kPasswordHashBytes);
  return hash.size() == kPasswordHashBytes && EqualInConstantTime(hash, parsed->hash);
}

std::optional<bool> PasswordMatchesUnlessStopped(std::string_view typed, const std::string& stored,
                                                 const std::function<bool()>& stop) {
  if (stored.empty()) return typed.empty();
  const std::optional<ParsedDigest> parsed = ParseDigest(stored);
  if (!parsed) return false;
  const auto hash = Pbkdf2HmacSha256Stoppable(typed, parsed->salt, parsed->iterations, stop);
  if (!hash) return std::nullopt;
  return EqualInConstantTime(*hash, parsed->hash);
}

bool IsPasswordDigest(const std::string& stored) { return ParseDigest(stored).has_value(); }

bool IsLegacyPassword(const std::string& stored) {
  return !stored.empty() && !stored.starts_with(kPasswordDigestMark);
}

}  // namespace dlm
