// The data file's bytes: its layout, read and written, and the rules for
// what may be stored.
//
// Layout, little-endian, no padding; a text is a 16-bit byte count and that
// many bytes in the ANSI code page:
//   PlayerCount i16, CurrentPlayer i16, FreeCellPath text, ReservedNumber
//   i32, ReservedText text; PlayerCount skip counts i16; PlayerCount player
//   records: Name text, Password text, CurrentGame i16, RightOffset i16,
//   Top i16, dimension count i16 (1), element count i32 (max(skip count, 1)),
//   lower bound i32 (1), element count skips i16.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/data_model.h"

namespace dlm {

// True when `data` can be written so that it reads back the same: the counts
// agree (Header.PlayerCount players and skip counts, at least one player,
// Header.CurrentPlayer among them, max(count, 1) skips each, no negative
// count) and every text fits its 16-bit byte count. Otherwise `reason` says
// what is wrong.
bool IsStorable(const AppData& data, std::string& reason);
// The stored form of `data` (Header, SkipCounts, Players), byte for byte.
// Expects IsStorable(data); writes what is there either way.
std::vector<uint8_t> EncodeData(const AppData& data);
// Reads the stored form into `data` (Header, SkipCounts, Players, PlayerCount,
// CurrentPlayer). Bytes after the last player record are ignored. False, with
// `data` untouched and `reason` saying what is wrong, for bytes that cannot
// be read as laid out; never allocates more than the bytes can describe.
bool DecodeData(std::span<const uint8_t> bytes, AppData& data, std::string& reason);
// Holds what a file may hold but the program never stores to the ranges its
// input is held to: every player's current deal and meaningful skipped deals
// to 1..kMaxGame (0 and below to 1, above to kMaxGame, as the Game box does).
void HoldToRanges(AppData& data);

}  // namespace dlm
