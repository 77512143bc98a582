// The notation of typed key sequences, read without any platform in sight.
//
//   {NAME}  a named key, the name in any case: {ENTER}, {F3}, {Tab}, ...
//   %       holds Alt down for the one key that follows it
//   +       holds Shift down for the one key that follows it ("+{END}")
//   other   letters, digits, blank and "-" type their own key (a letter its
//           letter key, without Shift)
//
// Anything else (an unknown name, a "%" with no key after it, a brace left
// open, a character without a key of its own) refuses the whole text, so
// nothing is ever typed half or wrongly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dlm {

// Virtual-key codes, with the values the Windows desktop gives them.
namespace vk {
constexpr uint8_t kBack = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kReturn = 0x0D;
constexpr uint8_t kShift = 0x10;
constexpr uint8_t kControl = 0x11;
constexpr uint8_t kMenu = 0x12;  // Alt
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kPrior = 0x21;  // Page Up
constexpr uint8_t kNext = 0x22;   // Page Down
constexpr uint8_t kEnd = 0x23;
constexpr uint8_t kHome = 0x24;
constexpr uint8_t kLeft = 0x25;
constexpr uint8_t kUp = 0x26;
constexpr uint8_t kRight = 0x27;
constexpr uint8_t kDown = 0x28;
constexpr uint8_t kInsert = 0x2D;
constexpr uint8_t kDelete = 0x2E;
constexpr uint8_t kDigit0 = 0x30;   // '0'..'9' are 0x30..0x39
constexpr uint8_t kLetterA = 0x41;  // 'A'..'Z' are 0x41..0x5A
constexpr uint8_t kF1 = 0x70;       // F1..F16 are 0x70..0x7F
constexpr uint8_t kOemMinus = 0xBD;
}  // namespace vk

// One key pressed and released, with Alt and Shift held around it or not.
struct KeyStroke {
  uint8_t VirtualKey = 0;
  bool WithAlt = false;
  bool WithShift = false;
  bool operator==(const KeyStroke&) const = default;
};

struct KeySequence {
  std::vector<KeyStroke> Strokes;
  std::string Error;  // empty when the text was understood
  bool Ok() const { return Error.empty(); }
};

// The strokes of a text in the notation above; on refusal, no strokes and
// an error naming the fault and where it is.
KeySequence ParseKeyNotation(std::string_view text);

// Whether the key is one of those that the desktop marks as extended
// (arrows, Home, End, Page Up/Down, Insert, Delete).
bool IsExtendedKey(uint8_t virtualKey);

}  // namespace dlm
