#!/bin/sh
# Runs the program as a user does on the sample task with "-c" in a folder of its own, with the
# user's folders there too, and checks that it ends by itself with 0 after writing the document
# and one summary line.
#   batch_run.sh <program> <task file> [installed]
# With "installed" the program is one installed under a prefix: its data must come from there
# (the template the run copies for the user is the installed one, marked by the test).
set -eu
program=$1
task=$2
mode=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/pellisto-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/data"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cp "$task" "$work/wand.plx"
if [ "$mode" = installed ]; then
  head_template="$(dirname "$program")/../share/pellisto/qvlhead.rtf"
  printf ' ' >> "$head_template"
fi
cd "$work"
status=0
"$program" "wand.plx -c" || status=$?
[ "$status" -eq 0 ] || { echo "the program ended with $status"; exit 1; }
[ -s wand.rtf ] || { echo "no document wand.rtf"; exit 1; }
[ -s "$XDG_DATA_HOME/Quarvel/PELO.rtf" ] || { echo "no preview PELO.rtf"; exit 1; }
lines=$(wc -l < peloerge.dat)
[ "$lines" -eq 1 ] || { echo "peloerge.dat has $lines lines"; exit 1; }
if [ "$mode" = installed ]; then
  cmp "$head_template" "$XDG_DATA_HOME/Quarvel/qvlhead.rtf" || { echo "the template is not the installed one"; exit 1; }
fi
echo "calculated: $work/wand.rtf"
