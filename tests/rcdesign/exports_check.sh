#!/bin/sh
# Checks that a design library exports exactly the given function names and nothing else.
# Usage: exports_check.sh library name...
lib=$1
shift
actual=$(nm -D --defined-only "$lib" | awk '$2 == "T" || $2 == "W" || $2 == "D" || $2 == "B" || $2 == "R" || $2 == "V" || $2 == "i" { sub(/@.*/, "", $3); print $3 }' | sort)
expected=$(printf '%s\n' "$@" | sort)
if [ "$actual" != "$expected" ]; then
  echo "exports of $lib:"
  echo "$actual"
  echo "expected:"
  echo "$expected"
  exit 1
fi
echo "exports of $lib as expected"
