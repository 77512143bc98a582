#include "game/solver/solver.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "freecell-solver/fcs_cl.h"
#include "freecell-solver/fcs_user.h"
#include "game/solver/solver_presets.h"

namespace game {
namespace {

enum class Outcome { Suspended, Solved, Exhausted, Capped, Failed };

class Solver {
 public:
  Solver() : user_(freecell_solver_user_alloc()) {}
  ~Solver() {
    if (user_) freecell_solver_user_free(user_);
  }
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  template <size_t N>
  bool Configure(const char* const (&args)[N]) {
    if (!user_) return false;
    std::vector<freecell_solver_str_t> argv(std::begin(args), std::end(args));
    char* error = nullptr;
    int lastArg = 0;
    const int status = freecell_solver_user_cmd_line_parse_args_with_file_nesting_count(
        user_, static_cast<int>(argv.size()), argv.data(), 0, nullptr, nullptr, nullptr, &error,
        &lastArg, -1, nullptr);
    std::free(error);
    return status == FCS_CMD_LINE_OK;
  }

  // Searches on until `allowed` iterations in all; the first call starts
  // the search of `text`, later ones resume it. Suspended means it may go on.
  Outcome Advance(const std::string& text, long long allowed, long long storedStates) {
    freecell_solver_user_limit_iterations_long(user_, allowed);
    int status;
    if (!started_) {
      started_ = true;
      freecell_solver_user_limit_num_states_in_collection_long(user_, storedStates);
      status = freecell_solver_user_solve_board(user_, text.c_str());
    } else {
      status = freecell_solver_user_resume_solution(user_);
    }
    switch (status) {
      case FCS_STATE_WAS_SOLVED: return Outcome::Solved;
      case FCS_STATE_IS_NOT_SOLVEABLE: return Outcome::Exhausted;
      case FCS_STATE_SUSPEND_PROCESS:
      case FCS_STATE_SOFT_SUSPEND_PROCESS:
        return freecell_solver_user_get_num_states_in_collection_long(user_) >= storedStates
                   ? Outcome::Capped
                   : Outcome::Suspended;
      default: return Outcome::Failed;
    }
  }

  // Ready for another position, keeping the configuration; frees the
  // positions stored.
  void Recycle() {
    if (started_) freecell_solver_user_recycle(user_);
    started_ = false;
  }

  long long Iterations() const {
    return started_ ? freecell_solver_user_get_num_times_long(user_) : 0;
  }
  long long StoredStates() const {
    return started_ ? freecell_solver_user_get_num_states_in_collection_long(user_) : 0;
  }

  // The solution found, without the solver's own bookkeeping entries.
  std::vector<fcs_move_t> Moves() {
    std::vector<fcs_move_t> moves;
    fcs_move_t move;
    while (freecell_solver_user_get_next_move(user_, &move) == 0) {
      const int type = move.c[FCS_MOVE_TYPE];
      if (type != FCS_MOVE_TYPE_CANONIZE && type != FCS_MOVE_TYPE_SEPARATOR &&
          type != FCS_MOVE_TYPE_NULL) {
        moves.push_back(move);
      }
    }
    return moves;
  }

 private:
  void* user_;
  bool started_ = false;
};

Spot ColumnSpot(int index) { return Spot{Area::Column, index}; }
Spot CellSpot(int index) { return Spot{Area::FreeCell, index}; }

// The solver's move as moves our game accepts on `position`; empty when
// it does not fit the position.
std::vector<Hint> StepsFor(const Board& position, const fcs_move_t& move) {
  const int src = move.c[FCS_MOVE_SRC];
  const int dest = move.c[FCS_MOVE_DEST];
  std::optional<Spot> from;
  std::optional<Spot> to;
  switch (move.c[FCS_MOVE_TYPE]) {
    case FCS_MOVE_TYPE_STACK_TO_STACK:
      return RunMoveSteps(position, src, dest, move.c[FCS_MOVE_NUM_CARDS_IN_SEQ]);
    case FCS_MOVE_TYPE_STACK_TO_FREECELL:
      from = ColumnSpot(src);
      to = CellSpot(dest);
      break;
    case FCS_MOVE_TYPE_FREECELL_TO_STACK:
      from = CellSpot(src);
      to = ColumnSpot(dest);
      break;
    case FCS_MOVE_TYPE_FREECELL_TO_FREECELL:
      from = CellSpot(src);
      to = CellSpot(dest);
      break;
    case FCS_MOVE_TYPE_STACK_TO_FOUNDATION:
      from = ColumnSpot(src);
      to = position.FoundationFor(*from);
      break;
    case FCS_MOVE_TYPE_FREECELL_TO_FOUNDATION:
      from = CellSpot(src);
      to = position.FoundationFor(*from);
      break;
    default: return {};
  }
  if (!from || !to || position.CardsMoved(*from, *to, 1) != 1) return {};
  return {Hint{*from, *to, 1}};
}

// The solver's whole solution as our game's moves by card, played out on a
// copy of `position`; empty when some move does not fit.
std::vector<PlanStep> PlanOf(const Board& position, const std::vector<fcs_move_t>& moves) {
  Board board = position;
  std::vector<PlanStep> plan;
  for (const fcs_move_t& move : moves) {
    const auto steps = StepsFor(board, move);
    if (steps.empty()) return {};
    for (const Hint& step : steps) {
      PlanStep planned{*board.MovableCard(step.from), step.to.area, std::nullopt};
      if (step.from.area == Area::Column) {
        const auto& column = board.Column(step.from.index);
        planned.card = column[column.size() - step.cards];
      }
      if (step.to.area == Area::Column && !board.Column(step.to.index).empty()) {
        planned.onto = board.Column(step.to.index).back();
      }
      if (!board.Move(step.from, step.to, step.cards)) return {};
      plan.push_back(planned);
    }
  }
  if (!board.IsWon()) return {};
  return plan;
}

// A thread's two solvers, kept between its calls of Analyse. Held by a
// plain pointer: mingw's runtime may free a thread_local object's storage
// before its destructor runs at the thread's end, so the thread frees them
// itself (ReleaseThreadSolvers).
struct ThreadSolvers {
  Solver fast;
  bool fastConfigured = fast.Configure(presets::kLookingGlass);
  std::optional<Solver> thorough;
  bool thoroughConfigured = false;
};
thread_local ThreadSolvers* threadSolvers = nullptr;

}  // namespace

void ReleaseThreadSolvers() {
  delete threadSolvers;
  threadSolvers = nullptr;
}

Analysis Analyse(const Board& position, std::stop_token stop, const SolverLimits& limits,
                 const SolverProgress& progress) {
  if (position.IsWon()) {
    Analysis won;
    won.verdict = Verdict::Winnable;
    return won;
  }
  // The two searches take turns, a step each: the looking-glass scans find
  // most wins fast but prune, so only their wins count; the single-card
  // search proves a loss when it ends (deal 11982 in under 100,000
  // iterations, where the looking-glass scans take twice that to give up).
  // The looking-glass scans' half of the iterations cap keeps their time
  // near the single-card search's.
  // Each thread keeps its two solvers, configured once and recycled after
  // each position (as Freecell Solver's range solvers do); the single-card
  // search is set up only when the looking-glass scans' head start brings no
  // win, which is rare.
  if (!threadSolvers) threadSolvers = new ThreadSolvers;
  Solver& fast = threadSolvers->fast;
  const bool fastConfigured = threadSolvers->fastConfigured;
  std::optional<Solver>& thorough = threadSolvers->thorough;
  bool& thoroughConfigured = threadSolvers->thoroughConfigured;
  // A search that stored more than the automatic search keeps frees the
  // solvers: the library holds on to what they grew to (positions in its
  // recycle bins, hash tables at full size) until they are freed.
  struct Recycler {
    Solver& fast;
    std::optional<Solver>& thorough;
    bool release = false;
    ~Recycler() {
      if (release) {
        ReleaseThreadSolvers();
        return;
      }
      fast.Recycle();
      if (thorough) thorough->Recycle();
    }
  } recycler{fast, thorough};
  bool fastGoing = fastConfigured && limits.lookingGlass;
  bool thoroughGoing = limits.singleCard;
  const std::string text = position.SolverText();
  Analysis analysis;
  auto solved = [&](Solver& solver) {
    // A solution we could not follow leaves the verdict unknown.
    if (auto followed = FollowPlan(position, PlanOf(position, solver.Moves()))) {
      analysis.verdict = Verdict::Winnable;
      analysis.hint = followed->hint;
      analysis.plan = std::move(followed->plan);
    }
  };
  // Each search's iterations so far allowed; the looking-glass scans make
  // half a step a turn, up to half the iterations cap.
  long long fastAllowed = 0;
  long long thoroughAllowed = 0;
  const long long fastCap = limits.iterations / 2;
  while (fastGoing || thoroughGoing) {
    if (fastGoing) {
      fastAllowed = std::min(fastAllowed + limits.step / 2, fastCap);
      const Outcome outcome = fast.Advance(text, fastAllowed, limits.lookingGlassStoredStates);
      if (outcome == Outcome::Solved) solved(fast);
      if (analysis.verdict == Verdict::Winnable) break;
      fastGoing = outcome == Outcome::Suspended && fastAllowed < fastCap;
    }
    // The single-card search joins once the looking-glass scans have had
    // their head start (or ended) without a win.
    if (thoroughGoing && (!fastGoing || fast.Iterations() >= limits.lookingGlassFirst)) {
      if (!thorough) {
        thorough.emplace();
        thoroughConfigured = thorough->Configure(presets::kSingleCards);
      }
      thoroughGoing = thoroughConfigured;
      if (thoroughGoing) {
        thoroughAllowed = std::min(thoroughAllowed + limits.step, limits.iterations);
        const Outcome outcome = thorough->Advance(text, thoroughAllowed, limits.storedStates);
        if (outcome == Outcome::Solved) solved(*thorough);
        if (outcome == Outcome::Exhausted) analysis.verdict = Verdict::Unwinnable;
        if (analysis.verdict != Verdict::Unknown) break;
        thoroughGoing = outcome == Outcome::Suspended && thoroughAllowed < limits.iterations;
      }
    }
    if (!fastGoing && !thoroughGoing) break;
    if (progress) progress(fast.Iterations() + (thorough ? thorough->Iterations() : 0));
    if (stop.stop_requested()) {
      analysis.stopped = true;
      break;
    }
  }
  // Read before the recycler clears them.
  analysis.iterations = fast.Iterations() + (thorough ? thorough->Iterations() : 0);
  analysis.storedStates = fast.StoredStates() + (thorough ? thorough->StoredStates() : 0);
  recycler.release = analysis.storedStates > limits.keptStoredStates;
  return analysis;
}

Analysis AnalyseFor(Search search, const Board& position, std::stop_token stop) {
  if (search == Search::Automatic) return Analyse(position, stop);
  // Three searches, each alone and freed before the next (Analyse frees the
  // solvers of a search that stored more than the automatic one keeps): the
  // looking-glass scans a little further than the automatic search lets
  // them, which wins most deals it left open within a tenth of a second;
  // the complete single-card search; the looking-glass scans much further.
  SolverLimits nearer;
  nearer.singleCard = false;
  nearer.iterations = 600'000;  // the looking-glass scans make half as many
  nearer.lookingGlassStoredStates = 100'000;
  SolverLimits single;
  single.lookingGlass = false;
  single.iterations = 1'300'000;
  single.storedStates = 1'300'000;
  SolverLimits further;
  further.singleCard = false;
  further.iterations = 3'000'000;
  further.lookingGlassStoredStates = 400'000;
  Analysis analysis;
  for (const SolverLimits* limits : {&nearer, &single, &further}) {
    const Analysis next = Analyse(position, stop, *limits);
    const long long iterations = analysis.iterations + next.iterations;
    const long long stored = std::max(analysis.storedStates, next.storedStates);
    analysis = next;
    analysis.iterations = iterations;
    analysis.storedStates = stored;
    if (analysis.verdict != Verdict::Unknown || analysis.stopped) break;
  }
  return analysis;
}

}  // namespace game
