/*
 * Checks how ParseKeyNotation turns a text such as "57{ENTER}" into key strokes, and which keys
 * IsExtendedKey marks. Tables pair each text with the strokes, the single key or the error wording
 * it must give, and the tests walk through them, printing the text at fault. A parse either
 * succeeds with the strokes in typing order or fails with an error and no strokes, so no half-read
 * sequence is left to type.
 */
#include "desk/key_notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dlm {
namespace {

// Takes capitals only: 'C' gives kLetterA + 2, while a small letter would land 32 codes further
// on, on some other key.
constexpr uint8_t Letter(char c) { return static_cast<uint8_t>(vk::kLetterA + (c - 'A')); }
constexpr uint8_t Digit(char c) { return static_cast<uint8_t>(vk::kDigit0 + (c - '0')); }

// The flags after the key are Alt and then Shift. Strokes are compared whole, so a modifier that
// leaks onto the next key fails a case.
KeyStroke Key(uint8_t virtualKey) { return KeyStroke{virtualKey, false}; }
KeyStroke AltKey(uint8_t virtualKey) { return KeyStroke{virtualKey, true}; }
KeyStroke ShiftKey(uint8_t virtualKey) { return KeyStroke{virtualKey, false, true}; }

struct SequenceCase {
  const char* text;
  std::vector<KeyStroke> strokes;
};

// Every sequence the program types into FreeCell, and a few neighbours.
const SequenceCase kProgramSequences[] = {
    {"{ENTER}", {Key(vk::kReturn)}},
    {"{Enter}", {Key(vk::kReturn)}},
    {"{enter}", {Key(vk::kReturn)}},
    {"{F3}", {Key(vk::kF1 + 2)}},
    {"%N", {AltKey(Letter('N'))}},
    {"%{F4}", {AltKey(vk::kF1 + 3)}},
    {"% ", {AltKey(vk::kSpace)}},
    {"R", {Key(Letter('R'))}},
    {"N", {Key(Letter('N'))}},
    {"% R", {AltKey(vk::kSpace), Key(Letter('R'))}},
    {"% N", {AltKey(vk::kSpace), Key(Letter('N'))}},
    {"57{ENTER}", {Key(Digit('5')), Key(Digit('7')), Key(vk::kReturn)}},
    {"1{ENTER}", {Key(Digit('1')), Key(vk::kReturn)}},
    {"32000{ENTER}",
     {Key(Digit('3')), Key(Digit('2')), Key(Digit('0')), Key(Digit('0')), Key(Digit('0')),
      Key(vk::kReturn)}},
    {"-5{ENTER}", {Key(vk::kOemMinus), Key(Digit('5')), Key(vk::kReturn)}},
    // the whole text of a box selected before a number replaces it
    {"{HOME}+{END}57{ENTER}",
     {Key(vk::kHome), ShiftKey(vk::kEnd), Key(Digit('5')), Key(Digit('7')), Key(vk::kReturn)}},
    {"", {}},
    // a letter types its key, whatever its case; Alt binds one key only
    {"r", {Key(Letter('R'))}},
    {"%n", {AltKey(Letter('N'))}},
    {"%NR", {AltKey(Letter('N')), Key(Letter('R'))}},
    {"%N%N", {AltKey(Letter('N')), AltKey(Letter('N'))}},
    {"%{enter}", {AltKey(vk::kReturn)}},
    // Shift binds one key only, and goes with Alt in either order
    {"+{END}{END}", {ShiftKey(vk::kEnd), Key(vk::kEnd)}},
    {"+n", {ShiftKey(Letter('N'))}},
    {"%+N", {KeyStroke{Letter('N'), true, true}}},
    {"+%N", {KeyStroke{Letter('N'), true, true}}},
};

TEST(KeyNotation, ProgramSequencesGiveTheirKeys) {
  for (const SequenceCase& c : kProgramSequences) {
    const KeySequence parsed = ParseKeyNotation(c.text);
    EXPECT_TRUE(parsed.Ok()) << "\"" << c.text << "\": " << parsed.Error;
    EXPECT_EQ(parsed.Strokes, c.strokes) << "\"" << c.text << "\"";
  }
}

struct NameCase {
  const char* text;
  uint8_t virtualKey;
};

// Function keys are numbered in a row from kF1, so F10 is kF1 + 9. F16 is the last one accepted;
// F0 and F17 are among the refused texts.
const NameCase kNamedKeys[] = {
    {"{TAB}", vk::kTab},        {"{Esc}", vk::kEscape},    {"{ESCAPE}", vk::kEscape},
    {"{BACKSPACE}", vk::kBack}, {"{BS}", vk::kBack},       {"{BkSp}", vk::kBack},
    {"{DEL}", vk::kDelete},     {"{Delete}", vk::kDelete}, {"{INS}", vk::kInsert},
    {"{INSERT}", vk::kInsert},  {"{HOME}", vk::kHome},     {"{END}", vk::kEnd},
    {"{PGUP}", vk::kPrior},     {"{PGDN}", vk::kNext},     {"{UP}", vk::kUp},
    {"{DOWN}", vk::kDown},      {"{LEFT}", vk::kLeft},     {"{RIGHT}", vk::kRight},
    {"{F1}", vk::kF1},          {"{f10}", vk::kF1 + 9},    {"{F16}", vk::kF1 + 15},
};

TEST(KeyNotation, NamedKeysInAnyCase) {
  for (const NameCase& c : kNamedKeys) {
    const KeySequence parsed = ParseKeyNotation(c.text);
    ASSERT_TRUE(parsed.Ok()) << c.text << ": " << parsed.Error;
    EXPECT_EQ(parsed.Strokes, std::vector<KeyStroke>{Key(c.virtualKey)}) << c.text;
  }
}

struct RefusalCase {
  const char* text;
  const char* errorMentions;  // what the error names, so the user can find the fault
};

// The error repeats the faulty part as it was typed, or gives a code where the character may not
// print. The byte 0xE9 must be reported as 233, so it has to be read as unsigned; as a signed char
// it would be -23.
const RefusalCase kRefused[] = {
    {"{ENTR}", "{ENTR}"},
    {"{F0}", "{F0}"},
    {"{F17}", "{F17}"},
    {"{F3x}", "{F3x}"},
    {"{}", "{}"},
    {"{ENTER 2}", "{ENTER 2}"},
    {"12{ENTER", "not closed"},
    {"ENTER}", "no \"{\""},
    {"%", "no key after it"},
    {"57%", "no key after it"},
    {"%%N", "another \"%\""},
    {"+", "no key after it"},
    {"++N", "another \"+\""},
    {"%+", "no key after it"},
    {"~", "\"~\""},
    {"^C", "\"^\""},
    {"1.5", "\".\""},
    {"a\tb", "character code 9"},
    {"\xE9", "character code 233"},
};

TEST(KeyNotation, RefusesWhatItCannotTypeExactly) {
  for (const RefusalCase& c : kRefused) {
    const KeySequence parsed = ParseKeyNotation(c.text);
    EXPECT_FALSE(parsed.Ok()) << "\"" << c.text << "\" was accepted";
    // In "12{ENTER" the digits 1 and 2 are sound and come before the fault, yet they must not be
    // left behind, or part of a refused text could be typed.
    EXPECT_TRUE(parsed.Strokes.empty()) << "\"" << c.text << "\" left strokes to type";
    EXPECT_NE(parsed.Error.find(c.errorMentions), std::string::npos)
        << "\"" << c.text << "\" gave: " << parsed.Error;
  }
}

TEST(KeyNotation, RefusalSaysWhereTheFaultIs) {
  // Positions count from 1 and point at the start of the fault: the brace in "57{ENTR}" has index
  // 2 and so position 3.
  EXPECT_NE(ParseKeyNotation("57{ENTR}").Error.find("position 3"), std::string::npos);
  EXPECT_NE(ParseKeyNotation("1%").Error.find("position 2"), std::string::npos);
}

TEST(KeyNotation, ExtendedKeysAreTheNavigationBlock) {
  // On Windows these keys share their virtual key codes with the numeric keypad, and the extended
  // flag tells the two apart.
  for (uint8_t key : {vk::kPrior, vk::kNext, vk::kEnd, vk::kHome, vk::kLeft, vk::kUp, vk::kRight,
                      vk::kDown, vk::kInsert, vk::kDelete}) {
    EXPECT_TRUE(IsExtendedKey(key)) << int(key);
  }
  // Enter and Alt also have extended twins, on the keypad and at the right of the space bar, but
  // the code alone stands for the plain key. The cast to int prints a number, as a uint8_t would
  // be printed as a character.
  for (uint8_t key : {vk::kReturn, vk::kSpace, vk::kMenu, vk::kF1, Letter('R'), Digit('5'),
                      vk::kOemMinus, vk::kTab, vk::kEscape, vk::kBack}) {
    EXPECT_FALSE(IsExtendedKey(key)) << int(key);
  }
}

}  // namespace
}  // namespace dlm
