#!/bin/sh
# Checks that a program binds the given shared libraries at load time (NEEDED entries).
# Usage: needed_check.sh program library...
program=$1
shift
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for lib in "$@"; do
  if ! printf '%s\n' "$needed" | grep -qx "$lib"; then
    echo "$program does not bind $lib at load time; it binds:"
    echo "$needed"
    exit 1
  fi
done
echo "$program binds $* at load time"
