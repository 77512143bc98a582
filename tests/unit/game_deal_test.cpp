// The classic numbered deals, checked against layouts published for them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/deal.h"

namespace {

using game::Card;
using game::Columns;

// The rows of a layout as it is usually printed: row r holds card r of each column.
std::vector<std::string> Rows(const Columns& columns) {
  std::vector<std::string> rows;
  // The loop has no end condition of its own: it stops at the first row to which no column adds a
  // card. A deal gives seven rows, and the eighth comes out empty.
  for (size_t r = 0;; ++r) {
    std::string row;
    for (const auto& column : columns) {
      // Columns that have run out are skipped without a placeholder, so the last row of a deal
      // holds just the four cards of the longer columns.
      if (r < column.size()) row += (row.empty() ? "" : " ") + game::CardText(column[r]);
    }
    if (row.empty()) return rows;
    rows.push_back(row);
  }
}

// Joins the cards from the deepest to the one in play with single spaces and none at the ends. An
// empty column gives an empty string.
std::string ColumnText(const std::vector<Card>& column) {
  std::string text;
  for (const Card& card : column) text += (text.empty() ? "" : " ") + game::CardText(card);
  return text;
}

TEST(GameRandom, MatchesTheCRuntimeSequence) {
  struct Case {
    uint32_t seed;
    std::vector<int> values;
  };
  const Case cases[] = {
      {0, {38, 7719, 21238, 2437, 8855}},
      {1, {41, 18467, 6334, 26500, 19169}},
  };
  for (const auto& c : cases) {
    // Each seed gets its own generator, so the first expected value is the first one drawn after
    // seeding.
    game::MsRandom random(c.seed);
    std::vector<int> got;
    for (size_t i = 0; i < c.values.size(); ++i) got.push_back(random.Next());
    EXPECT_EQ(got, c.values) << "seed " << c.seed;
  }
}

TEST(GameDeal, PublishedLayoutsByRow) {
  struct Case {
    int number;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1,
       {"JD 2D 9H JC 5D 7H 7C 5H", "KD KC 9S 5S AD QC KH 3H", "2S KS 9D QD JS AS AH 3C",
        "4C 5C TS QH 4H AC 4D 7S", "3S TD 4S TH 8H 2C JH 7D", "6D 8S 8D QS 6C 3D 8C TC",
        "6S 9C 2H 6H"}},
      {617,
       {"7D AD 5C 3S 5S 8C 2D AH", "TD 7S QD AC 6D 8H AS KH", "TH QC 3H 9D 6S 8D 3D TC",
        "KD 5H 9S 3C 8S 7H 4D JS", "4C QS 9C 9H 7C 6H 2C 2S", "4S TS 2H 5D JC 6C JH QH",
        "JD KS KC 4H"}},
  };
  for (const auto& c : cases) {
    // Comparing the whole list also checks the number of rows, so a missing or extra row fails
    // too.
    EXPECT_EQ(Rows(game::DealColumns(c.number)), c.rows) << "deal " << c.number;
  }
}

TEST(GameDeal, PublishedLayoutByColumn) {
  const std::vector<std::string> expected = {"JH 9C 5S KC 6S 2H AS", "5D 3D 9S 2S 3C AD 8C",
                                             "8S 5C KD QC 3H 4D 3S", "7S AC 9H 6C QH KS 4H",
                                             "KH JD 7D 4C 8H 6H",    "TS TC 4S 5H QD JS",
                                             "9D JC 2C QS TH 2D",    "AH 7C 6D 8D TD 7H"};
  const Columns columns = game::DealColumns(240);
  for (int i = 0; i < game::kColumns; ++i) {
    EXPECT_EQ(ColumnText(columns[i]), expected[i]) << "column " << i;
  }
}

TEST(GameDeal, DealOneFirstColumn) {
  // These are the first cards of the seven rows listed for deal 1 above, which ties the two ways
  // of reading a layout together: column 0 is the leftmost.
  EXPECT_EQ(ColumnText(game::DealColumns(1)[0]), "JD KD 2S 4C 3S 6D 6S");
}

// Every deal, the fixed ones and the ends of the range included, is a whole
// deck in columns of 7, 7, 7, 7, 6, 6, 6, 6 cards.
TEST(GameDeal, EveryDealIsOneWholeDeck) {
  for (int number : {-2, -1, 1, 2, 11982, 32000, 32001, 999999, 1000000}) {
    const Columns columns = game::DealColumns(number);
    std::set<int> seen;
    for (int i = 0; i < game::kColumns; ++i) {
      // Four columns of seven and four of six make 28 + 24 = 52 cards, which the count of
      // different cards below depends on.
      EXPECT_EQ(columns[i].size(), i < 4 ? 7u : 6u) << "deal " << number << " column " << i;
      // The set keeps one entry for each index, so a card dealt twice would leave fewer than 52
      // entries, and with 52 cards dealt that also means another is missing.
      for (const Card& card : columns[i]) seen.insert(game::CardIndex(card));
    }
    EXPECT_EQ(seen.size(), 52u) << "deal " << number;
  }
}

// The classic game's two fixed layouts, column by column.
TEST(GameDeal, FixedLayouts) {
  struct Case {
    int number;
    std::vector<std::string> columns;
  };
  // Deal -1 puts the odd ranks in the first four columns, ace up to king, and the even ranks in
  // the last four, queen down to two, with suits in the order C D H S in both halves. Deal -2
  // starts each of the first four columns with the ace, then runs from king down to eight. The
  // other four run from seven to two, and the suits go S H D C.
  const Case cases[] = {
      {-1,
       {"AC 3C 5C 7C 9C JC KC", "AD 3D 5D 7D 9D JD KD", "AH 3H 5H 7H 9H JH KH",
        "AS 3S 5S 7S 9S JS KS", "QC TC 8C 6C 4C 2C", "QD TD 8D 6D 4D 2D", "QH TH 8H 6H 4H 2H",
        "QS TS 8S 6S 4S 2S"}},
      {-2,
       {"AS KS QS JS TS 9S 8S", "AH KH QH JH TH 9H 8H", "AD KD QD JD TD 9D 8D",
        "AC KC QC JC TC 9C 8C", "7S 6S 5S 4S 3S 2S", "7H 6H 5H 4H 3H 2H", "7D 6D 5D 4D 3D 2D",
        "7C 6C 5C 4C 3C 2C"}},
  };
  for (const auto& c : cases) {
    const Columns columns = game::DealColumns(c.number);
    for (int i = 0; i < game::kColumns; ++i) {
      EXPECT_EQ(ColumnText(columns[i]), c.columns[i]) << "deal " << c.number << " column " << i;
    }
  }
}

TEST(GameDeal, ValidNumbers) {
  struct Case {
    long long number;
    bool valid;
  };
  // Zero is refused although it lies between valid numbers. 4294967297 is 2^32 + 1, which would
  // turn into the valid deal 1 if it were cut to 32 bits before the check.
  const Case cases[] = {{1, true},        {57, true},          {32000, true},    {1000000, true},
                        {-1, true},       {-2, true},          {0, false},       {-3, false},
                        {1000001, false}, {4294967297, false}, {-1000000, false}};
  for (const auto& c : cases) EXPECT_EQ(game::IsValidDealNumber(c.number), c.valid) << c.number;
}

TEST(GameDeal, TypedNumbers) {
  struct Case {
    const char* text;
    std::optional<int> number;
  };
  // Spaces around the number and leading zeros are accepted, as is a single minus, but a plus, a
  // space between digits or any other character makes the whole text invalid. 99999999999 doesn't
  // fit an int and must give no number, not a wrapped one.
  const Case cases[] = {
      {"57", 57},
      {"1", 1},
      {"1000000", 1000000},
      {"-1", -1},
      {"-2", -2},
      {"  57 ", 57},
      {"0057", 57},
      {"0", {}},
      {"", {}},
      {"   ", {}},
      {"-", {}},
      {"-3", {}},
      {"1000001", {}},
      {"99999999999", {}},
      {"5 7", {}},
      {"57a", {}},
      {"+57", {}},
      {"--1", {}},
      {"5.0", {}},
      {"x", {}},
  };
  for (const auto& c : cases) {
    // The quotes in the message make blank and padded texts visible when a case fails.
    EXPECT_EQ(game::ParseDealNumber(c.text), c.number) << "\"" << c.text << "\"";
  }
}

}  // namespace
