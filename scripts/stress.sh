#!/usr/bin/env bash
# The long versions of four checks that CI runs short, with their figures:
#   1. 1,000 kills in the middle of saves: every file left loads as the old
#      or the new content;
#   2. 10 million runs of the data file reader under the fuzzer;
#   3. 1,000 Next clicks end to end, every deal checked;
#   4. 100 closes of Dealminder from outside with a start at the same moment:
#      one Dealminder runs after each.
#   scripts/stress.sh [kills] [fuzz runs] [clicks] [close-and-start pairs]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
kills=${1:-1000}
runs=${2:-10000000}
clicks=${3:-1000}
pairs=${4:-100}
bash scripts/install-deps.sh test || exit 1
bash scripts/build.sh >/dev/null || exit 1
logs="$root/build/stress-logs"; mkdir -p "$logs"
status=0

echo "=== $kills kills in the middle of saves"
start=$(date +%s)
DLM_SAVE_KILL_RUNS=$kills bash scripts/with-wine.sh wine build/win/tests/wine/wine_tests.exe \
  --gtest_filter='SaveKill.*' >"$logs/save-kill.log" 2>&1 || status=1
grep -E 'kills:|FAILED|PASSED' "$logs/save-kill.log"
echo "$(( $(date +%s) - start )) s"

echo "=== $runs fuzz runs of the data file reader"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDLM_FUZZ=ON -DDLM_TESTS=OFF >/dev/null &&
  cmake --build build/fuzz -j"$(nproc)" --target load_data_fuzz >/dev/null || exit 1
mkdir -p build/fuzz/corpus
start=$(date +%s)
if build/fuzz/fuzz/load_data_fuzz -runs="$runs" -print_final_stats=1 build/fuzz/corpus fuzz/corpus \
     >"$logs/fuzz.log" 2>&1; then
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs' "$logs/fuzz.log" | tail -3
else
  tail -40 "$logs/fuzz.log"; status=1
fi
echo "$(( $(date +%s) - start )) s"

echo "=== $clicks Next clicks end to end"
DLM_NEXT_CLICKS=$clicks bash scripts/with-wine.sh wine build/win/tests/e2e/e2e_tests.exe \
  --gtest_filter='MainWindowTest.NextSavesAndShowsEachDeal' >"$logs/next-clicks.log" 2>&1 || status=1
grep -E 'Next clicks|FAILED|PASSED' "$logs/next-clicks.log"

echo "=== $pairs closes with a start at the same moment"
DLM_CLOSE_START_PAIRS=$pairs bash scripts/with-wine.sh wine build/win/tests/e2e/e2e_tests.exe \
  --gtest_filter='DataFileTest.CloseAndStartAtOnceLeaveOneDealminderRunning' \
  >"$logs/close-start.log" 2>&1 || status=1
grep -E 'close-and-start pairs|FAILED|PASSED' "$logs/close-start.log"

exit $status
