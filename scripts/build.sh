#!/usr/bin/env bash
# Configures and builds into a build folder: build.sh [build-dir] [cmake options...]
# PELLISTO_TARGETS names the targets to build (default: all of them, the tests with them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
shift || true
jobs=${PELLISTO_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 4 ] && [ -z "${PELLISTO_JOBS:-}" ] && jobs=4
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
targets=()
for t in ${PELLISTO_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
