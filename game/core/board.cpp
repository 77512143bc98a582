#include "game/core/board.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

bool InRange(Spot spot) {
  switch (spot.area) {
    case Area::Column: return spot.index >= 0 && spot.index < kColumns;
    case Area::FreeCell: return spot.index >= 0 && spot.index < kFreeCells;
    case Area::Foundation: return spot.index >= 0 && spot.index < kFoundations;
  }
  return false;
}

// `upper` may lie on `lower`'s column position above it: one rank higher, the other colour.
std::optional<int> RankFromChar(char ch) {
  const std::string_view ranks = "A23456789TJQK";
  const auto at = ranks.find(ch);
  if (at == std::string_view::npos) return {};
  return static_cast<int>(at) + 1;
}

std::optional<Suit> SuitFromChar(char ch) {
  const std::string_view suits = "CDHS";
  const auto at = suits.find(ch);
  if (at == std::string_view::npos) return {};
  return static_cast<Suit>(at);
}

std::optional<Card> CardFromText(std::string_view text) {
  if (text.size() != 2) return {};
  const auto rank = RankFromChar(text[0]);
  const auto suit = SuitFromChar(text[1]);
  if (!rank || !suit) return {};
  return Card{*rank, *suit};
}

// The words of a line after its label, split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
    const size_t end = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

bool Follows(Card lower, Card upper) {
  return upper.rank == lower.rank + 1 && IsRed(upper.suit) != IsRed(lower.suit);
}

}  // namespace

int RunLimit(int emptyFreeCells, int emptyColumns) {
  return (emptyFreeCells + 1) * (emptyColumns + 1);
}

Board::Board(Columns columns) : columns_(std::move(columns)) {}

Board Board::Deal(int number) { return Board(DealColumns(number)); }

std::optional<Board> Board::FromSolverText(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  const std::string_view foundationsLabel = "Foundations:";
  const std::string_view cellsLabel = "Freecells:";
  if (lines.size() != 2 + kColumns || !lines[0].starts_with(foundationsLabel) ||
      !lines[1].starts_with(cellsLabel)) {
    return {};
  }
  Board board{Columns{}};
  int foundation = 0;
  for (std::string_view word : Words(lines[0].substr(foundationsLabel.size()))) {
    const auto suit = word.size() == 3 && word[1] == '-' ? SuitFromChar(word[0]) : std::nullopt;
    if (!suit) return {};
    if (word[2] == '0') continue;
    const auto rank = RankFromChar(word[2]);
    if (!rank || foundation == kFoundations) return {};
    board.foundations_[foundation++] = Card{*rank, *suit};
  }
  const auto cells = Words(lines[1].substr(cellsLabel.size()));
  if (cells.size() > kFreeCells) return {};
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == "-") continue;
    const auto card = CardFromText(cells[i]);
    if (!card) return {};
    board.cells_[i] = card;
  }
  for (int c = 0; c < kColumns; ++c) {
    const std::string_view line = lines[2 + c];
    if (!line.starts_with(':')) return {};
    for (std::string_view word : Words(line.substr(1))) {
      const auto card = CardFromText(word);
      if (!card) return {};
      board.columns_[c].push_back(*card);
    }
  }
  return board;
}

std::optional<Card> Board::FoundationTop(int index) const { return foundations_.at(index); }

int Board::FoundationRank(Suit suit) const {
  for (const auto& top : foundations_) {
    if (top && top->suit == suit) return top->rank;
  }
  return 0;
}

std::optional<Card> Board::MovableCard(Spot from) const {
  if (!InRange(from)) return {};
  switch (from.area) {
    case Area::Column:
      if (columns_[from.index].empty()) return {};
      return columns_[from.index].back();
    case Area::FreeCell: return cells_[from.index];
    case Area::Foundation: return {};
  }
  return {};
}

int Board::RunLength(int column) const {
  const auto& cards = columns_.at(column);
  if (cards.empty()) return 0;
  int length = 1;
  for (size_t i = cards.size() - 1; i > 0 && Follows(cards[i], cards[i - 1]); --i) ++length;
  return length;
}

int Board::EmptyColumns() const {
  return static_cast<int>(std::count_if(columns_.begin(), columns_.end(),
                                        [](const auto& column) { return column.empty(); }));
}

int Board::EmptyFreeCells() const {
  return static_cast<int>(
      std::count_if(cells_.begin(), cells_.end(), [](const auto& cell) { return !cell; }));
}

int Board::RunLimitTo(Spot to) const {
  int emptyColumns = EmptyColumns();
  if (to.area == Area::Column && InRange(to) && columns_[to.index].empty()) --emptyColumns;
  return RunLimit(EmptyFreeCells(), emptyColumns);
}

bool Board::CanPlace(Card card, Spot to) const {
  switch (to.area) {
    case Area::Column: {
      const auto& column = columns_[to.index];
      return column.empty() || Follows(card, column.back());
    }
    case Area::FreeCell: return !cells_[to.index];
    case Area::Foundation: {
      const auto& top = foundations_[to.index];
      if (!top) return card.rank == 1;
      return top->suit == card.suit && top->rank + 1 == card.rank;
    }
  }
  return false;
}

Board::Plan Board::PlanMove(Spot from, Spot to, int maxCards) const {
  if (!InRange(from) || !InRange(to)) return {Refusal::NoSuchSpot};
  if (from == to) return {Refusal::SameSpot};
  if (from.area == Area::Foundation) return {Refusal::FromFoundation};
  const auto card = MovableCard(from);
  if (!card) return {Refusal::NoCard};
  if (to.area == Area::FreeCell && cells_[to.index]) return {Refusal::CellTaken};
  if (to.area != Area::Column || from.area != Area::Column) {
    return CanPlace(*card, to) ? Plan{Refusal::Allowed, 1} : Plan{Refusal::WrongCard};
  }
  const int run = RunLength(from.index);
  const int limit = RunLimitTo(to);
  const auto& target = columns_[to.index];
  if (target.empty()) return {Refusal::Allowed, std::max(1, std::min({run, limit, maxCards}))};
  // Ranks fall by one along a run, so only one of its cards can go on the target.
  const int wanted = target.back().rank - card->rank;
  const auto& source = columns_[from.index];
  if (wanted < 1 || wanted > run || !Follows(source[source.size() - wanted], target.back())) {
    return {Refusal::WrongCard};
  }
  if (wanted > limit) return {Refusal::TooManyCards, 0, wanted};
  return {Refusal::Allowed, wanted};
}

Refusal Board::Check(Spot from, Spot to, int maxCards) const {
  return PlanMove(from, to, maxCards).refusal;
}

int Board::CardsMoved(Spot from, Spot to, int maxCards) const {
  const Plan plan = PlanMove(from, to, maxCards);
  return plan.refusal == Refusal::Allowed ? plan.cards : 0;
}

std::string Board::WhyRefused(Spot from, Spot to, int maxCards) const {
  const Plan plan = PlanMove(from, to, maxCards);
  switch (plan.refusal) {
    case Refusal::Allowed: return {};
    case Refusal::NoCard: return "There is no card to move there.";
    case Refusal::SameSpot: return "The card is already there.";
    case Refusal::FromFoundation: return "Cards on the foundations stay there.";
    case Refusal::CellTaken: return "That free cell is taken.";
    case Refusal::WrongCard: {
      const std::string what = CardName(*MovableCard(from));
      if (to.area == Area::Foundation) return what + " does not go on that foundation.";
      const std::string target = CardName(columns_[to.index].back());
      if (from.area == Area::FreeCell || RunLength(from.index) == 1) {
        return what + " does not go on " + target + ".";
      }
      return "No card of the run ending in " + what + " goes on " + target + ".";
    }
    case Refusal::TooManyCards:
      return "Moving " + std::to_string(plan.wanted) + " cards needs more free cells or " +
             "empty columns: " + std::to_string(RunLimitTo(to)) + " can move now.";
    case Refusal::NoSuchSpot: return "There is no such place.";
  }
  return {};
}

bool Board::Move(Spot from, Spot to, int maxCards) {
  const Plan plan = PlanMove(from, to, maxCards);
  if (plan.refusal != Refusal::Allowed) return false;
  if (from.area == Area::FreeCell) {
    const Card card = *cells_[from.index];
    cells_[from.index].reset();
    if (to.area == Area::Column) columns_[to.index].push_back(card);
    if (to.area == Area::FreeCell) cells_[to.index] = card;
    if (to.area == Area::Foundation) foundations_[to.index] = card;
    return true;
  }
  auto& source = columns_[from.index];
  const auto first = source.end() - plan.cards;
  switch (to.area) {
    case Area::Column:
      columns_[to.index].insert(columns_[to.index].end(), first, source.end());
      break;
    case Area::FreeCell: cells_[to.index] = source.back(); break;
    case Area::Foundation: foundations_[to.index] = source.back(); break;
  }
  source.erase(first, source.end());
  return true;
}

std::optional<Spot> Board::FoundationFor(Spot from) const {
  for (int i = 0; i < kFoundations; ++i) {
    const Spot to{Area::Foundation, i};
    if (CanMove(from, to)) return to;
  }
  return {};
}

std::optional<Spot> Board::EmptyFreeCell() const {
  for (int i = 0; i < kFreeCells; ++i) {
    if (!cells_[i]) return Spot{Area::FreeCell, i};
  }
  return {};
}

std::optional<std::pair<Spot, Spot>> Board::SafeMoveHome() const {
  const auto safe = [this](Card card) {
    if (FoundationRank(card.suit) != card.rank - 1) return false;
    if (card.rank <= 2) return true;
    for (Suit other : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
      if (IsRed(other) != IsRed(card.suit) && FoundationRank(other) < card.rank - 1) return false;
    }
    return true;
  };
  std::array<Spot, kFreeCells + kColumns> sources;
  for (int i = 0; i < kFreeCells; ++i) sources[i] = {Area::FreeCell, i};
  for (int i = 0; i < kColumns; ++i) sources[kFreeCells + i] = {Area::Column, i};
  for (const Spot from : sources) {
    const auto card = MovableCard(from);
    if (!card || !safe(*card)) continue;
    if (const auto home = FoundationFor(from)) return std::pair{from, *home};
  }
  return {};
}

bool Board::HasLegalMove() const {
  // An empty free cell or column takes any card, and a run move of several
  // cards needs one of them, so beyond that single cards are enough to try.
  if (EmptyFreeCells() > 0 || EmptyColumns() > 0) {
    for (int i = 0; i < kFreeCells; ++i) {
      if (cells_[i]) return true;
    }
    for (const auto& column : columns_) {
      if (!column.empty()) return true;
    }
    return false;
  }
  for (int i = 0; i < kFreeCells + kColumns; ++i) {
    const Spot from = i < kFreeCells ? Spot{Area::FreeCell, i} : Spot{Area::Column, i - kFreeCells};
    if (FoundationFor(from)) return true;
    for (int c = 0; c < kColumns; ++c) {
      if (CanMove(from, {Area::Column, c})) return true;
    }
  }
  return false;
}

bool Board::IsWon() const {
  for (const auto& top : foundations_) {
    if (!top || top->rank != kRanks) return false;
  }
  return true;
}

std::string Board::SolverText() const {
  std::string text = "Foundations:";
  for (Suit suit : {Suit::Hearts, Suit::Clubs, Suit::Diamonds, Suit::Spades}) {
    text += ' ';
    text += SuitChar(suit);
    text += '-';
    const int rank = FoundationRank(suit);
    text += rank == 0 ? '0' : RankChar(rank);
  }
  text += "\nFreecells:";
  for (const auto& cell : cells_) text += cell ? ' ' + CardText(*cell) : std::string(" -");
  text += '\n';
  for (const auto& column : columns_) {
    text += ':';
    for (const Card& card : column) text += ' ' + CardText(card);
    text += '\n';
  }
  return text;
}

std::pair<Spot, Spot> Board::ArrangeFinalMove() {
  for (auto& column : columns_) column.clear();
  for (auto& cell : cells_) cell.reset();
  for (int i = 0; i < kFoundations; ++i) {
    const auto suit = static_cast<Suit>(i);
    foundations_[i] = Card{suit == Suit::Spades ? kRanks - 1 : kRanks, suit};
  }
  columns_[0].push_back(Card{kRanks, Suit::Spades});
  return {Spot{Area::Column, 0}, Spot{Area::Foundation, static_cast<int>(Suit::Spades)}};
}

}  // namespace game
