// How the program reads typed numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace dlm {

// The numeric value of a text: blanks, tabs and line feeds anywhere are
// ignored; then a decimal number with optional sign, decimal point and
// exponent is read up to the first character that cannot continue it; "&H"
// and "&O" read hexadecimal and octal digits. No leading number reads as 0.
double LeadingNumber(std::string_view text);
// Rounds to the nearest whole number, halves to the even neighbour; values
// beyond the range of int64_t are clamped to it.
int64_t RoundHalfEven(double value);
// RoundHalfEven(LeadingNumber(text)).
int64_t LeadingWholeNumber(std::string_view text);

}  // namespace dlm
