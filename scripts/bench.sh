#!/usr/bin/env bash
# Builds the benchmarks and prints their figures, natively (a release build
# without sanitizers) and under Wine. Figures only: it never fails a build.
# The solver's figures over deals 1-1,000,000 against Debian's range solver
# (every verdict, the longer searches counted) take about six minutes, too
# long for here; after this script has built them:
#   build/bench-native/bench/solver_bench 1 1000000
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh test || exit 0
# Debian's Freecell Solver, which solver_bench compares ours with.
command -v freecell-solver-range-parallel-solve >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq freecell-solver-bin >/dev/null ||
  echo "bench: freecell-solver-bin not installed; solver_bench runs without it"
cmake -S . -B build/bench-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DDLM_TESTS=OFF -DDLM_BENCH=ON >/dev/null &&
  cmake --build build/bench-native -j"$(nproc)" >/dev/null || { echo "bench: native build failed"; exit 0; }
bash scripts/build.sh -DDLM_BENCH=ON >/dev/null || { echo "bench: Windows build failed"; exit 0; }
for exe in build/bench-native/bench/*_bench; do
  [ -x "$exe" ] || continue
  echo "=== $(basename "$exe") (native)"
  "$exe" || true
done
run_wine() {
  for exe in build/win/bench/*_bench.exe; do
    [ -f "$exe" ] || continue
    echo "=== $(basename "$exe") (Wine)"
    wine "$exe" || true
  done
  # Our game's solver under Wine: verdicts and hints over deals 1-1000, the
  # hard deals and full-free-cell positions, their memory and longer searches.
  if [ -f build/win/bench/ui_bench.exe ]; then
    echo "=== ui_bench.exe solver (Wine)"
    wine build/win/bench/ui_bench.exe solver || true
  fi
}
export -f run_wine
bash scripts/with-wine.sh bash -c run_wine || true
exit 0
