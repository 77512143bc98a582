#!/usr/bin/env bash
# Runs the whole test suite N times from a clean build and counts the tests
# that fail on their first and only try:
#   scripts/soak-tests.sh N
# Each round runs the native unit tests and every test under Wine; the
# failures of each round are listed, then how often each test failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
rounds=${1:-5}
bash scripts/install-deps.sh test || exit 1
logs="$root/build/soak-logs"
rm -rf build/native build/win "$logs"
mkdir -p "$logs"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDLM_SANITIZE=ON >/dev/null &&
  cmake --build build/native -j"$(nproc)" >/dev/null || exit 1
bash scripts/build.sh >/dev/null || exit 1

failures=0
for round in $(seq "$rounds"); do
  start=$(date +%s)
  ctest --test-dir build/native -j"$(nproc)" --output-on-failure >"$logs/native-$round.log" 2>&1
  bash scripts/with-wine.sh ctest --test-dir build/win -j"$(nproc)" --output-on-failure >"$logs/wine-$round.log" 2>&1
  failed=$(cat "$logs/native-$round.log" "$logs/wine-$round.log" |
    awk -f "$root/scripts/failed-tests.awk" | sort -u)
  count=$(printf '%s' "$failed" | grep -c . || true)
  failures=$((failures + count))
  echo "round $round: $count first-try failures ($(( $(date +%s) - start )) s)"
  [ -n "$failed" ] && printf '%s\n' "$failed" | sed 's/^/  /' | tee -a "$logs/failures.txt"
done
echo
echo "$rounds rounds, $failures first-try failures"
if [ -s "$logs/failures.txt" ]; then
  echo "by test:"; sort "$logs/failures.txt" | uniq -c | sort -rn
fi
[ "$failures" = 0 ]
