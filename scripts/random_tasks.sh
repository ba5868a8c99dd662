#!/usr/bin/env bash
# The long run of the random tasks through the whole calculation, not part of CI:
#   scripts/random_tasks.sh [-n COUNT | -t SECONDS] [-s SEED] [BUILD_DIR]
# Failing tasks are written as random_task_<seed>.plx into the current folder.
set -euo pipefail

count=""
seconds=""
seed=1
while getopts "n:t:s:" opt; do
  case "$opt" in
    n) count="$OPTARG" ;;
    t) seconds="$OPTARG" ;;
    s) seed="$OPTARG" ;;
    *) echo "Aufruf: $0 [-n ANZAHL | -t SEKUNDEN] [-s STARTWERT] [BUILD-ORDNER]" >&2; exit 2 ;;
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

export PELLISTO_RANDOM_SEED="$seed"
if [ -n "$seconds" ]; then
  export PELLISTO_RANDOM_SECONDS="$seconds"
else
  export PELLISTO_RANDOM_COUNT="$count"
fi
export QT_QPA_PLATFORM=offscreen
exec "$binary" --gtest_filter='RandomTasks.*'
