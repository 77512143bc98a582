/*
 * Turns a typed text into key strokes in one pass from left to right. ParseKeyNotation looks up
 * names in braces with KeyOfName and other characters with KeyOfCharacter, and gives each stroke
 * the Alt and Shift marks pending at that moment. The first fault returns through Refuse, whose
 * fresh sequence drops the strokes gathered so far. IsExtendedKey takes no part in parsing and
 * looks only at a key code.
 */
#include "desk/key_notation.h"

#include <array>
#include <optional>

namespace dlm {
namespace {

struct NamedKey {
  std::string_view Name;
  uint8_t VirtualKey;
};

// Names here must be upper case: KeyOfName raises the typed name before comparing it exactly.
constexpr std::array kNamedKeys{
    NamedKey{"ENTER", vk::kReturn},  NamedKey{"TAB", vk::kTab},        NamedKey{"ESC", vk::kEscape},
    NamedKey{"ESCAPE", vk::kEscape}, NamedKey{"BACKSPACE", vk::kBack}, NamedKey{"BS", vk::kBack},
    NamedKey{"BKSP", vk::kBack},     NamedKey{"DELETE", vk::kDelete},  NamedKey{"DEL", vk::kDelete},
    NamedKey{"INSERT", vk::kInsert}, NamedKey{"INS", vk::kInsert},     NamedKey{"HOME", vk::kHome},
    NamedKey{"END", vk::kEnd},       NamedKey{"PGUP", vk::kPrior},     NamedKey{"PGDN", vk::kNext},
    NamedKey{"UP", vk::kUp},         NamedKey{"DOWN", vk::kDown},      NamedKey{"LEFT", vk::kLeft},
    NamedKey{"RIGHT", vk::kRight},
};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::optional<uint8_t> KeyOfName(std::string_view name) {
  std::string upper;
  for (char c : name) upper.push_back(Upper(c));
  for (const NamedKey& key : kNamedKeys) {
    if (key.Name == upper) return key.VirtualKey;
  }
  // F1 .. F16
  if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F' && upper[1] >= '1' &&
      upper[1] <= '9') {
    // The first digit is 1 to 9, so F0 and F01 are unknown names. For F12, 1 becomes 1 * 10 + 2 =
    // 12 and the key is 0x70 + 11 = 0x7B; F17 falls through to no key.
    int number = upper[1] - '0';
    if (upper.size() == 3) {
      if (upper[2] < '0' || upper[2] > '9') return std::nullopt;
      number = number * 10 + (upper[2] - '0');
    }
    if (number <= 16) return static_cast<uint8_t>(vk::kF1 + number - 1);
  }
  return std::nullopt;
}

std::optional<uint8_t> KeyOfCharacter(char c) {
  const char upper = Upper(c);
  if (upper >= 'A' && upper <= 'Z') return static_cast<uint8_t>(vk::kLetterA + (upper - 'A'));
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(vk::kDigit0 + (c - '0'));
  if (c == ' ') return vk::kSpace;
  if (c == '-') return vk::kOemMinus;
  return std::nullopt;
}

std::string Describe(char c) {
  // Where char is signed, byte 0xE4 would be reported as -28 instead of 228 without this cast.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7F) return std::string("\"") + c + "\"";
  return "character code " + std::to_string(byte);
}

// Takes an index counted from 0 and reports it counted from 1.
KeySequence Refuse(std::string message, size_t position) {
  KeySequence refused;
  refused.Error = std::move(message) + " at position " + std::to_string(position + 1);
  return refused;
}

}  // namespace

KeySequence ParseKeyNotation(std::string_view text) {
  KeySequence result;
  // "%" and "+" hold their key down for the one key that follows them.
  struct Modifier {
    char sign;
    bool pending = false;
    size_t position = 0;
  };
  Modifier alt{'%'};
  Modifier shift{'+'};
  // Signs add up until a key comes, in either order: "%+{F4}" gives one stroke with both Alt and
  // Shift.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::optional<uint8_t> key;
    if (c == alt.sign || c == shift.sign) {
      Modifier& modifier = c == alt.sign ? alt : shift;
      if (modifier.pending) {
        return Refuse(Describe(c) + " is followed by another " + Describe(c), i);
      }
      modifier.pending = true;
      modifier.position = i;
      continue;
    }
    if (c == '{') {
      const size_t close = text.find('}', i + 1);
      if (close == std::string_view::npos) return Refuse("\"{\" is not closed", i);
      // "{}" gives an empty name, which KeyOfName refuses.
      const std::string_view name = text.substr(i + 1, close - i - 1);
      key = KeyOfName(name);
      if (!key) return Refuse("unknown key name {" + std::string(name) + "}", i);
      // Stops on the closing brace; the loop's own step then passes it.
      i = close;
    } else if (c == '}') {
      return Refuse("\"}\" has no \"{\" before it", i);
    } else {
      key = KeyOfCharacter(c);
      if (!key) return Refuse(Describe(c) + " has no key of its own", i);
    }
    result.Strokes.push_back(KeyStroke{*key, alt.pending, shift.pending});
    alt.pending = shift.pending = false;
  }
  // Alt is looked at first, so "+%" is refused for the "%" at position 2, not the earlier "+".
  for (const Modifier* modifier : {&alt, &shift}) {
    if (modifier->pending) {
      return Refuse(Describe(modifier->sign) + " has no key after it", modifier->position);
    }
  }
  return result;
}

bool IsExtendedKey(uint8_t virtualKey) {
  switch (virtualKey) {
    case vk::kPrior:
    case vk::kNext:
    case vk::kEnd:
    case vk::kHome:
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown:
    case vk::kInsert:
    case vk::kDelete: return true;
    default: return false;
  }
}

}  // namespace dlm
