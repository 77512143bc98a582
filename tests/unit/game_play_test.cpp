// Runs of cards, the classic run limit, the automatic moves home, undo, the
// end of play with no move left, and choosing moves by keys and clicks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/board.h"
#include "game/core/choice.h"
#include "game/core/play.h"
#include "game_solutions.h"
#include "game_spots.h"

namespace {

using game::Aim;
using game::Area;
using game::Board;
using game::ChoiceResult;
using game::MoveResult;
using game::MoveStep;
using game::Play;
using game::Refusal;
using game::Spot;

using game::testing::Cell;
using game::testing::Col;
using game::testing::Found;

// A position from its solver text's parts: the foundations line's words,
// the free cells' words and the eight columns.
Board Position(const std::string& foundations, const std::string& cells,
               const std::vector<std::string>& columns) {
  // Builds the text that Board::FromSolverText reads, so each test position passes through the
  // parser as well. The cells line may hold fewer than four words, or none.
  std::string text = "Foundations: " + foundations + "\nFreecells: " + cells + "\n";
  // A line is written for each of the kColumns columns whatever the caller gave. A column left
  // out, or given as "", becomes a bare ":" and so an empty column.
  for (size_t i = 0; i < game::kColumns; ++i) {
    text += ":";
    if (i < columns.size() && !columns[i].empty()) text += " " + columns[i];
    text += "\n";
  }
  const auto board = Board::FromSolverText(text);
  // EXPECT rather than ASSERT, since gtest's fatal assertions work only in functions returning
  // void. A text that does not parse fails the test here, and the board without cards returned
  // below lets the caller run on without reading an empty optional.
  EXPECT_TRUE(board.has_value()) << text;
  return board.value_or(Board(game::Columns{}));
}

TEST(GameRunLimit, ClassicFormula) {
  struct Case {
    int cells;
    int columns;
    int limit;
  };
  // The limit is the product (cells + 1) * (columns + 1). The row {3, 2, 12} tells it from a rule
  // that doubles for each empty column, which would give 4 * 4 = 16.
  const Case cases[] = {{0, 0, 1}, {1, 0, 2},  {4, 0, 5}, {0, 1, 2},
                        {0, 7, 8}, {3, 2, 12}, {4, 7, 40}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::RunLimit(c.cells, c.columns), c.limit) << c.cells << " cells, " << c.columns;
  }
}

// A run 9S 8H 7C 6D 5S 4H 3C cut to `run` cards at the foot of column 1
// (under a KC that is not in sequence), column 2 holding `target` or empty,
// `emptyColumns` more empty columns and `emptyCells` empty free cells.
TEST(GameRunLimit, RunMovesAtTheEdgesOfTheLimit) {
  // In each row `moved` is 0 exactly when `refusal` is not Allowed. An empty `target` makes column
  // 2 itself the empty destination, and it is not counted in `emptyColumns`.
  struct Case {
    const char* what;
    int run;
    const char* target;
    int emptyCells;
    int emptyColumns;
    int maxCards;
    Refusal refusal;
    int moved;
  };
  // As many cards as the deck holds, so this cap never decides a result. The last row, which asks
  // for at most 2, is the one that tests the cap.
  const int all = game::kDeckSize;
  // On a card, the target fixes how many cards must move: for 9S 8H 7C 6D 5S onto 7S only 6D fits,
  // so 6D and 5S go, two cards, and with a limit of 1 the move is refused. An empty column takes a
  // part of any length, so the count is cut to the limit instead: 7 cards with 2 cells and 1 other
  // empty column move (2 + 1) * (1 + 1) = 6.
  const Case cases[] = {
      {"5 cards, 4 empty cells: limit 5", 5, "TD", 4, 0, all, Refusal::Allowed, 5},
      {"5 cards, 3 empty cells: limit 4", 5, "TD", 3, 0, all, Refusal::TooManyCards, 0},
      {"1 card, nothing empty", 1, "TD", 0, 0, all, Refusal::Allowed, 1},
      {"2 cards, nothing empty", 2, "TD", 0, 0, all, Refusal::TooManyCards, 0},
      {"4 cards, 1 cell and 1 column: limit 4", 4, "TD", 1, 1, all, Refusal::Allowed, 4},
      {"5 cards, 1 cell and 1 column: limit 4", 5, "TD", 1, 1, all, Refusal::TooManyCards, 0},
      {"6 cards, 2 cells and 1 column: limit 6", 6, "TD", 2, 1, all, Refusal::Allowed, 6},
      {"7 cards, 2 cells and 1 column: limit 6", 7, "TD", 2, 1, all, Refusal::TooManyCards, 0},
      {"3 cards, 2 columns: limit 3", 3, "TD", 0, 2, all, Refusal::Allowed, 3},
      {"4 cards, 2 columns: limit 3", 4, "TD", 0, 2, all, Refusal::TooManyCards, 0},
      {"part of a run: the two that fit", 5, "7S", 1, 0, all, Refusal::Allowed, 2},
      {"part of a run, limit 1", 5, "7S", 0, 0, all, Refusal::TooManyCards, 0},
      {"no card of the run fits", 5, "9H", 4, 0, all, Refusal::WrongCard, 0},
      {"run fits only above its top", 3, "KH", 4, 0, all, Refusal::WrongCard, 0},
      {"same colour", 5, "6S", 4, 0, all, Refusal::WrongCard, 0},
      {"to an empty column, it not counted: limit 2", 5, "", 1, 0, all, Refusal::Allowed, 2},
      {"to an empty column with another: limit 6", 7, "", 2, 1, all, Refusal::Allowed, 6},
      {"to an empty column, whole run", 3, "", 2, 1, all, Refusal::Allowed, 3},
      {"to an empty column, nothing else empty", 4, "", 0, 0, all, Refusal::Allowed, 1},
      {"to an empty column, at most 2 asked", 5, "", 4, 2, 2, Refusal::Allowed, 2},
  };
  const std::vector<std::string> runCards = {"9S", "8H", "7C", "6D", "5S", "4H", "3C"};
  for (const auto& c : cases) {
    // KD fills the columns that must not count as empty, and QC does the same for the cells below.
    // The same card therefore appears several times, so these tests need a parser that accepts
    // duplicates.
    std::vector<std::string> columns(game::kColumns, "KD");
    columns[0] = "KC";
    for (int i = 0; i < c.run; ++i) columns[0] += " " + runCards[i];
    columns[1] = c.target;
    // Counts all the empty columns, the target included when it is empty. The check of RunLimitTo
    // takes the target off again, since a column being filled cannot also hold cards on the way.
    const int empty = c.emptyColumns + (std::string(c.target).empty() ? 1 : 0);
    // Emptied from the right end, so that the source and the target, columns 0 and 1, keep their
    // contents. The rows ask for at most 2.
    for (int i = 0; i < c.emptyColumns; ++i) columns[game::kColumns - 1 - i].clear();
    std::string cells;
    // Taken cells come first: with 1 empty cell the words are "QC QC QC -".
    for (int i = 0; i < game::kFreeCells; ++i) cells += i < 4 - c.emptyCells ? "QC " : "- ";
    Board board = Position("H-0 C-0 D-0 S-0", cells, columns);
    // Guards the setup: KC lies under the run but must not be counted in it, as 9S does not follow
    // a king. Were the length wrong, the results below would mean nothing.
    ASSERT_EQ(board.RunLength(0), c.run) << c.what;
    ASSERT_EQ(board.RunLimitTo(Col(1)),
              game::RunLimit(c.emptyCells, empty - (std::string(c.target).empty() ? 1 : 0)))
        << c.what;
    // The three questions come before Move, because they have to be asked of the position that
    // Move then changes. They must agree with each other and with what Move does.
    EXPECT_EQ(board.Check(Col(0), Col(1), c.maxCards), c.refusal) << c.what;
    EXPECT_EQ(board.CardsMoved(Col(0), Col(1), c.maxCards), c.moved) << c.what;
    EXPECT_EQ(board.WhyRefused(Col(0), Col(1), c.maxCards).empty(), c.refusal == Refusal::Allowed)
        << c.what;
    // Taken before the move, to show that a refused one leaves the whole board as it was and to
    // work out the sizes after an accepted one.
    const std::string before = board.SolverText();
    const auto sourceSize = board.Column(0).size();
    const auto targetSize = board.Column(1).size();
    EXPECT_EQ(board.Move(Col(0), Col(1), c.maxCards), c.refusal == Refusal::Allowed) << c.what;
    if (c.refusal != Refusal::Allowed) {
      EXPECT_EQ(board.SolverText(), before) << c.what;
      // The checks below hold only for a move that was made: after a refusal the foot of column 1
      // is still the target card, not the end of the run.
      continue;
    }
    EXPECT_EQ(board.Column(0).size(), sourceSize - c.moved) << c.what;
    // ASSERT, because back() below needs a column that is not empty.
    ASSERT_EQ(board.Column(1).size(), targetSize + c.moved) << c.what;
    // The cards keep their order: the exposed card stays exposed.
    EXPECT_EQ(game::CardText(board.Column(1).back()), runCards[c.run - 1]) << c.what;
    // A target card becomes the head of the joined run: 7S with 6D and 5S on it gives 2 + 1 = 3.
    // In an empty column the run is just the cards moved.
    EXPECT_EQ(board.RunLength(1), static_cast<int>(c.moved + (targetSize > 0 ? 1 : 0))) << c.what;
  }
}

TEST(GameRunLimit, TooManyCardsSaysHowMany) {
  // 9S is the card that fits on TD, so all of 9S 8H 7C would have to go. One empty cell and no
  // empty column allow (1 + 1) * (0 + 1) = 2, the number the message gives.
  Board board = Position("H-0 C-0 D-0 S-0", "QC QC QC -",
                         {"KC 9S 8H 7C", "TD", "KD", "KD", "KD", "KD", "KD", "KD"});
  EXPECT_EQ(board.Check(Col(0), Col(1)), Refusal::TooManyCards);
  EXPECT_EQ(board.WhyRefused(Col(0), Col(1)),
            "Moving 3 cards needs more free cells or empty columns: 2 can move now.");
  // Single cards never depend on the limit.
  EXPECT_TRUE(board.CanMove(Col(0), Cell(3)));
  // The first cell holds QC. A taken cell has its own refusal, apart from the one for too many
  // cards.
  EXPECT_FALSE(board.CanMove(Col(0), Cell(0)));
  EXPECT_EQ(board.Check(Col(0), Cell(0)), Refusal::CellTaken);
}

TEST(GameSafeMoves, ClassicRule) {
  struct Case {
    const char* what;
    const char* foundations;
    const char* card;
    bool moves;
  };
  // A card goes home by itself when it is next on its own pile and both piles of the other colour
  // have reached the rank below it, so that no lower card can still need it to lie on. The other
  // pile of its own colour does not matter: 3H goes with D-0. A 2 needs only its ace, since all it
  // could hold is an ace, which can go home at any time.
  const Case cases[] = {
      {"an ace always", "H-0 C-0 D-0 S-0", "AH", true},
      {"a 2 on its ace, the other colour empty", "H-A C-0 D-0 S-0", "2H", true},
      {"a 2 without its ace", "H-0 C-A D-A S-A", "2H", false},
      {"a 3 with both blacks at 2", "H-2 C-2 D-0 S-2", "3H", true},
      {"a 3 with one black at 1", "H-2 C-A D-0 S-2", "3H", false},
      {"a 3 with one black empty", "H-2 C-0 D-9 S-9", "3H", false},
      {"a 5 with both reds at 4", "H-4 C-4 D-4 S-0", "5C", true},
      {"a 5 with one red at 3", "H-4 C-4 D-3 S-9", "5C", false},
      {"a 5 with the reds well above", "H-9 C-4 D-Q S-0", "5C", true},
      {"a 5 not next on its own pile", "H-9 C-3 D-9 S-0", "5C", false},
      {"a king with both reds at queen", "H-Q C-K D-Q S-Q", "KS", true},
      {"a king with one red at jack", "H-Q C-K D-J S-Q", "KS", false},
  };
  for (const auto& c : cases) {
    // Each row runs twice, with the card in the second free cell and at the foot of the second
    // column, as both places must be searched. TS in the first column is never ready to go home in
    // these rows, so a move found can only be that of the row's card.
    for (bool inCell : {false, true}) {
      const Board board = inCell ? Position(c.foundations, std::string("- ") + c.card, {"TS"})
                                 : Position(c.foundations, "", {"TS", c.card});
      const auto move = board.SafeMoveHome();
      EXPECT_EQ(move.has_value(), c.moves) << c.what << (inCell ? " (free cell)" : "");
      // With no move there is nothing to compare, and the optional must not be read.
      if (!move) continue;
      EXPECT_EQ(move->first, inCell ? Cell(1) : Col(1)) << c.what;
      EXPECT_TRUE(board.CanMove(move->first, move->second)) << c.what;
    }
  }
}

// Shared by the Undo and Redo tests, which compare the whole text, line ends included. 3D stays in
// the first cell because the diamonds pile is empty; the second cell is empty again because 2C
// only passed through it.
const char* const kDealOneAfterAutoMoves =
    "Foundations: H-0 C-2 D-0 S-A\n"
    "Freecells: 3D - - -\n"
    ": JD KD 2S 4C 3S 6D 6S\n"
    ": 2D KC KS 5C TD 8S 9C\n"
    ": 9H 9S 9D TS 4S 8D 2H\n"
    ": JC 5S QD QH TH QS 6H\n"
    ": 5D AD JS 4H 8H 6C\n"
    ": 7H QC\n"
    ": 7C KH AH 4D JH 8C\n"
    ": 5H 3H 3C 7S 7D TC\n";

TEST(GamePlay, AutomaticMovesFollowAMoveAndUndoWithIt) {
  Play play(1);
  const std::string dealt = play.Position().SolverText();
  EXPECT_FALSE(play.CanUndo());
  const auto first = play.Move(Col(5), Cell(0));  // 3D
  EXPECT_TRUE(first.made);
  EXPECT_EQ(first.automatic, 0);
  const std::string afterFirst = play.Position().SolverText();
  // 2C to the second cell exposes AC; AC, then 2C from its cell, then AS go home.
  const auto second = play.Move(Col(5), Cell(1));
  EXPECT_TRUE(second.made);
  EXPECT_EQ(second.automatic, 3);
  EXPECT_EQ(play.Position().SolverText(), kDealOneAfterAutoMoves);

  // One Undo takes back the player's move together with its three moves home, so two are enough to
  // reach the deal again after five card moves.
  ASSERT_TRUE(play.Undo());
  EXPECT_EQ(play.Position().SolverText(), afterFirst);
  ASSERT_TRUE(play.Undo());
  EXPECT_EQ(play.Position().SolverText(), dealt);
  // With no history left, Undo returns false and must not touch the position.
  EXPECT_FALSE(play.Undo());
  EXPECT_EQ(play.Position().SolverText(), dealt);
}

// Redo makes again, step by step, what Undo took back: the move with its
// moves home; a new move forgets the rest.
TEST(GamePlay, RedoAfterUndoUntilANewMove) {
  Play play(1);
  const std::string dealt = play.Position().SolverText();
  EXPECT_FALSE(play.CanRedo());
  EXPECT_FALSE(play.Redo());
  ASSERT_TRUE(play.Move(Col(5), Cell(0)).made);  // 3D
  const std::string afterFirst = play.Position().SolverText();
  const MoveResult second = play.Move(Col(5), Cell(1));
  ASSERT_EQ(second.automatic, 3);
  EXPECT_FALSE(play.CanRedo()) << "nothing undone yet";

  ASSERT_TRUE(play.Undo());
  ASSERT_TRUE(play.Undo());
  EXPECT_TRUE(play.CanRedo());
  const auto first = play.Redo();
  ASSERT_TRUE(first);
  // The first move sent nothing home, so its list of steps holds the move alone.
  EXPECT_EQ(*first, (std::vector<MoveStep>{{Col(5), Cell(0), 1}}));
  EXPECT_EQ(play.Position().SolverText(), afterFirst);
  const auto again = play.Redo();
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, second.steps) << "the move and its moves home, in their order";
  EXPECT_EQ(play.Position().SolverText(), kDealOneAfterAutoMoves) << "with AC, 2C and AS home";
  EXPECT_FALSE(play.CanRedo());
  EXPECT_FALSE(play.Redo());
  EXPECT_EQ(play.Position().SolverText(), kDealOneAfterAutoMoves);

  // Undo and Redo keep one history: back to the deal, all of it again.
  ASSERT_TRUE(play.Undo());
  ASSERT_TRUE(play.Undo());
  EXPECT_EQ(play.Position().SolverText(), dealt);
  EXPECT_FALSE(play.CanUndo());

  // A new move (another than the one undone) leaves nothing to redo.
  ASSERT_TRUE(play.Redo());
  ASSERT_TRUE(play.Undo());
  EXPECT_TRUE(play.CanRedo());
  ASSERT_TRUE(play.Move(Col(0), Cell(0)).made);  // 6S
  EXPECT_FALSE(play.CanRedo());
  EXPECT_FALSE(play.Redo());
  // Undoing the new move puts that one up for redo, so CanRedo below is true because of 6S to the
  // cell, not because of the moves forgotten before.
  ASSERT_TRUE(play.Undo());
  EXPECT_EQ(play.Position().SolverText(), dealt);
  EXPECT_FALSE(play.CanUndo());

  // A refused move changes nothing, what can be redone included.
  EXPECT_TRUE(play.CanRedo());
  EXPECT_FALSE(play.Move(Col(0), Col(1)).made);  // 6S onto 9C
  EXPECT_TRUE(play.CanRedo());
}

TEST(GamePlay, RefusedMoveChangesNothingAndSaysWhy) {
  Play play(1);
  // In the messages a ten reads "10" with a suit symbol, unlike the "T" and suit letter of the
  // solver text.
  const auto refused = play.Move(Col(0), Col(1));  // 6S onto 9C
  EXPECT_FALSE(refused.made);
  EXPECT_EQ(refused.why, "6\u2660 does not go on 9\u2663.");
  // The wording depends on the source: 9S 8H is a run, and neither card goes on TS, so the message
  // speaks of the run. 3D under KD is no run, so the later refusals name the single card.
  Play runs(2, Position("H-0 C-0 D-0 S-0", "", {"KC 9S 8H", "TS", "KD 3D"}));
  EXPECT_EQ(runs.Move(Col(0), Col(1)).why,
            "No card of the run ending in 8\u2665 goes on 10\u2660.");
  EXPECT_EQ(runs.Move(Col(2), Col(0)).why, "3\u2666 does not go on 8\u2665.");
  EXPECT_EQ(runs.Move(Col(2), Found(0)).why, "3\u2666 does not go on that foundation.");
  EXPECT_FALSE(play.CanUndo());
}

TEST(GamePlay, NothingMovesHomeByItselfAtTheStartOrAfterUndo) {
  // AH could go home at once, but a Play started from a position leaves it alone: moves home are
  // made only after a move of the player.
  Play play(7, Position("H-0 C-0 D-0 S-0", "", {"KD AH", "KC 2H", "QS"}));
  EXPECT_EQ(game::CardText(play.Position().Column(0).back()), "AH");
  // The king goes to an empty column; then AH and 2H go home by themselves.
  const auto moved = play.Move(Col(2), Col(3));
  EXPECT_TRUE(moved.made);
  EXPECT_EQ(moved.automatic, 2);
  EXPECT_EQ(play.Position().FoundationRank(game::Suit::Hearts), 2);
  // After Undo the moves home are not looked for again. If they were, AH would leave at once and
  // the position before the move could never be shown.
  ASSERT_TRUE(play.Undo());
  EXPECT_EQ(game::CardText(play.Position().Column(0).back()), "AH");
  EXPECT_EQ(play.Position().FoundationRank(game::Suit::Hearts), 0);
  EXPECT_EQ(play.DealNumber(), 7);
}

TEST(GamePlay, WinningMoveEndsPlay) {
  Play play(1);
  // Puts the play one move from its end and returns that move. The arranged position is no move of
  // the player, so there is nothing to undo.
  const auto [from, to] = play.ArrangeFinalMove();
  EXPECT_FALSE(play.CanUndo());
  EXPECT_FALSE(play.IsWon());
  EXPECT_TRUE(play.Move(from, to).made);
  EXPECT_TRUE(play.IsWon());
  // A won game must not be reported as stuck, even with no card left to play.
  EXPECT_FALSE(play.IsStuck());
}

// Every column ends in a black five, every free cell holds a red king:
// nothing can move, until one thing changes.
TEST(GamePlay, NoLegalMoveLeft) {
  struct Case {
    const char* what;
    const char* cells;
    std::vector<std::string> columns;
    bool stuck;
  };
  // 5C goes only on a red six and KD only into an empty column, so this layout is locked. 9D lies
  // covered and plays no part.
  const std::vector<std::string> fives(game::kColumns, "9D 5C");
  // Works on a copy, so each row differs from the locked layout in one column and the others stay
  // as they were.
  auto with = [&](int column, const std::string& cards) {
    auto columns = fives;
    columns[column] = cards;
    return columns;
  };
  const Case cases[] = {
      {"nothing moves", "KD KD KD KD", fives, true},
      {"an empty free cell", "KD KD KD -", fives, false},
      {"an empty column", "KD KD KD KD", with(3, ""), false},
      {"an ace exposed", "KD KD KD KD", with(3, "9D AH"), false},
      {"a red four on a black five", "KD KD KD KD", with(3, "9D 4H"), false},
      {"a black four has nowhere to go", "KD KD KD KD", with(3, "9D 4S"), true},
      {"a free cell's card fits a column", "KD KD KD 4D", fives, false},
  };
  for (const auto& c : cases) {
    // None of these positions is won, so IsStuck has to be the exact opposite of HasLegalMove in
    // every row.
    Play play(1, Position("H-0 C-0 D-0 S-0", c.cells, c.columns));
    EXPECT_EQ(play.IsStuck(), c.stuck) << c.what;
    EXPECT_EQ(play.Position().HasLegalMove(), !c.stuck) << c.what;
  }
}

TEST(GameSolverText, ReadBackAsWritten) {
  Play play(1);
  // The cells are filled out of order, leaving a gap, to show that the text keeps each card's own
  // cell: "6C - 3D -".
  play.Move(Col(5), Cell(2));
  play.Move(Col(4), Cell(0));
  const std::string text = play.Position().SolverText();
  const auto board = Board::FromSolverText(text);
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(board->SolverText(), text);
  // Cuts the text just before the first column line, keeping the line end of the cells line.
  EXPECT_EQ(text.substr(0, text.find("\n:") + 1),
            "Foundations: H-0 C-0 D-0 S-0\nFreecells: 6C - 3D -\n");
  // The last two texts have all eight column lines, so the one word at fault, the suit X or the
  // card 1X, is what must get them rejected.
  for (const char* bad :
       {"", "Foundations: H-0\nFreecells:\n",
        "Foundations: X-0 C-0 D-0 S-0\nFreecells:\n:\n:\n:\n:\n:\n:\n:\n:\n",
        "Foundations: H-0 C-0 D-0 S-0\nFreecells: 1X\n:\n:\n:\n:\n:\n:\n:\n:\n"}) {
    EXPECT_FALSE(Board::FromSolverText(bad).has_value()) << bad;
  }
}

TEST(GamePlay, DealThreeWonByKeys) {
  Play play(3);
  game::Choice choice;
  // The keys come in pairs, source and then destination. Play.Move also makes the moves home, so
  // each pair has to suit the board those leave behind.
  const std::string keys = game::testing::kDealThreeSolution;
  for (size_t i = 0; i < keys.size(); ++i) {
    // Checked before each key, so the win has to come with the last pair and no key may be left
    // over.
    ASSERT_FALSE(play.IsWon()) << "won before key " << i;
    const auto result = choice.Pick(*game::AimForKey(keys[i]), play.Position());
    if (i % 2 == 0) {
      ASSERT_EQ(result.kind, ChoiceResult::Kind::Selected) << "key " << i;
      continue;
    }
    ASSERT_EQ(result.kind, ChoiceResult::Kind::Move) << "key " << i;
    ASSERT_TRUE(play.Move(result.from, result.to).made) << "key " << i;
  }
  EXPECT_TRUE(play.IsWon());
}

TEST(GameKeys, KeysAimAtPlaces) {
  // A key that aims at nothing has no `kind`. `spot` counts only for Kind::Place, as the other
  // kinds are resolved against a board later.
  struct Case {
    char key;
    std::optional<Aim::Kind> kind;
    Spot spot;
  };
  const Case cases[] = {
      {'1', Aim::Kind::Place, Col(0)},
      {'8', Aim::Kind::Place, Col(7)},
      {'a', Aim::Kind::Place, Cell(0)},
      {'D', Aim::Kind::Place, Cell(3)},
      {'0', Aim::Kind::EmptyFreeCell, {}},
      {'9', Aim::Kind::Home, {}},
      {'h', Aim::Kind::Home, {}},
      {'H', Aim::Kind::Home, {}},
      {'e', std::nullopt, {}},
      {'r', std::nullopt, {}},
      {'n', std::nullopt, {}},
      {'\r', std::nullopt, {}},
      {' ', std::nullopt, {}},
  };
  for (const auto& c : cases) {
    const auto aim = game::AimForKey(c.key);
    ASSERT_EQ(aim.has_value(), c.kind.has_value()) << c.key;
    if (!aim) continue;
    EXPECT_EQ(aim->kind, *c.kind) << c.key;
    if (aim->kind == Aim::Kind::Place) {
      EXPECT_EQ(aim->spot, c.spot) << c.key;
    }
  }
}

TEST(GameKeys, TwoChoicesMakeAMove) {
  using Kind = ChoiceResult::Kind;
  // `from` is compared for Selected and Move, `to` only for Move; in the other rows they are not
  // checked.
  struct Case {
    const char* what;
    std::string keys;
    Kind last;
    Spot from;
    Spot to;
  };
  // Deal 1 with 3D in the third cell: its first and second cells are empty.
  Board board = Board::Deal(1);
  // With the third cell taken and the first two empty, the key 0 has a definite answer, the first
  // cell, and the key c has a card to pick up.
  ASSERT_TRUE(board.Move(Col(5), Cell(2)));
  // Choice does not judge a move between columns and cells: "12" gives Move, although Play refuses
  // 6S onto 9C. A move home is different, since a foundation must be found for the card: 2C has
  // none while AC is not home, so Choice itself refuses.
  const Case cases[] = {
      {"column to column", "12", Kind::Move, Col(0), Col(1)},
      {"column to a free cell", "3b", Kind::Move, Col(2), Cell(1)},
      {"column to the first empty cell", "40", Kind::Move, Col(3), Cell(0)},
      {"free cell to a column", "c7", Kind::Move, Cell(2), Col(6)},
      {"to the foundation by 9", "69", Kind::Refused, Col(5), {}},
      {"to the foundation by h", "6h", Kind::Refused, Col(5), {}},
      {"the source again drops it", "55", Kind::Dropped, Col(4), {}},
      {"an empty cell as source", "a", Kind::Refused, {}, {}},
      {"0 as source", "0", Kind::Refused, {}, {}},
      {"9 as source", "9", Kind::Refused, {}, {}},
      {"first key selects", "5", Kind::Selected, Col(4), {}},
  };
  for (const auto& c : cases) {
    // A new Choice for each row, so that no card stays selected from the row before.
    game::Choice choice;
    ChoiceResult result;
    for (char key : c.keys) result = choice.Pick(*game::AimForKey(key), board);
    EXPECT_EQ(result.kind, c.last) << c.what;
    if (c.last == Kind::Selected) {
      EXPECT_EQ(choice.Selected(), c.from) << c.what;
    } else {
      // Once a move, a refusal or a drop has been reported, the next key starts a new choice.
      EXPECT_EQ(choice.Selected(), std::nullopt) << c.what;
    }
    if (c.last == Kind::Move) {
      EXPECT_EQ(result.from, c.from) << c.what;
      EXPECT_EQ(result.to, c.to) << c.what;
    }
    if (c.last == Kind::Refused) {
      EXPECT_FALSE(result.why.empty()) << c.what;
    }
  }
}

TEST(GameKeys, HomeFindsTheFoundationAndFullCellsRefuse) {
  Board board = Position("H-0 C-0 D-0 S-0", "KD KD KD KD", {"9C AH", "2S"});
  game::Choice choice;
  EXPECT_EQ(choice.Pick(*game::AimForKey('1'), board).kind, ChoiceResult::Kind::Selected);
  // Pick only reports the move and leaves the board alone, so AH is still in the first column for
  // the later keys.
  const auto home = choice.Pick(*game::AimForKey('h'), board);
  EXPECT_EQ(home.kind, ChoiceResult::Kind::Move);
  EXPECT_EQ(home.to, Found(0));
  choice.Pick(*game::AimForKey('2'), board);
  const auto full = choice.Pick(*game::AimForKey('0'), board);
  EXPECT_EQ(full.kind, ChoiceResult::Kind::Refused);
  EXPECT_EQ(full.why, "No free cell is empty.");
  // The refusal dropped 2S, so this key selects it again. Had it stayed selected, the same key
  // would drop it and the 9 below would find no card.
  choice.Pick(*game::AimForKey('2'), board);
  EXPECT_EQ(choice.Pick(*game::AimForKey('9'), board).why, "2\u2660 cannot go home yet.");
  // A click on any foundation means the one the card belongs on.
  const Board twoOfHearts = Position("C-0 H-A D-0 S-0", "", {"9C 2H"});
  choice.Pick(*game::AimForKey('1'), twoOfHearts);
  const auto clicked = choice.Pick(Aim{Aim::Kind::Place, Found(3)}, twoOfHearts);
  EXPECT_EQ(clicked.kind, ChoiceResult::Kind::Move);
  EXPECT_EQ(clicked.to, Found(0));
  choice.Pick(*game::AimForKey('1'), board);
  // Drop forgets the selected card without a second key, and so without a move or a refusal.
  choice.Drop();
  EXPECT_EQ(choice.Selected(), std::nullopt);
}

}  // namespace
