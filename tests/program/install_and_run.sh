#!/bin/sh
# Installs the build under a fresh prefix and runs the installed program on the sample task.
#   install_and_run.sh <build dir> <task file> <batch_run.sh>
set -eu
prefix=$(mktemp -d "${TMPDIR:-/tmp}/pellisto-prefix-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" > /dev/null
sh "$3" "$prefix/bin/pellisto" "$2" installed
