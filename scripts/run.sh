#!/usr/bin/env bash
# Sets up the machine, builds the program and runs it on the sample task.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
exec "$root/build/bin/pellisto" "$root/examples/sample.plx" "$@"
