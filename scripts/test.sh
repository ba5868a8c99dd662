#!/usr/bin/env bash
# Sets up the machine, builds and runs every test.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/,
#                                every test but those labelled "long" (tests/CMakeLists.txt)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
jobs=${PELLISTO_JOBS:-$(nproc 2>/dev/null || echo 2)}
begin=$SECONDS
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  bash "$root/scripts/build.sh" "$dir" -DPELLISTO_TESTS=ON -DPELLISTO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  selection=(--label-exclude long --timeout 480)
else
  dir="$root/build"
  # The tests switched on again where scripts/run.sh configured this folder without them.
  bash "$root/scripts/build.sh" "$dir" -DPELLISTO_TESTS=ON
  selection=(--timeout 120)
fi
echo "test.sh: build took $((SECONDS - begin)) s"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "${selection[@]}"
