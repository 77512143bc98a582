// FreeCell's rules on positions: legal and illegal moves, the solver text,
// and the end of a game.
#include <gtest/gtest.h>

#include <string>

#include "game/core/board.h"
#include "game_spots.h"

namespace {

using game::Area;
using game::Board;
using game::Card;
using game::Spot;
using game::Suit;

using game::testing::Cell;
using game::testing::Col;
using game::testing::Found;

Card C(int rank, Suit suit) { return Card{rank, suit}; }

// Columns 8H | 9S | 9D | 7C | - | - | 2C | 2D, the ace of clubs on the first
// foundation and the king of diamonds in the first free cell.
Board RulesBoard() {
  // Column 4 is left empty for the moves into an empty column. The ace of clubs and the king of
  // diamonds start in columns because the board is built from columns alone; two moves then put
  // them in place. The king leaving uncovers 7C.
  game::Columns columns;
  columns[0] = {C(8, Suit::Hearts)};
  columns[1] = {C(9, Suit::Spades)};
  columns[2] = {C(9, Suit::Diamonds)};
  columns[3] = {C(7, Suit::Clubs), C(13, Suit::Diamonds)};
  columns[5] = {C(1, Suit::Clubs)};
  columns[6] = {C(2, Suit::Clubs)};
  columns[7] = {C(2, Suit::Diamonds)};
  Board board(columns);
  // EXPECT, not ASSERT: a fatal assertion needs a function returning void. Pile 0 becomes the
  // clubs' here, which the cases naming Found(0) rely on.
  EXPECT_TRUE(board.Move(Col(5), Found(0)));
  EXPECT_TRUE(board.Move(Col(3), Cell(0)));
  return board;
}

TEST(GameRules, MovesOfOneCard) {
  struct Case {
    const char* what;
    Spot from;
    Spot to;
    bool legal;
  };
  // Most refusals break one rule alone: 8H on 9D has the right rank but the wrong colour, 2D on
  // the ace of clubs the right rank but the wrong suit. Col(8) and Cell(4) are one past the last
  // valid index.
  const Case cases[] = {
      {"red eight on black nine", Col(0), Col(1), true},
      {"red eight on red nine", Col(0), Col(2), false},
      {"black seven on red eight", Col(3), Col(0), true},
      {"nine on eight", Col(1), Col(0), false},
      {"any card into an empty column", Col(0), Col(4), true},
      {"king from a free cell into an empty column", Cell(0), Col(5), true},
      {"king from a free cell onto a nine", Cell(0), Col(1), false},
      {"next club onto the club foundation", Col(6), Found(0), true},
      {"diamond onto the club foundation", Col(7), Found(0), false},
      {"two onto an empty foundation", Col(7), Found(1), false},
      {"eight onto an empty foundation", Col(0), Found(1), false},
      {"into a taken free cell", Col(0), Cell(0), false},
      {"into an empty free cell", Col(0), Cell(1), true},
      {"from a foundation", Found(0), Col(4), false},
      {"from an empty column", Col(4), Cell(1), false},
      {"from an empty free cell", Cell(1), Col(4), false},
      {"onto itself", Col(0), Col(0), false},
      {"to a column that does not exist", Col(0), Col(8), false},
      {"to a free cell that does not exist", Col(0), Cell(4), false},
      {"from a column that does not exist", Col(-1), Cell(1), false},
  };
  for (const auto& c : cases) {
    // A new board for each case, so that a legal move does not alter the position the next case
    // starts from.
    Board board = RulesBoard();
    const std::string before = board.SolverText();
    // Read before the move, while the card is still at its source. It is also asked of empty
    // places and of ones that do not exist, so it has to cope with both.
    const auto card = board.MovableCard(c.from);
    EXPECT_EQ(board.CanMove(c.from, c.to), c.legal) << c.what;
    EXPECT_EQ(board.Move(c.from, c.to), c.legal) << c.what;
    if (!c.legal) {
      EXPECT_EQ(board.SolverText(), before) << c.what << " changed the board";
      continue;
    }
    // Without this, two empty results would compare equal below and the case would pass with no
    // card moved.
    ASSERT_TRUE(card.has_value()) << c.what;
    // A foundation's card may not be moved away, so its top is read by a call of its own.
    const auto arrived =
        c.to.area == Area::Foundation ? board.FoundationTop(c.to.index) : board.MovableCard(c.to);
    EXPECT_EQ(arrived, card) << c.what;
    EXPECT_NE(board.MovableCard(c.from), card) << c.what << " left the card behind";
  }
}

TEST(GameRules, FoundationForFindsTheSuitsPileOrAnEmptyOne) {
  Board board = RulesBoard();
  EXPECT_EQ(board.FoundationFor(Col(6)), Found(0));  // 2C onto AC
  // 2D has no pile: the first holds a club and the empty ones take only an ace.
  EXPECT_EQ(board.FoundationFor(Col(7)), std::nullopt);
  EXPECT_EQ(board.FoundationFor(Col(0)), std::nullopt);
  EXPECT_EQ(board.FoundationFor(Found(0)), std::nullopt);
}

TEST(GameSolverText, DealOneAtTheStart) {
  // Each column line ends with its exposed card: the sixth ends in 3D, the first card moved in the
  // next test.
  EXPECT_EQ(Board::Deal(1).SolverText(),
            "Foundations: H-0 C-0 D-0 S-0\n"
            "Freecells: - - - -\n"
            ": JD KD 2S 4C 3S 6D 6S\n"
            ": 2D KC KS 5C TD 8S 9C\n"
            ": 9H 9S 9D TS 4S 8D 2H\n"
            ": JC 5S QD QH TH QS 6H\n"
            ": 5D AD JS 4H 8H 6C\n"
            ": 7H QC AS AC 2C 3D\n"
            ": 7C KH AH 4D JH 8C\n"
            ": 5H 3H 3C 7S 7D TC\n");
}

TEST(GameSolverText, DealOneAfterItsFirstMoves) {
  Board board = Board::Deal(1);
  // Nothing plays from column to column at the start of deal 1.
  for (int from = 0; from < game::kColumns; ++from) {
    // Pairs with the same column twice are included; they too must be refused.
    for (int to = 0; to < game::kColumns; ++to) EXPECT_FALSE(board.CanMove(Col(from), Col(to)));
  }
  ASSERT_TRUE(board.Move(Col(5), Cell(2)));   // 3D
  ASSERT_TRUE(board.Move(Col(5), Cell(0)));   // 2C
  // An ace may open any empty pile. The clubs go to the last one here, yet the text below still
  // lists them second: its order goes by suit, not by pile.
  ASSERT_TRUE(board.Move(Col(5), Found(3)));  // AC
  // Move plays just the one card asked for, so 2C has to be sent home from its cell explicitly.
  ASSERT_TRUE(board.Move(Cell(0), Found(3)));
  const auto spades = board.FoundationFor(Col(5));  // AS
  ASSERT_TRUE(spades.has_value());
  ASSERT_TRUE(board.Move(Col(5), *spades));
  EXPECT_EQ(board.SolverText(),
            "Foundations: H-0 C-2 D-0 S-A\n"
            "Freecells: - - 3D -\n"
            ": JD KD 2S 4C 3S 6D 6S\n"
            ": 2D KC KS 5C TD 8S 9C\n"
            ": 9H 9S 9D TS 4S 8D 2H\n"
            ": JC 5S QD QH TH QS 6H\n"
            ": 5D AD JS 4H 8H 6C\n"
            ": 7H QC\n"
            ": 7C KH AH 4D JH 8C\n"
            ": 5H 3H 3C 7S 7D TC\n");
}

// The status line names cards by their suit's sign; the solver text keeps
// its letters, ten as T.
TEST(GameCardNames, SignsOnTheLineLettersInTheSolverText) {
  // The two forms differ in length for a ten: "10" and its sign on the line, but "TD" in the
  // solver text, where each card takes two characters.
  struct Case {
    Card card;
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {{1, Suit::Clubs}, "A\u2663", "AC"},     {{7, Suit::Hearts}, "7\u2665", "7H"},
      {{9, Suit::Spades}, "9\u2660", "9S"},    {{10, Suit::Diamonds}, "10\u2666", "TD"},
      {{11, Suit::Diamonds}, "J\u2666", "JD"}, {{12, Suit::Spades}, "Q\u2660", "QS"},
      {{13, Suit::Hearts}, "K\u2665", "KH"},   {{2, Suit::Clubs}, "2\u2663", "2C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::CardName(c.card), c.name) << c.text;
    EXPECT_EQ(game::CardText(c.card), c.text);
  }
  EXPECT_EQ(game::CardName({9, Suit::Spades}), "9\xE2\x99\xA0") << "UTF-8";
}

// Four columns, one suit each from king down to an exposed ace: the game is
// won by the last of 52 moves to the foundations, not before.
TEST(GameEnd, WonExactlyWhenAllCardsAreHome) {
  game::Columns columns;
  // Column s holds suit number s, so the cast relies on the suits being numbered 0 to 3. The king
  // is pushed first and the ace last, which leaves the ace exposed.
  for (int s = 0; s < 4; ++s) {
    for (int rank = game::kRanks; rank >= 1; --rank) columns[s].push_back(C(rank, Suit(s)));
  }
  Board board(columns);
  int moves = 0;
  for (int rank = 1; rank <= game::kRanks; ++rank) {
    for (int s = 0; s < 4; ++s) {
      // Checked before each move, thus with 0 to 51 cards home; only the check after the loops
      // sees all 52.
      EXPECT_FALSE(board.IsWon()) << "after " << moves << " moves";
      const auto to = board.FoundationFor(Col(s));
      ASSERT_TRUE(to.has_value()) << "rank " << rank << " suit " << s;
      ASSERT_TRUE(board.Move(Col(s), *to));
      ++moves;
    }
  }
  EXPECT_TRUE(board.IsWon());
  EXPECT_EQ(board.SolverText().substr(0, board.SolverText().find('\n')),
            "Foundations: H-K C-K D-K S-K");
}

TEST(GameEnd, ArrangedFinalMoveWins) {
  Board board = Board::Deal(1);
  // This rearranges the board itself and returns the winning move without playing it: KS waits in
  // the first column with the spades built up to the queen.
  const auto [from, to] = board.ArrangeFinalMove();
  EXPECT_FALSE(board.IsWon());
  EXPECT_EQ(board.SolverText(),
            "Foundations: H-K C-K D-K S-Q\nFreecells: - - - -\n: KS\n:\n:\n:\n:\n:\n:\n:\n");
  ASSERT_TRUE(board.Move(from, to));
  EXPECT_TRUE(board.IsWon());
}

}  // namespace
