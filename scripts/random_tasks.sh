#!/usr/bin/env bash
# The long run of the random tasks through the whole calculation, not part of CI: besides
# the checks of the CI run, each task moved by three offsets gives the same factors.
#
#   scripts/random_tasks.sh [-n COUNT | -t SECONDS] [-s SEED] [-l LIMIT] [BUILD_DIR]
# Each task runs in a process of its own that is stopped after LIMIT seconds (default 300),
# so a hang is reported as one and the run goes on with the next seed. Failing tasks are
# written as random_task_<seed>.plx into the current folder; the seed alone reproduces a
# task that hung. The log of every failing task is kept in random_tasks.log.
set -euo pipefail

count=""
seconds=""
seed=1
limit=300
while getopts "n:t:s:l:" opt; do
  case "$opt" in
    n) count="$OPTARG" ;;
    t) seconds="$OPTARG" ;;
    s) seed="$OPTARG" ;;
    l) limit="$OPTARG" ;;
    *) echo "Aufruf: $0 [-n ANZAHL | -t SEKUNDEN] [-s STARTWERT] [-l SEKUNDEN_JE_AUFGABE] [BUILD-ORDNER]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build="${1:-build}"
binary="$build/bin/test_calc"
[ -x "$binary" ] || binary="$build/tests/test_calc"
if [ ! -x "$binary" ]; then
  echo "Testprogramm test_calc nicht gefunden unter $build" >&2
  exit 2
fi
if [ -z "$count" ] && [ -z "$seconds" ]; then count=1000; fi

export QT_QPA_PLATFORM=offscreen
log="random_tasks.log"
: >"$log"
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
begin=$SECONDS
tried=0
failed=0
hung=0
while :; do
  if [ -n "$seconds" ]; then
    [ $((SECONDS - begin)) -lt "$seconds" ] || break
  else
    [ "$tried" -lt "$count" ] || break
  fi
  status=0
  PELLISTO_RANDOM_SEED="$seed" PELLISTO_RANDOM_COUNT=1 PELLISTO_RANDOM_MOVED=1 \
    timeout --kill-after=10 "$limit" "$binary" --gtest_filter='RandomTasks.Every*' >"$output" 2>&1 || status=$?
  tried=$((tried + 1))
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    hung=$((hung + 1))
    echo "Startwert $seed: nach $limit s abgebrochen" | tee -a "$log"
  elif [ "$status" -ne 0 ]; then
    failed=$((failed + 1))
    echo "Startwert $seed: fehlgeschlagen (Status $status)" | tee -a "$log"
    { echo "==== Startwert $seed"; cat "$output"; } >>"$log"
  fi
  seed=$((seed + 1))
done
echo "$tried Aufgaben gerechnet bis Startwert $((seed - 1)): $failed fehlgeschlagen, $hung abgebrochen"
[ "$failed" -eq 0 ] && [ "$hung" -eq 0 ]
