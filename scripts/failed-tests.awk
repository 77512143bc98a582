# Prints the tests that failed in ctest logs: each failed gtest case, and
# each failed ctest entry whose output names no failed case (a crash, a
# timeout, a program that ended early).
function close_entry() {
  if (entry != "" && !cases) print entry " (ctest)"
  entry = ""; cases = 0
}
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  close_entry()
  if ($0 ~ /(Failed|Timeout|Exception)/) {
    name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
    entry = name
  }
  next
}
/^\[  FAILED  \] [0-9]+ tests?, listed below/ { next }
/^\[  FAILED  \] / {
  name = $0; sub(/^\[  FAILED  \] /, "", name); sub(/[ ,].*/, "", name)
  print name; cases = 1
}
END { close_entry() }
