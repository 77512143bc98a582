#include "data/leading_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace dlm {
namespace {

struct ValueCase {
  const char* text;
  double value;
};

// How typed text reads as a number.
constexpr ValueCase kValueCases[] = {
    // plain decimal text, as the program writes numbers
    {"57", 57},
    {"-3", -3},
    {"+8", 8},
    {"0", 0},
    {"32000", 32000},
    // blanks, tabs and line feeds vanish wherever they stand
    {" 7 ", 7},
    {"1 2 3", 123},
    {"\t4\t2\n", 42},
    {"- 5", -5},
    {"1 . 5", 1.5},
    {"1e 3", 1000},
    {"&H F F", 255},
    // a carriage return is not among them: it ends the number
    {"1\r2", 1},
    // the number ends at the first character that cannot continue it
    {"12abc", 12},
    {"3,5", 3},
    {"7-1", 7},
    {"1.2.3", 1.2},
    {"--4", 0},
    {"4e", 4},
    {"4e+", 4},
    {"4d-", 4},
    {"4ex", 4},
    // decimal point and exponent
    {"12.5", 12.5},
    {".5", 0.5},
    {"-.25", -0.25},
    {"5.", 5},
    {"1e3", 1000},
    {"1E3", 1000},
    {"2.5e-1", 0.25},
    {"1e+2", 100},
    {"1d3", 1000},
    {"1D-2", 0.01},
    // hexadecimal and octal
    {"&HFF", 255},
    {"&hff", 255},
    {"&H7D00", 32000},
    {"&HFFFF", 65535},
    {"&H1G", 1},
    {"&O17", 15},
    {"&o777", 511},
    {"&O8", 0},
    {"&H", 0},
    {"&O", 0},
    {"-&H10", 0},
    {"&17", 0},
    // no leading number
    {"", 0},
    {"abc", 0},
    {" ", 0},
    {"-", 0},
    {".", 0},
    {"+.", 0},
    {"e3", 0},
    {"$5", 0},
};

TEST(LeadingNumber, ReadsTheNumberThatBeginsTheText) {
  for (const ValueCase& c : kValueCases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

TEST(LeadingNumber, VeryLongOrHugeNumbers) {
  EXPECT_EQ(LeadingNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber("1e-400"), 0);
  EXPECT_EQ(LeadingNumber(std::string(400, '9') + "e-10"), std::numeric_limits<double>::infinity());
  EXPECT_DOUBLE_EQ(LeadingNumber(std::string(400, '1') + "e-399"), 1.1111111111111111);
}

struct WholeCase {
  double value;
  int64_t whole;
};

constexpr WholeCase kWholeCases[] = {
    {12.5, 12},
    {13.5, 14},
    {0.5, 0},
    {1.5, 2},
    {2.5, 2},
    {-0.5, 0},
    {-1.5, -2},
    {-2.5, -2},
    {12.4, 12},
    {12.6, 13},
    {-12.6, -13},
    {0, 0},
    {7, 7},
    {-7, -7},
    {0.49999999999999994, 0},
    {-0.49999999999999994, 0},
    {4503599627370495.5, 4503599627370496},  // the largest double with a half
    {9007199254740993.0, 9007199254740992},  // already whole
};

TEST(RoundHalfEven, RoundsToNearestWithHalvesToEven) {
  for (const WholeCase& c : kWholeCases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.whole) << "value " << c.value;
  }
}

TEST(RoundHalfEven, ClampsToTheWholeNumberRange) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(RoundHalfEven(1e19), kMax);
  EXPECT_EQ(RoundHalfEven(9223372036854775808.0), kMax);
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(RoundHalfEven(-1e19), kMin);
  EXPECT_EQ(RoundHalfEven(-9223372036854775808.0), kMin);
  EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), kMin);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(RoundHalfEven(9223372036854774784.0), 9223372036854774784);
}

struct TypedCase {
  const char* text;
  int64_t whole;
};

// What the Game and Skips boxes make of typed text.
constexpr TypedCase kTypedCases[] = {
    {"12.5", 12},         {"13.5", 14},
    {" 7 ", 7},           {"&HFF", 255},
    {"&O17", 15},         {"1e3", 1000},
    {"-3", -3},           {"abc", 0},
    {"1 2 3", 123},       {"0.5", 0},
    {"-2.5", -2},         {"32000.5", 32000},
    {"32001.5", 32002},   {"99999999999999999999", INT64_MAX},
    {"-1e30", INT64_MIN},
};

TEST(LeadingWholeNumber, ReadsAndRoundsTypedNumbers) {
  for (const TypedCase& c : kTypedCases) {
    EXPECT_EQ(LeadingWholeNumber(c.text), c.whole) << "text \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace dlm
