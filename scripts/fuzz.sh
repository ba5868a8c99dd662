#!/usr/bin/env bash
# Builds the fuzz targets of the task file reader and the picture library reader
# with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs them for 60 seconds together: two thirds for the task
# reader, from the sample task, the old-version fixtures and the seed tasks of
# tests/fuzz/corpus (several sections, recalculation, design codes 5 to 7), one
# third for the library reader, from the installed library and the seed pictures
# of tests/fuzz/pictures. Fails on any crash, hang, memory blow-up or report.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir="$root/build-fuzz"
if ! command -v clang++ >/dev/null 2>&1; then
  bash "$root/scripts/setup.sh"
fi
begin=$SECONDS
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$dir" --parallel "${PELLISTO_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target task_file_reader_fuzz picture_library_fuzz
echo "fuzz.sh: build took $((SECONDS - begin)) s"

# The seed corpus is copied so that the fuzzer's additions stay in the build folder.
corpus="$dir/fuzz-corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/examples/sample.plx" "$corpus/"
cp "$root"/tests/task/fixtures/*.plx "$corpus/" 2>/dev/null || true
cp "$root"/tests/fuzz/corpus/*.plx "$corpus/"
pictures="$dir/fuzz-pictures"
rm -rf "$pictures"
mkdir -p "$pictures"
cp "$root/data/share/Hilf/pelo.stg" "$pictures/"
cp "$root"/tests/fuzz/pictures/*.stg "$pictures/"

# The target's settings and data folders lie below TMPDIR: every accepted input rewrites the
# settings file with its syncs, which on a disk cut the executions tenfold.
scratch_root=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_root=/dev/shm; fi
scratch=$(mktemp -d "$scratch_root/pellisto-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$dir"
library_seconds=$((seconds / 3))
task_seconds=$((seconds - library_seconds))
"$dir/bin/task_file_reader_fuzz" -max_total_time="$task_seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 "$corpus"
"$dir/bin/picture_library_fuzz" -max_total_time="$library_seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=262144 -print_final_stats=1 "$pictures"
echo "fuzz: no crash, hang or sanitizer report in ${seconds} s"
