# Prints the tests that failed in ctest logs: each failed gtest case, and
# each failed ctest entry whose output names no failed case (a crash, a
# timeout, a program that ended early).
function close_entry() {
  if (entry != "" && !cases) print entry " (ctest)"
  entry = ""; cases = 0
}
# A ctest result line: "N/M Test #K: NAME ....***Failed  0.1 sec". Only the
# status after the name counts: a test may well be named "...Failed...".
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  close_entry()
  rest = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", rest)
  name = rest; sub(/ .*/, "", name)
  status = substr(rest, length(name) + 1)
  if (status ~ /^[ .]*(\*\*\*)?(Failed|Timeout|Exception)/) entry = name
  next
}
/^\[  FAILED  \] [0-9]+ tests?, listed below/ { next }
/^\[  FAILED  \] / {
  name = $0; sub(/^\[  FAILED  \] /, "", name); sub(/[ ,].*/, "", name)
  print name; cases = 1
}
END { close_entry() }
