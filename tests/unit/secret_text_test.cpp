// Secret text: every buffer that held a password is wiped before it is
// freed, and moves hand the storage over, leaving no copy behind; short texts
// included, which a std::string would keep inside the object.
#include "base/secret_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace dlm::test {
namespace {

struct Wiped {
  const void* at;
  std::vector<uint8_t> bytes;
};
std::vector<Wiped> wiped;
void RecordWipe(std::span<const uint8_t> bytes) {
  wiped.push_back({bytes.data(), {bytes.begin(), bytes.end()}});
}

class SecretTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wiped.clear();
    SetWipeObserver(RecordWipe);
  }
  void TearDown() override { SetWipeObserver(nullptr); }
  static void ExpectWipedOnce(const void* at, size_t size) {
    size_t times = 0;
    for (const Wiped& w : wiped) {
      if (w.at != at) continue;
      ++times;
      EXPECT_EQ(w.bytes, std::vector<uint8_t>(size, 0));
    }
    EXPECT_EQ(times, 1u);
  }
};

// Lengths inside and beyond a std::string's small buffer.
const std::string kTexts[] = {"x", "fifteen chars!!", "sixteen chars!!!", std::string(300, 'p')};

TEST_F(SecretTextTest, IsWipedWhenReleased) {
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text.size());
    wiped.clear();
    const void* storage = nullptr;
    {
      SecretText secret(text);
      EXPECT_EQ(secret.View(), text);
      storage = secret.Data();
    }
    ExpectWipedOnce(storage, text.size());
  }
}

TEST_F(SecretTextTest, AMoveHandsTheStorageOverAndCopiesNothing) {
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text.size());
    wiped.clear();
    SecretText first(text);
    const char* storage = first.Data();
    SecretText second(std::move(first));
    EXPECT_EQ(second.Data(), storage);
    EXPECT_TRUE(first.empty());  // NOLINT(bugprone-use-after-move): what a move leaves
    EXPECT_EQ(first.Data(), nullptr);
    SecretText third;
    third = std::move(second);
    EXPECT_EQ(third.Data(), storage);
    EXPECT_EQ(third.View(), text);
    EXPECT_TRUE(wiped.empty());  // nothing was released, so nothing was left
    third.Clear();
    ExpectWipedOnce(storage, text.size());
  }
}

TEST_F(SecretTextTest, AMoveOverAnotherTextWipesTheOneReplaced) {
  SecretText kept("new password");
  SecretText replaced("old password");
  const char* oldStorage = replaced.Data();
  replaced = std::move(kept);
  ExpectWipedOnce(oldStorage, 12);
  EXPECT_EQ(replaced.View(), "new password");
}

TEST_F(SecretTextTest, ACopyHasStorageOfItsOwnWipedOnItsOwn) {
  const void* copyStorage = nullptr;
  SecretText original("copied secret");
  {
    const SecretText copy(original);
    EXPECT_NE(copy.Data(), original.Data());
    EXPECT_EQ(copy, original);
    copyStorage = copy.Data();
  }
  ExpectWipedOnce(copyStorage, 13);
  EXPECT_EQ(original.View(), "copied secret");
}

TEST_F(SecretTextTest, ShrinkingWipesTheCutOffBytes) {
  SecretText secret("keep|drop");
  const char* storage = secret.Data();
  secret.Shrink(4);
  EXPECT_EQ(secret.View(), "keep");
  ExpectWipedOnce(storage + 4, 5);
}

TEST_F(SecretTextTest, ComparesByContent) {
  EXPECT_EQ(SecretText("abc"), SecretText("abc"));
  EXPECT_NE(SecretText("abc"), SecretText("abd"));
  EXPECT_NE(SecretText("abc"), SecretText("ab"));
  EXPECT_EQ(SecretText(), SecretText(""));
  EXPECT_TRUE(SecretText("").empty());
}

}  // namespace
}  // namespace dlm::test
