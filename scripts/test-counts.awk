# Counts the tests in a ctest LastTest.log (build/*/Testing/Temporary), which
# holds every test's output, passing or not, and prints "PASSED FAILED".
# A ctest entry that runs GoogleTest cases counts its cases: all of a test
# program's cases run in one entry under Wine. An entry that ran no case (a
# script, a program that crashed first) counts as one test; an entry that
# failed although none of its cases did (a crash or timeout after some
# passed) adds one failure.
function close_entry() {
  if (!open) return
  if (ok + bad == 0) {
    if (passed_entry) passed++; else failed++
  } else {
    passed += ok; failed += bad
    if (!passed_entry && bad == 0) failed++
  }
  open = 0
}
/^[0-9]+\/[0-9]+ Testing: / { close_entry(); open = 1; ok = 0; bad = 0; passed_entry = 0; next }
# A case's own result line ends in its time; the summary's list does not.
/^\[       OK \] .* \([0-9]+ ms\)$/ { ok++; next }
/^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { ok++; next }
/^\[  FAILED  \] .* \([0-9]+ ms\)$/ { bad++; next }
/^Test Passed\.$/ { passed_entry = 1; next }
END { close_entry(); print passed + 0, failed + 0 }
