#!/usr/bin/env bash
# Builds everything and runs every test:
#   0. the C++ sources' format against .clang-format, and the libraries'
#      layers (scripts/check-layers.sh);
#   1. the portable core natively, with AddressSanitizer and UBSan;
#   2. a bounded run of the data file fuzzer;
#   3. the Windows build under Wine on virtual displays: the same unit tests,
#      the Win32 layer's tests and the end-to-end tests, side by side;
#   4. the release zip: made twice, the same bytes, exactly the files it ships.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh test || exit 1
werror=OFF; [ -n "${CI:-}" ] && werror=ON
jobs=$(nproc)
logs="$root/build/test-logs"; mkdir -p "$logs"
status=0

step() { echo; echo "=== $*"; }

step "Format (.clang-format)"
if bash scripts/check-format.sh; then echo "format: clean"; else status=1; fi

step "Layers (scripts/check-layers.sh)"
layers_ok=1
bash scripts/check-layers.sh || { layers_ok=0; status=1; }

step "Native build (sanitizers)"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDLM_SANITIZE=ON -DDLM_BENCH=OFF -DDLM_WERROR=$werror >/dev/null &&
  cmake --build build/native -j"$jobs" || exit 1
step "Native unit tests"
ctest --test-dir build/native -j"$jobs" --output-on-failure 2>&1 | tee "$logs/native.log" | grep -vE '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+: )' || true
[ "${PIPESTATUS[0]}" = 0 ] || status=1

if [ -f fuzz/CMakeLists.txt ]; then
  step "Fuzzing the data file reader"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDLM_FUZZ=ON -DDLM_TESTS=OFF >/dev/null &&
    cmake --build build/fuzz -j"$jobs" --target load_data_fuzz || exit 1
  mkdir -p build/fuzz/corpus
  if build/fuzz/fuzz/load_data_fuzz -max_total_time="${DLM_FUZZ_SECONDS:-30}" -print_final_stats=0 \
       build/fuzz/corpus fuzz/corpus >"$logs/fuzz.log" 2>&1; then
    echo "fuzzer: clean ($(grep -o 'Done [0-9]* runs' "$logs/fuzz.log" | tail -1))"
  else
    tail -40 "$logs/fuzz.log"; status=1
  fi
fi

step "Windows build"
# The benchmarks are scripts/bench.sh's, not built here.
bash scripts/build.sh -DDLM_BENCH=OFF || exit 1
step "Tests under Wine"
# Side by side, each test that uses the display on one of its own
# (tests/CMakeLists.txt).
bash scripts/with-wine.sh ctest --test-dir build/win -j"$jobs" --output-on-failure 2>&1 | tee "$logs/wine.log" | grep -vE '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+: )' || true
[ "${PIPESTATUS[0]}" = 0 ] || status=1

step "Release zip"
# Made twice: the same bytes both times, holding exactly what Windows users get.
package_ok=1
zip=$(bash scripts/package.sh) || package_ok=0
if [ "$package_ok" = 1 ]; then
  want=$'dealminder.exe\nfreecell.exe\nGuide.wri\nREADME.txt\nLICENSE.txt\nthird-party-notices.txt'
  got=$(unzip -Z1 "$zip")
  if [ "$got" != "$want" ]; then
    echo "$zip holds:"; echo "$got"; echo "instead of:"; echo "$want"; package_ok=0
  fi
  cp "$zip" "$zip.first"
  bash scripts/package.sh >/dev/null && cmp "$zip.first" "$zip" || { echo "a second making of $zip differs"; package_ok=0; }
  rm -f "$zip.first"
fi
[ "$package_ok" = 1 ] && echo "$zip: $(unzip -Z1 "$zip" | tr '\n' ' ')" || status=1

# One closing line over the test runs, the layer check and the zip's check.
# Tests count as ctest ran them, a test program's GoogleTest cases each
# (scripts/test-counts.awk reads every test's output from ctest's own log).
passed=0; failed=0
for ok in "$layers_ok" "$package_ok"; do
  if [ "$ok" = 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
for tree in build/native build/win; do
  log="$tree/Testing/Temporary/LastTest.log"
  [ -s "$log" ] || { status=1; failed=$((failed + 1)); echo "no test log in $tree"; continue; }
  read -r ok bad < <(awk -f scripts/test-counts.awk "$log")
  passed=$((passed + ok)); failed=$((failed + bad))
done
echo
echo "$passed passed, $failed failed"
[ "$failed" = 0 ] || status=1
exit $status
