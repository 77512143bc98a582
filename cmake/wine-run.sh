#!/bin/sh
# Runs a test program of the cross build under Wine and names its exit code
# when it fails, which ctest does not show for a program that printed nothing.
wine "$@"
code=$?
[ "$code" -eq 0 ] || echo "wine-run: $1 ended with exit code $code" >&2
exit "$code"
