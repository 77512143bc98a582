// Reads arbitrary bytes as a data file. Whatever the bytes, decoding returns
// (no crash, no hang, no huge allocation); what it accepts is storable and
// writes back as exactly the bytes it read, which then read back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "data/data_codec.h"
#include "data/password_digest.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  dlm::AppData decoded;
  std::string reason;
  if (!dlm::DecodeData(bytes, decoded, reason)) {
    Require(!reason.empty());
    return 0;
  }
  Require(dlm::IsStorable(decoded, reason));
  Require(decoded.PlayerCount == decoded.Header.PlayerCount);
  Require(decoded.CurrentPlayer == decoded.Header.CurrentPlayer);
  for (const dlm::PlayerRecord& player : decoded.Players) {
    // Stored passwords are parsed as digests on load; never hashed here.
    dlm::IsPasswordDigest(player.Password);
  }

  const std::vector<uint8_t> encoded = dlm::EncodeData(decoded);
  // The layout has one form for each content, and trailing bytes are ignored.
  Require(encoded.size() <= size);
  Require(std::equal(encoded.begin(), encoded.end(), bytes.begin()));

  dlm::AppData again;
  Require(dlm::DecodeData(encoded, again, reason));
  Require(again == decoded);
  return 0;
}
