#!/usr/bin/env bash
# Sets up the machine with what the program needs (not the tests' packages), builds the program
# and what it needs (its data and both design libraries, not the tests) and calculates the
# sample task as a batch run ("-c") in a folder of its own; prints where the document and the
# summary file are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" --program
# Configured without the tests, whose packages (GoogleTest, Python) are not installed.
PELLISTO_TARGETS=pellisto bash "$root/scripts/build.sh" "$root/build" -DPELLISTO_TESTS=OFF
work=$(mktemp -d "${TMPDIR:-/tmp}/pellisto-sample-XXXXXX")
cp "$root/examples/sample.plx" "$work/sample.plx"
cd "$work"
status=0
"$root/build/bin/pellisto" "sample.plx -c" || status=$?
if [ "$status" -ne 0 ]; then
  echo "pellisto ended with status $status (1 errors, 2 aborted); the task is in $work" >&2
  exit "$status"
fi
echo "document:     $work/sample.rtf"
echo "summary file: $work/peloerge.dat"
