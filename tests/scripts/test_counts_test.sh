#!/usr/bin/env bash
# The closing count of scripts/test.sh: scripts/test-counts.awk over a ctest
# LastTest.log counts each GoogleTest case of a program that runs them all in
# one ctest entry, each other entry as one test, and a crash after passing
# cases as one failure more.
set -euo pipefail
awk_script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/test-counts.awk"

log=$(cat <<'LOG'
Start testing: Dec 15 01:10 UTC
----------------------------------------------------------
1/3 Testing: failed_tests_awk
1/3 Test: failed_tests_awk
Command: "/usr/bin/bash" "tests/scripts/failed_tests_test.sh"
Output:
----------------------------------------------------------
failed-tests.awk lists the 4 failed tests and none of the passing ones
<end of output>
Test time =   0.05 sec
----------------------------------------------------------
Test Passed.
"failed_tests_awk" end time: Dec 15 01:10 UTC
----------------------------------------------------------

2/3 Testing: unit_tests
2/3 Test: unit_tests
Output:
----------------------------------------------------------
[ RUN      ] Skips.FailedAddIsRefused
[       OK ] Skips.FailedAddIsRefused (3 ms)
[ RUN      ] Load.ReadsTheFile
[  FAILED  ] Load.ReadsTheFile (12 ms)
[ RUN      ] Load.Table/2
[  FAILED  ] Load.Table/2, where GetParam() = 4 (1 ms)
[ RUN      ] Load.Later
[  SKIPPED ] Load.Later (0 ms)
[ RUN      ] Load.Last
[       OK ] Load.Last (0 ms)
[==========] 5 tests from 2 test suites ran. (16 ms total)
[  PASSED  ] 3 tests.
[  FAILED  ] 2 tests, listed below:
[  FAILED  ] Load.ReadsTheFile
[  FAILED  ] Load.Table/2, where GetParam() = 4
<end of output>
Test time =   1.20 sec
----------------------------------------------------------
Test Failed.
----------------------------------------------------------

3/3 Testing: e2e_tests
3/3 Test: e2e_tests
Output:
----------------------------------------------------------
[ RUN      ] Session.Starts
[       OK ] Session.Starts (900 ms)
[ RUN      ] Session.Crashes
wine-run: e2e_tests.exe ended with exit code 3
<end of output>
Test time =   3.00 sec
----------------------------------------------------------
Test Failed.
----------------------------------------------------------
LOG
)

# Passed: the script, three cases (the skipped one as ctest counts it) and
# one before the crash; failed: two cases and the crash.
expected='5 3'
actual=$(printf '%s\n' "$log" | awk -f "$awk_script")
if [ "$actual" != "$expected" ]; then
  printf 'expected "%s", got "%s"\n' "$expected" "$actual" >&2
  exit 1
fi
echo "test-counts.awk counts 5 passed and 3 failed"
