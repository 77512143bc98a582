/*
 * Computes SHA-256 digests and, on top of them, a 32-byte PBKDF2 result, one 64-byte block at a
 * time. All hashing ends in Compress, which folds a block into an eight-word state: Hasher feeds
 * it messages of any length and pads them, HashOf32 feeds it a single block of fixed shape. The
 * derivation compresses the two HMAC pads once, sends the first iteration through Hasher because
 * the salt's length varies, and runs each later one as two HashOf32 calls from copies of the pad
 * states.
 */
#include "data/sha256.h"

#include <cstring>
#include <stdexcept>

#include "base/secret_text.h"

namespace dlm {

namespace {

constexpr std::array<uint32_t, 64> kRound{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};
constexpr std::array<uint32_t, 8> kInitial{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

using State = std::array<uint32_t, 8>;

// n must lie between 1 and 31, as shifting a 32-bit word by 32 is undefined; the calls here use 2
// to 25.
constexpr uint32_t Rotate(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Compress(State& state, const uint8_t* block) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) {
    // Words are read big-endian whatever the machine's order: bytes 61 62 63 80 give 0x61626380.
    // Widening before the shift keeps a high byte out of the sign bit of int.
    w[i] = (uint32_t{block[4 * i]} << 24) | (uint32_t{block[4 * i + 1]} << 16) |
           (uint32_t{block[4 * i + 2]} << 8) | uint32_t{block[4 * i + 3]};
  }
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 = h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) +
                        kRound[i] + w[i];
    const uint32_t t2 =
        (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The rounds alone could be run backwards; adding the state the block started from makes the
  // step one-way.
  state[0] += a, state[1] += b, state[2] += c, state[3] += d;
  state[4] += e, state[5] += f, state[6] += g, state[7] += h;
}

// A running hash: `state` after `length` bytes, `pending` of them not yet
// compressed.
struct Hasher {
  State state = kInitial;
  uint64_t length = 0;
  uint8_t pending[64] = {};

  void Add(std::span<const uint8_t> data) {
    for (uint8_t byte : data) {
      // The position follows from length, so a full block needs no reset: byte 65 simply
      // overwrites the first.
      pending[length % 64] = byte;
      ++length;
      if (length % 64 == 0) Compress(state, pending);
    }
  }
  std::array<uint8_t, 32> Finish() {
    // Taken before padding, because Add counts the padding too. A 3-byte message has 24 bits; 0x80
    // and 52 zeros bring it to 56 bytes, and the size fills the block. A 60-byte one spills into a
    // second block.
    const uint64_t bits = length * 8;
    const uint8_t one = 0x80;
    Add({&one, 1});
    const uint8_t zero = 0;
    while (length % 64 != 56) Add({&zero, 1});
    uint8_t size[8];
    for (int i = 0; i < 8; ++i) size[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    Add(size);
    return Bytes(state);
  }
  static std::array<uint8_t, 32> Bytes(const State& state) {
    std::array<uint8_t, 32> out{};
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<uint8_t>(state[i] >> (24 - 8 * j));
    }
    return out;
  }
};

// One 32-byte message after a 64-byte key block already hashed: the inner
// and outer hashes of HMAC each take one compression of this block.
State HashOf32(const State& keyed, const std::array<uint8_t, 32>& message) {
  uint8_t block[64] = {};
  std::memcpy(block, message.data(), 32);
  block[32] = 0x80;
  // The pad block counts as well: 96 bytes are 768 bits, 0x300, so the block ends in 3, 0.
  const uint64_t bits = (64 + 32) * 8;
  for (int i = 0; i < 8; ++i) block[56 + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  State state = keyed;
  Compress(state, block);
  return state;
}

}  // namespace

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> data) {
  Hasher hasher;
  hasher.Add(data);
  return hasher.Finish();
}

std::optional<std::array<uint8_t, 32>> Pbkdf2HmacSha256Stoppable(
    std::string_view password, std::span<const uint8_t> salt, uint32_t iterations,
    const std::function<bool()>& stop) {
  // Without this check 0 would quietly give the result of one iteration.
  if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
  std::array<uint8_t, 64> key{};
  std::array<uint8_t, 32> hashedKey{};
  std::array<uint8_t, 64> innerPad{}, outerPad{};
  State inner = kInitial, outer = kInitial;
  Hasher first;
  std::array<uint8_t, 32> innerHash{}, u{};
  // Each of these holds the password or what stands in for it in HMAC; a
  // stopped check, the usual way out, leaves early.
  const WipeOnExit wipe{BytesOf(key),      BytesOf(hashedKey), BytesOf(innerPad),
                        BytesOf(outerPad), BytesOf(inner),     BytesOf(outer),
                        BytesOf(first),    BytesOf(innerHash), BytesOf(u)};
  const std::span<const uint8_t> passwordBytes(reinterpret_cast<const uint8_t*>(password.data()),
                                               password.size());
  // A 64-byte password is used as it is, a 65-byte one is replaced by its digest; zeros fill the
  // rest of the key block.
  if (passwordBytes.size() > key.size()) {
    hashedKey = Sha256(passwordBytes);
    std::memcpy(key.data(), hashedKey.data(), hashedKey.size());
  } else if (!passwordBytes.empty()) {
    std::memcpy(key.data(), passwordBytes.data(), passwordBytes.size());
  }
  for (size_t i = 0; i < key.size(); ++i) {
    innerPad[i] = key[i] ^ 0x36;
    outerPad[i] = key[i] ^ 0x5c;
  }
  // The key blocks are hashed once; every iteration starts from them.
  Compress(inner, innerPad.data());
  Compress(outer, outerPad.data());

  // U1 = HMAC(password, salt || 1), in full.
  first.state = inner;
  // The inner pad is already in the state, so the final bit count must include it: a 16-byte salt
  // gives 64 + 16 + 4 = 84 bytes.
  first.length = 64;
  first.Add(salt);
  const uint8_t blockIndex[4] = {0, 0, 0, 1};
  first.Add(blockIndex);
  innerHash = first.Finish();
  u = Hasher::Bytes(HashOf32(outer, innerHash));
  std::array<uint8_t, 32> result = u;
  for (uint32_t i = 1; i < iterations; ++i) {
    // First asked at i = 4096, so 4096 iterations or fewer run through unasked, while 10000 ask
    // twice. An empty `stop` is never called.
    if (i % 4096 == 0 && stop && stop()) return std::nullopt;
    innerHash = Hasher::Bytes(HashOf32(inner, u));
    u = Hasher::Bytes(HashOf32(outer, innerHash));
    for (size_t j = 0; j < result.size(); ++j) result[j] ^= u[j];
  }
  return result;
}

}  // namespace dlm
