#!/usr/bin/env bash
# The soak script's failure count: scripts/failed-tests.awk over a ctest log
# whose passing tests carry "Failed", "Timeout" or "Exception" in their names
# must list exactly the tests whose status says they failed.
set -euo pipefail
awk_script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/failed-tests.awk"

log=$(cat <<'LOG'
Test project /work/build/native
      Start  1: DataFileTest.FailedSaveIsShownOnceAndKeepsTheData
 1/9 Test  #1: DataFileTest.FailedSaveIsShownOnceAndKeepsTheData ..........   Passed    0.02 sec
      Start  2: PlayerPasswords.AFailedDigestKeepsTheOldPassword
 2/9 Test  #2: PlayerPasswords.AFailedDigestKeepsTheOldPassword ...........   Passed    0.31 sec
 3/9 Test  #3: Search.TimeoutIsNotAnError ................................   Passed    0.01 sec
 4/9 Test  #4: Load.ExceptionFreeRead .....................................   Passed    0.01 sec
 5/9 Test  #5: MainWindow.NextMovesOn .....................................***Failed    1.20 sec
Note: Google Test filter = MainWindow.NextMovesOn
[  FAILED  ] MainWindow.NextMovesOn (1200 ms)
[  FAILED  ] 1 test, listed below:
[  FAILED  ] MainWindow.NextMovesOn
 6/9 Test  #6: e2e_tests ..................................................***Timeout 1800.01 sec
 7/9 Test  #7: wine_tests .................................................***Exception: SegFault  3.00 sec
 8/9 Test  #8: LongNameThatFillsTheWholeColumnWithoutAnyDotsAfterItFailed   Passed    0.01 sec
 9/9 Test  #9: Skips.FailedAddIsRefused ...................................***Failed    0.05 sec
[  FAILED  ] Skips.FailedAddIsRefused (50 ms)

78% tests passed, 3 tests failed out of 9
LOG
)

expected='MainWindow.NextMovesOn
Skips.FailedAddIsRefused
e2e_tests (ctest)
wine_tests (ctest)'

actual=$(printf '%s\n' "$log" | awk -f "$awk_script" | sort -u)
if [ "$actual" != "$expected" ]; then
  printf 'expected:\n%s\n\ngot:\n%s\n' "$expected" "$actual" >&2
  exit 1
fi
echo "failed-tests.awk lists the 4 failed tests and none of the passing ones"
