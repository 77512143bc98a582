// Password digests: the known vector both platforms must produce, matching,
// and stored texts that are not digests.
#include "data/password_digest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace dlm {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// Computed with OpenSSL's PBKDF2 and checked with Python's hashlib and with a
// hand-written PBKDF2 over Python's hmac; the Windows build must give the
// same text through CNG.
constexpr char kHunter2Digest[] =
    "$pbkdf2-sha256$i=600000,l=32$MDEyMzQ1Njc4OWFiY2RlZg"
    "$UuYdjzflKURYrCIlEmAIyh4yx4R7IoIh1XTcMF9A+M4";

TEST(PasswordDigest, KnownVectorAtTheStoredStrength) {
  const std::string digest = MakePasswordDigest("hunter2", Bytes("0123456789abcdef"), 600000);
  EXPECT_EQ(digest, kHunter2Digest);
  EXPECT_TRUE(IsPasswordDigest(digest));
  EXPECT_TRUE(PasswordMatches("hunter2", kHunter2Digest));
  EXPECT_FALSE(PasswordMatches("Hunter2", kHunter2Digest));
}

// RFC 7914, section 11: the primitive itself, with an output longer than one
// block.
TEST(PasswordDigest, PrimitiveMatchesPublishedVectors) {
  EXPECT_EQ(Pbkdf2HmacSha256("passwd", Bytes("salt"), 1, 64),
            FromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                    "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
  EXPECT_EQ(Pbkdf2HmacSha256("Password", Bytes("NaCl"), 80000, 64),
            FromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                    "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
}

TEST(PasswordDigest, FreshDigestsHaveTheirOwnSaltAndTheStoredStrength) {
  const std::string first = MakePasswordDigest("open sesame");
  const std::string second = MakePasswordDigest("open sesame");
  EXPECT_NE(first, second);
  for (const std::string& digest : {first, second}) {
    EXPECT_TRUE(IsPasswordDigest(digest)) << digest;
    EXPECT_TRUE(digest.starts_with("$pbkdf2-sha256$i=600000,l=32$")) << digest;
    // 16 salt bytes are 22 base64 characters, 32 hash bytes 43.
    const size_t saltStart = digest.find("l=32$") + 5;
    const size_t hashStart = digest.find('$', saltStart) + 1;
    EXPECT_EQ(hashStart - saltStart - 1, 22u) << digest;
    EXPECT_EQ(digest.size() - hashStart, 43u) << digest;
  }
  EXPECT_TRUE(PasswordMatches("open sesame", second));
}

TEST(PasswordDigest, MatchesExactlyWhateverTheBytes) {
  const std::vector<uint8_t> salt = Bytes("some salt");
  for (const std::string& password : {std::string("x"), std::string("caf\xE9 \t"),
                                      std::string("nul\0inside", 10), std::string(1000, 'p')}) {
    const std::string digest = MakePasswordDigest(password, salt, 50);
    EXPECT_TRUE(IsPasswordDigest(digest)) << digest;
    EXPECT_TRUE(PasswordMatches(password, digest));
    for (const std::string& wrong : {password + " ", " " + password, password.substr(1),
                                     std::string(), std::string(password.size(), 'y')}) {
      EXPECT_FALSE(PasswordMatches(wrong, digest));
    }
  }
}

TEST(PasswordDigest, EmptyStoredValueMatchesOnlyTheEmptyText) {
  EXPECT_EQ(MakePasswordDigest(""), "");
  EXPECT_TRUE(PasswordMatches("", ""));
  EXPECT_FALSE(PasswordMatches(" ", ""));
  EXPECT_FALSE(PasswordMatches("x", ""));
}

TEST(PasswordDigest, IterationCountAndSaltAreReadFromTheText) {
  const std::string digest = MakePasswordDigest("pw", Bytes("0123456789abcdef"), 1000);
  ASSERT_TRUE(PasswordMatches("pw", digest));
  std::string otherCount = digest;
  otherCount.replace(otherCount.find("i=1000"), 6, "i=1001");
  EXPECT_TRUE(IsPasswordDigest(otherCount));
  EXPECT_FALSE(PasswordMatches("pw", otherCount));
  std::string otherSalt = digest;
  otherSalt[otherSalt.find("l=32$") + 5] = 'N';  // "MDEy..." becomes "NDEy..."
  EXPECT_TRUE(IsPasswordDigest(otherSalt));
  EXPECT_FALSE(PasswordMatches("pw", otherSalt));
}

// Stored values that are not digests: legacy plain-text passwords and every
// way a digest text can be spoiled. None is taken as a digest, none matches,
// and none takes long.
TEST(PasswordDigest, MalformedTextsNeverMatch) {
  const std::string good = MakePasswordDigest("pw", Bytes("0123456789abcdef"), 3);
  ASSERT_TRUE(PasswordMatches("pw", good));
  const size_t saltStart = good.find("l=32$") + 5;
  const size_t hashStart = good.find('$', saltStart) + 1;
  const std::string salt = good.substr(saltStart, hashStart - 1 - saltStart);
  const std::string hash = good.substr(hashStart);
  const std::string head = "$pbkdf2-sha256$i=3,l=32$";
  const std::string cases[] = {
      "pw",
      "hunter2",
      "$",
      "$pbkdf2-sha256$",
      "$pbkdf2-sha256$i=3,l=32$",
      head + salt,
      head + salt + "$",
      head + "$" + hash,
      head + salt + "$" + hash + "$",
      head + salt + "$" + hash + "=",
      head + salt + "==$" + hash,
      head + salt + "$" + hash.substr(1),
      head + salt + "$" + hash + "AA",
      head + salt + "$" + hash.substr(0, 42) + "N",  // stray bits after the last byte
      head + salt + "$" + hash.substr(0, 10) + "*" + hash.substr(11),
      head + salt + "$" + hash.substr(0, 10) + "-" + hash.substr(11),
      head + salt + "$" + hash + " ",
      " " + good,
      "$PBKDF2-SHA256$i=3,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha512$i=3,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=3,l=64$" + salt + "$" + hash,
      "$pbkdf2-sha256$l=32,i=3$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=0,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=03,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=-3,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=10000001,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=10000000,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=600001,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=4294967299,l=32$" + salt + "$" + hash,
      "$pbkdf2-sha256$i=99999999999999999999,l=32$" + salt + "$" + hash,
      head + std::string(88, 'A') + "$" + hash,  // 66 salt bytes
      std::string("$pbkdf2-sha256$i=3,l=32$\0", 25) + salt + "$" + hash,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(IsPasswordDigest(text));
    EXPECT_FALSE(PasswordMatches("pw", text));
    EXPECT_FALSE(PasswordMatches(text, text));
    EXPECT_FALSE(PasswordMatches("", text));
  }
}

// A check never costs more than one at the count this program writes.
TEST(PasswordDigest, IterationCountsUpToWhatThisProgramWritesAreRead) {
  const std::string good = MakePasswordDigest("pw", Bytes("0123456789abcdef"), 3);
  const std::string tail = good.substr(good.find(",l=32$"));
  EXPECT_TRUE(IsPasswordDigest("$pbkdf2-sha256$i=600000" + tail));
  EXPECT_FALSE(IsPasswordDigest("$pbkdf2-sha256$i=600001" + tail));
  EXPECT_THROW(MakePasswordDigest("pw", Bytes("salt"), kPasswordIterations + 1),
               std::invalid_argument);
}

// Only a field that does not start like a digest is an old plain-text
// password; anything that does is a digest, readable or not.
TEST(PasswordDigest, LegacyPasswordsAreTheFieldsNotMarkedAsDigests) {
  struct Case {
    std::string stored;
    bool legacy;
  };
  const Case cases[] = {
      {"", false},
      {"Old Secret", true},
      {" ", true},
      {"$pbkdf", false},
      {"$pbkdf3-sha256$i=1,l=32$AAAA$AAAA", false},
      {"$pbkdf2-sha256$i=10000001,l=32$x$y", false},
      {"$pbkd", true},
      {"pbkdf2-sha256$i=1", true},
      {MakePasswordDigest("pw", Bytes("salt"), 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLegacyPassword(c.stored), c.legacy) << c.stored;
  }
}

}  // namespace
}  // namespace dlm
