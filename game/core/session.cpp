#include "game/core/session.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/deal.h"

namespace game {

namespace {

constexpr char kNoMoveLeft[] = "No legal move is left. Undo (F10) or restart the game.";
constexpr char kChooseTarget[] = " chosen: now choose where it goes (Esc drops it).";
constexpr char kDemoRunning[] = "Demo: any key or click stops it.";
constexpr char kDemoWon[] = "The demo won this deal: it is not counted in the statistics.";

// Why the demo cannot play from the current position; none when it can.
const char* WhyNoDemo(const SolverStatus& solver) {
  if (!solver.CurrentAnswered()) return "No demo: the solver has no verdict on this position yet.";
  switch (solver.CurrentVerdict()) {
    case Verdict::Winnable: return nullptr;
    case Verdict::Unwinnable: return "No demo: this position cannot be won.";
    case Verdict::Unknown: break;
  }
  return "No demo: the solver could not tell whether this position can be won.";
}

}  // namespace

Session::Session(SessionView& view, SettingsStore& store, uint32_t seed)
    : view_(view),
      store_(store),
      random_(seed),
      statistics_(ReadTotals(store.Reader())),
      options_(ReadOptions(store.Reader())) {}

int Session::RandomDeal() { return std::uniform_int_distribution<int>(1, kRandomDealMax)(random_); }

void Session::NewGame() {
  if (ConfirmResign()) StartDeal(RandomDeal(), false);
}

void Session::SelectGame() {
  if (ConfirmResign()) AskAndStartDeal();
}

void Session::Restart() {
  if (play_ && ConfirmResign()) StartDeal(play_->DealNumber(), fromSelectGame_);
}

void Session::Close() {
  if (ConfirmResign()) view_.Close();
}

bool Session::ConfirmResign() {
  StopDemo();
  if (!inProgress_) return true;
  if (!view_.AskResign()) return false;
  // Counted at once: a Game Number box cancelled after this leaves the deal
  // in progress, and a second resign of the same deal is not counted again.
  Count(false);
  return true;
}

void Session::Count(bool won) {
  // The demo's win is not the player's; a streak goes on past it.
  if (won && demoPlayed_) return;
  const int deal = play_->DealNumber();
  // Added to the totals as stored now, not as read at start: another copy
  // of the game may have counted since.
  store_.Exclusively([&] {
    statistics_.Resume(ReadTotals(store_.Reader()));
    if (won ? statistics_.CountWin(deal) : statistics_.CountLoss(deal)) {
      WriteTotals(statistics_.Total(), store_.Writer());
    }
  });
}

StatisticsLines Session::StatisticsText() {
  store_.Exclusively([&] { statistics_.Resume(ReadTotals(store_.Reader())); });
  return LinesOf(statistics_);
}

void Session::ClearStatistics() {
  store_.Exclusively([&] {
    statistics_.Clear();
    WriteTotals(statistics_.Total(), store_.Writer());
  });
}

void Session::AskAndStartDeal() {
  if (const auto chosen = view_.AskGameNumber(RandomDeal())) StartDeal(*chosen, true);
}

void Session::StartDeal(int number, bool fromSelectGame) {
  view_.EndMoves();
  play_.emplace(number);
  fromSelectGame_ = fromSelectGame;
  inProgress_ = true;
  if (demo_) EndDemo();
  demoPlayed_ = false;
  ForgetPress();
  choice_.Drop();
  solver_.DealStarted(play_->Position());
  view_.SetTitle("FreeCell Game #" + std::to_string(number));
  AskSolver();
  ShowPositionStatus();
  view_.Redraw();
}

void Session::ShowStatistics() { view_.ShowStatistics(); }

void Session::ShowOptions() {
  const auto chosen = view_.AskOptions(options_);
  if (!chosen) return;
  options_ = *chosen;
  WriteOptions(options_, store_.Writer());
  if (!options_.refusalMessages) ShowPositionStatus();
}

std::optional<std::string> Session::SolverText() const {
  if (!play_) return {};
  return play_->Position().SolverText();
}

void Session::Refuse(const std::string& why) {
  view_.Beep();
  if (options_.refusalMessages) {
    HoldStatus(why);
  } else {
    ShowPositionStatus();
  }
}

void Session::ShowPositionStatus() {
  statusHeld_ = false;
  if (!Playing()) {
    view_.SetStatus("");
  } else if (demo_) {
    view_.SetStatus(kDemoRunning);
  } else if (play_->IsStuck()) {
    view_.SetStatus(kNoMoveLeft);
  } else {
    view_.SetStatus(solver_.Text());
  }
}

void Session::HoldStatus(const std::string& text) {
  statusHeld_ = true;
  view_.SetStatus(text);
}

// Each new position is solved once; a position answered already (after
// Undo, or along the solution a hint came from) stops the search of the
// one before. Earlier positions are solved for the count of Undos.
void Session::AskSolver() {
  if (const auto request = solver_.StartSearch()) {
    view_.Solve(*request);
  } else {
    view_.StopSolving();
  }
}

void Session::Solved(long long request, const Analysis& analysis) {
  if (!Playing() || !solver_.Solved(request, analysis)) return;
  AskSolver();
  if (solver_.ShownHint()) {
    // The hint asked for while the solver ran: it replaces a held line.
    ShowPositionStatus();
    view_.Redraw();
  } else if (!statusHeld_) {
    ShowPositionStatus();
  }
}

void Session::SearchTakesLong(long long request) {
  if (Playing() && solver_.SearchTakesLong(request) && !statusHeld_) ShowPositionStatus();
}

void Session::AskHint() {
  StopDemo();
  if (!Playing()) {
    view_.Beep();
    return;
  }
  ForgetPress();
  choice_.Drop();
  if (const auto longer = solver_.HintAsked()) view_.Solve(*longer);
  ShowPositionStatus();
  view_.Redraw();
}

void Session::PlayHint() {
  StopDemo();
  if (!Playing()) return;
  if (const auto hint = solver_.TakeHint()) MakeMove(hint->from, hint->to, hint->cards);
}

void Session::DropHint() {
  StopDemo();
  if (!Playing()) return;
  const bool marked = solver_.ShownHint().has_value();
  const std::string before = solver_.Text();
  solver_.OtherInput();
  if (!statusHeld_ && solver_.Text() != before) ShowPositionStatus();
  if (marked) view_.Redraw();
}

// Every move goes through here, so that a won deal is noticed whichever way
// its last card went home.
bool Session::MakeMove(Spot from, Spot to, int maxCards) {
  if (!Playing()) return false;
  const Board before = play_->Position();
  const MoveResult result = play_->Move(from, to, maxCards);
  if (result.made && !options_.quickPlay) view_.ShowMoves(before, result.steps);
  view_.Redraw();
  if (!result.made) {
    Refuse(result.why);
    return false;
  }
  solver_.Moved(play_->Position());
  if (play_->IsWon()) {
    inProgress_ = false;
    view_.StopSolving();
    ShowPositionStatus();
    Count(true);
    view_.ShowGameOverSoon();
    return true;
  }
  AskSolver();
  ShowPositionStatus();
  return true;
}

void Session::Undo() {
  DropHint();
  if (!Playing() || !play_->Undo()) {
    view_.Beep();
    return;
  }
  view_.EndMoves();
  ForgetPress();
  choice_.Drop();
  solver_.Undone();
  AskSolver();
  ShowPositionStatus();
  view_.Redraw();
}

void Session::Demo() {
  DropHint();
  if (!Playing()) {
    view_.Beep();
    return;
  }
  ForgetPress();
  choice_.Drop();
  view_.Redraw();
  if (const char* why = WhyNoDemo(solver_)) {
    HoldStatus(why);
    return;
  }
  demo_ = true;
  view_.RunDemo(true);
  ShowPositionStatus();
  DemoTick();
}

void Session::DemoTick() {
  if (!demo_) return;
  if (!Playing()) {
    EndDemo();
    return;
  }
  if (const auto move = solver_.TakePlannedMove()) {
    demoPlayed_ = true;
    if (!MakeMove(move->from, move->to, move->cards)) {
      EndDemo();
    } else if (play_->IsWon()) {
      EndDemo();
      HoldStatus(kDemoWon);
    }
    return;
  }
  // Where the solution no longer fits (FollowPlan), the solver is asked
  // again: the demo waits for its answer.
  if (const char* why = WhyNoDemo(solver_); why && solver_.CurrentAnswered()) {
    EndDemo();
    HoldStatus(why);
  }
}

void Session::StopDemo() {
  if (!demo_) return;
  EndDemo();
  if (Playing()) ShowPositionStatus();
}

void Session::EndDemo() {
  demo_ = false;
  view_.RunDemo(false);
}

// Redo never reaches a won position: once won, no move is undone.
void Session::Redo() {
  DropHint();
  if (!Playing()) {
    view_.Beep();
    return;
  }
  const Board before = play_->Position();
  const std::optional<std::vector<MoveStep>> moves = play_->Redo();
  if (!moves) {
    view_.Beep();
    return;
  }
  // A move made again glides as it did the first time.
  if (!options_.quickPlay) view_.ShowMoves(before, *moves);
  ForgetPress();
  choice_.Drop();
  solver_.Redone();
  AskSolver();
  ShowPositionStatus();
  view_.Redraw();
}

void Session::GameOver() {
  const GameOverAnswer answer = view_.AskGameOver(fromSelectGame_);
  if (!answer.playAgain) return;
  if (answer.selectGame) {
    AskAndStartDeal();
  } else {
    StartDeal(RandomDeal(), false);
  }
}

void Session::WinDealNow() {
  if (!Playing()) return;
  ForgetPress();
  choice_.Drop();
  const auto [from, to] = play_->ArrangeFinalMove();
  MakeMove(from, to);
}

void Session::Follow(const ChoiceResult& result, int maxCards) {
  view_.Redraw();
  switch (result.kind) {
    case ChoiceResult::Kind::Selected:
      if (const auto card = play_->Position().MovableCard(result.from)) {
        HoldStatus(CardName(*card) + kChooseTarget);
      }
      break;
    case ChoiceResult::Kind::Dropped: ShowPositionStatus(); break;
    case ChoiceResult::Kind::Move: MakeMove(result.from, result.to, maxCards); break;
    case ChoiceResult::Kind::Refused: Refuse(result.why); break;
  }
}

void Session::DropChoice() {
  if (!choice_.Selected()) return;
  choice_.Drop();
  ForgetPress();
  ShowPositionStatus();
  view_.Redraw();
}

void Session::ForgetPress() {
  const bool captured = press_.has_value();
  press_.reset();
  dragging_ = false;
  if (captured) view_.CaptureMouse(false);
}

void Session::KeyTyped(char key) {
  if (!Playing() || press_) return;
  DropHint();
  if (const auto aim = AimForKey(key)) Follow(choice_.Pick(*aim, play_->Position()));
}

void Session::Escape() {
  if (Playing() && solver_.StopLongerSearch()) {
    view_.StopSolving();
    if (!statusHeld_) ShowPositionStatus();
  }
  DropHint();
  DropChoice();
}

void Session::ButtonDown(Point point, const Geometry& g) {
  if (!Playing()) return;
  DropHint();
  const auto spot = g.HitTest(point);
  const Board& board = play_->Position();
  if (choice_.Selected()) {
    // The second click of click and click names the target.
    if (spot) {
      Follow(choice_.Pick({Aim::Kind::Place, *spot}, board));
    } else {
      DropChoice();
    }
    return;
  }
  if (!spot || !board.MovableCard(*spot)) return;
  // The pressed cards may still be on their way: they land under the pointer.
  view_.EndMoves();
  Follow(choice_.Pick({Aim::Kind::Place, *spot}, board));
  Press press{*spot, point, {}, 1};
  Rect first = g.TopSlot(spot->index);
  if (spot->area == Area::Column) {
    const size_t count = board.Column(spot->index).size();
    const int run = board.RunLength(spot->index);
    const size_t at = g.CardAt(spot->index, count, point).value_or(count - 1);
    press.cards = std::clamp(static_cast<int>(count - at), 1, run);
    first = g.ColumnCard(spot->index, count - press.cards, count);
  }
  press.grab = {point.x - first.left, point.y - first.top};
  press_ = press;
  dragPoint_ = point;
  view_.CaptureMouse(true);
}

void Session::MouseMove(Point point, bool buttonDown, Point dragSlack) {
  if (!press_ || !buttonDown) return;
  if (!dragging_ && std::abs(point.x - press_->point.x) <= dragSlack.x &&
      std::abs(point.y - press_->point.y) <= dragSlack.y) {
    return;
  }
  dragging_ = true;
  dragPoint_ = point;
  view_.Redraw();
}

void Session::ButtonUp(Point point, const Geometry& g) {
  if (!press_) return;
  const Press press = *press_;
  const bool dragged = dragging_;
  ForgetPress();
  // Without a drag this was a click: the card stays chosen for the next one.
  if (!dragged || !Playing()) return;
  view_.Redraw();
  const auto spot = g.HitTest(point);
  if (!spot || *spot == press.from) {
    DropChoice();
    return;
  }
  Follow(choice_.Pick({Aim::Kind::Place, *spot}, play_->Position()), press.cards);
}

void Session::DoubleClick(Point point, const Geometry& g) {
  if (!Playing()) return;
  DropHint();
  ForgetPress();
  choice_.Drop();
  view_.Redraw();
  const auto spot = g.HitTest(point);
  const Board& board = play_->Position();
  if (!spot || !board.MovableCard(*spot)) return;
  const auto aim = options_.doubleClickToFreeCell && spot->area == Area::Column
                       ? Aim::Kind::EmptyFreeCell
                       : Aim::Kind::Home;
  Follow(choice_.Pick({Aim::Kind::Place, *spot}, board), kDeckSize);
  Follow(choice_.Pick({aim, {}}, board));
}

void Session::CaptureLost() {
  if (!press_) return;
  press_.reset();
  dragging_ = false;
  view_.Redraw();
}

}  // namespace game
