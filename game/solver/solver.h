// Whether a position can be won, and the next move of a win, from Freecell
// Solver's library (third_party/fc-solve): the one part of the game that
// uses it. Portable; one call solves one position and may take up to about a
// second, so the window asks it on a worker thread (solver_worker.h).
#pragma once

#include <functional>
#include <stop_token>

#include "game/core/analysis.h"
#include "game/core/board.h"

namespace game {

// Caps on the searches of a position, so that none takes unbounded time or
// memory. Iterations are states a search expanded; stored states are what it
// keeps in memory. The automatic search's stored-positions caps come from a
// ceiling of 100 MB at the most we measured a stored position to take with
// the hash tables and allocation packs (about 1,000 bytes, deal -2's long
// columns; 650 to 850 bytes on most deals): 100,000 positions, 15,000 of
// them for the looking-glass scans and 85,000 for the single-card search
// (deal 11982's proof takes 83,000).
struct SolverLimits {
  long long iterations = 600'000;
  long long storedStates = 85'000;  // the single-card search's
  long long lookingGlassStoredStates = 15'000;
  // Iterations of the single-card search between two looks at the stop
  // request; the looking-glass scans, slower per iteration, make half as many.
  long long step = 8'000;
  // Looking-glass iterations before the single-card search joins in: most
  // deals are won within them, and the other search's steps would only
  // slow those down (about 3% over a million deals).
  long long lookingGlassFirst = 16'000;
  // Whether the looking-glass scans and the single-card search take part
  // (see Analyse).
  bool lookingGlass = true;
  bool singleCard = true;
  // Stored positions (both searches together) beyond which the solvers
  // that Analyse keeps for its thread are freed after the search instead of
  // recycled, so that their memory goes back.
  long long keptStoredStates = 20'000;
};

// Solves `position` as `search` asks: the automatic search is Analyse
// with the limits above. The longer one runs three searches one after the
// other, each alone, each one's memory freed before the next: the
// looking-glass scans up to 300,000 iterations and 100,000 stored positions
// (25 of the 26 deals of 1-1,000,000 that the automatic search leaves open
// are won within 190,000 and 55,000); the single-card search up to
// 1,300,000 stored positions (about 1,150 bytes each natively, about
// 1.5 GB: deal 739671 is won after about 490,000, deal -2 proven lost after
// about 1,160,000); then the looking-glass scans up to 1,500,000 iterations
// and 400,000 stored positions (deal 57148 is won after about 1,150,000 and
// 260,000, 750 MB).
Analysis AnalyseFor(Search search, const Board& position, std::stop_token stop = {});

// Solves `position` with two searches taking turns: Freecell Solver's
// "looking-glass" preset, which finds most wins fast but cannot prove a
// loss, and an exhaustive search of single-card moves, which proves the loss
// when it ends. A stop request is honoured within one step: `progress`, when
// given, hears the iterations so far after each step, just before the stop
// request is looked at (on the calling thread).
using SolverProgress = std::function<void(long long iterations)>;
Analysis Analyse(const Board& position, std::stop_token stop = {}, const SolverLimits& limits = {},
                 const SolverProgress& progress = {});

// Frees the solvers that Analyse keeps for the calling thread between its
// calls; a thread that called Analyse calls this before it ends.
void ReleaseThreadSolvers();

}  // namespace game
