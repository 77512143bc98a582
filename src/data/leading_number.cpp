#include "data/leading_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace dlm {
namespace {

bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the characters that are ignored wherever they stand.
std::string Squeezed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!IsIgnored(c)) out.push_back(c);
  }
  return out;
}

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Digits after "&H" or "&O", read as an unsigned whole number.
double ReadRadixDigits(std::string_view digits, int radix) {
  double value = 0;
  for (char c : digits) {
    const int d = DigitValue(c);
    if (d >= radix) break;
    value = value * radix + d;
  }
  return value;
}

// A decimal number: sign, digits, point, digits, then an exponent written
// with E or D (the letter of double-precision constants), with its own sign.
double ReadDecimal(std::string_view s) {
  size_t i = 0;
  std::string normal;  // the same number in the form from_chars takes
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') normal.push_back('-');
    ++i;
  }
  int integerDigits = 0;  // significant ones, for the size of an out-of-range value
  bool anyDigit = false;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (integerDigits > 0 || s[i] != '0') ++integerDigits;
    normal.push_back(s[i]);
    anyDigit = true;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    std::string fraction;
    for (; i < s.size() && IsDigit(s[i]); ++i) fraction.push_back(s[i]);
    if (!fraction.empty()) {
      if (!anyDigit) normal.push_back('0');
      normal += '.';
      normal += fraction;
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;

  long long exponentGuess = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      if (s[j] == '-') exponent.push_back('-');
      ++j;
    }
    const size_t firstExponentDigit = j;
    for (; j < s.size() && IsDigit(s[j]); ++j) {
      exponent.push_back(s[j]);
      if (exponentGuess < 100000) exponentGuess = exponentGuess * 10 + (s[j] - '0');
    }
    // An exponent letter without digits does not continue the number.
    if (j > firstExponentDigit) {
      normal += exponent;
      if (exponent[1] == '-') exponentGuess = -exponentGuess;
    } else {
      exponentGuess = 0;
    }
  }

  double value = 0;
  const char* first = normal.data();
  const char* last = first + normal.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    const bool negative = normal.front() == '-';
    if (integerDigits + exponentGuess > 0) {
      value = std::numeric_limits<double>::infinity();
    } else {
      value = 0;
    }
    return negative ? -value : value;
  }
  if (error != std::errc() || end != last) return 0;
  return value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  const std::string s = Squeezed(text);
  if (s.size() >= 2 && s[0] == '&') {
    if (s[1] == 'H' || s[1] == 'h') return ReadRadixDigits(std::string_view(s).substr(2), 16);
    if (s[1] == 'O' || s[1] == 'o') return ReadRadixDigits(std::string_view(s).substr(2), 8);
  }
  return ReadDecimal(s);
}

int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (value >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  if (value <= -kTwoTo63) return std::numeric_limits<int64_t>::min();
  const double below = std::floor(value);
  const double rest = value - below;  // exact: both lie within one binade step
  double rounded = below;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0)) rounded = below + 1;
  if (rounded >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(rounded);
}

int64_t LeadingWholeNumber(std::string_view text) { return RoundHalfEven(LeadingNumber(text)); }

}  // namespace dlm
