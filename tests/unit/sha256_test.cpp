// Our own SHA-256 and stoppable PBKDF2 against published vectors and the
// platform's PBKDF2, and the stoppable password check against the plain one.
#include "data/sha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/secret_text.h"
#include "data/password_digest.h"

namespace dlm::test {
namespace {

std::string Hex(std::span<const uint8_t> bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Sha256, PublishedVectors) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(Sha256(Bytes(c.message))), c.digest) << c.message.size() << " bytes";
  }
}

TEST(Pbkdf2Stoppable, EqualsThePlatformsPbkdf2) {
  struct Case {
    std::string password;
    std::string salt;
    uint32_t iterations;
  };
  const Case cases[] = {
      {"password", "salt", 1},
      {"password", "salt", 2},
      {"password", "salt", 4096},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4097},
      {std::string(64, 'k'), "s", 10},  // a key of exactly one block
      {std::string(65, 'k'), "s", 10},  // a key hashed first
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac", "0123456789abcdef", 9000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password + " / " + c.salt);
    const auto ours = Pbkdf2HmacSha256Stoppable(c.password, Bytes(c.salt), c.iterations, {});
    ASSERT_TRUE(ours.has_value());
    EXPECT_EQ(Hex(*ours), Hex(Pbkdf2HmacSha256(c.password, Bytes(c.salt), c.iterations, 32)));
  }
  // RFC 7914's PBKDF2-HMAC-SHA256 vector.
  const auto rfc = Pbkdf2HmacSha256Stoppable("passwd", Bytes("salt"), 1, {});
  EXPECT_EQ(Hex(*rfc).substr(0, 32), "55ac046e56e3089fec1691c22544b605");
}

TEST(Pbkdf2Stoppable, StopsWhenAsked) {
  int asked = 0;
  const auto stopped =
      Pbkdf2HmacSha256Stoppable("pw", Bytes("salt"), 1000000, [&] { return ++asked == 3; });
  EXPECT_FALSE(stopped.has_value());
  EXPECT_EQ(asked, 3);
}

TEST(PasswordMatchesUnlessStopped, AnswersAsPasswordMatchesDoes) {
  const std::vector<uint8_t> salt(16, 9);
  const std::string stored = MakePasswordDigest("open sesame", salt, 5000);
  for (const std::string typed : {"open sesame", "open Sesame", "", "open sesame "}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(PasswordMatchesUnlessStopped(typed, stored, {}), PasswordMatches(typed, stored));
  }
  EXPECT_EQ(PasswordMatchesUnlessStopped("", "", {}), true);
  EXPECT_EQ(PasswordMatchesUnlessStopped("x", "plain", {}), false);
  EXPECT_EQ(PasswordMatchesUnlessStopped("open sesame", stored, [] { return true; }), std::nullopt);
}

TEST(Pbkdf2Stoppable, RefusesZeroIterationsAsThePlatformDoes) {
  EXPECT_THROW(Pbkdf2HmacSha256Stoppable("pw", Bytes("salt"), 0, {}), std::invalid_argument);
  EXPECT_TRUE(Pbkdf2HmacSha256("pw", Bytes("salt"), 0, 32).empty());
}

// What the digest code wipes, seen through the wipe's test hook.
std::vector<std::vector<uint8_t>> wipedBuffers;
void RecordWipe(std::span<const uint8_t> wiped) {
  wipedBuffers.emplace_back(wiped.begin(), wiped.end());
}

// A stopped check, the usual way out (each keystroke stops the one before),
// wipes every key-derived buffer just as a finished one does.
TEST(Pbkdf2Stoppable, WipesEveryKeyDerivedBufferStoppedOrNot) {
  struct Case {
    const char* name;
    std::string password;
    bool stop;
  };
  const Case cases[] = {
      {"finished", "short pw", false},
      {"stopped", "short pw", true},
      {"finished, key hashed first", std::string(100, 'k'), false},
      {"stopped, key hashed first", std::string(100, 'k'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wipedBuffers.clear();
    SetWipeObserver(RecordWipe);
    const auto result =
        Pbkdf2HmacSha256Stoppable(c.password, Bytes("salt"), 10000, [&] { return c.stop; });
    SetWipeObserver(nullptr);
    EXPECT_EQ(result.has_value(), !c.stop);
    // The key, the hashed key, both pads, both states, the first hash's
    // running state, the inner hash and U.
    ASSERT_EQ(wipedBuffers.size(), 9u);
    size_t total = 0;
    for (const std::vector<uint8_t>& buffer : wipedBuffers) {
      total += buffer.size();
      EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 0));
    }
    EXPECT_GE(total, 64u * 3 + 32u * 5);
  }
}

}  // namespace
}  // namespace dlm::test
