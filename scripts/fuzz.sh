#!/usr/bin/env bash
# Builds the task file reader's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs it for 60 seconds from the
# sample task, the old-version fixtures and the seed tasks of tests/fuzz/corpus
# (several sections, recalculation, design codes 5 to 7). Fails on any crash,
# hang or report.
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
cmake --build "$dir" --parallel "${PELLISTO_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target task_file_reader_fuzz
echo "fuzz.sh: build took $((SECONDS - begin)) s"

# The seed corpus is copied so that the fuzzer's additions stay in the build folder.
corpus="$dir/fuzz-corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$root/examples/sample.plx" "$corpus/"
cp "$root"/tests/task/fixtures/*.plx "$corpus/" 2>/dev/null || true
cp "$root"/tests/fuzz/corpus/*.plx "$corpus/"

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
"$dir/bin/task_file_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 "$corpus"
echo "fuzz: no crash, hang or sanitizer report in ${seconds} s"
