#!/bin/sh
# "--help" and "--version" print to standard output and end with 0 at once, opening no window:
# without a display, on Qt's offscreen platform, and with a display that is not there (a program
# that started the Qt view would fail to reach it).
#   information.sh <program> <version>
set -eu
program=$1
version=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/pellisto-information-XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() { echo "$*"; exit 1; }
for setting in none offscreen absent-display; do
  for option in --help --version; do
    case $setting in
      none) set -- env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ;;
      offscreen) set -- env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen ;;
      absent-display) set -- env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 ;;
    esac
    status=0
    (cd "$out" && timeout 20 "$@" "$program" "$option" > "$out/stdout" 2> "$out/stderr") || status=$?
    [ "$status" -eq 0 ] || fail "$option ($setting) ended with $status: $(cat "$out/stderr")"
    [ ! -s "$out/stderr" ] || fail "$option ($setting) wrote to standard error: $(cat "$out/stderr")"
    [ -z "$(ls -A "$out" | grep -v '^std')" ] || fail "$option ($setting) left files: $(ls -A "$out")"
    if [ "$option" = --version ]; then
      # The name, the version the build is made as, and the version's date.
      [ "$(wc -l < "$out/stdout")" -eq 1 ] && grep -qx "Pellisto Version $version, [0-3][0-9]\.[01][0-9]\.20[0-9][0-9]" "$out/stdout" \
        || fail "--version ($setting) printed: $(cat "$out/stdout")"
    else
      for said in 'pellisto "Aufgabe -c"' 'pellisto "Aufgabe -C"' '"Aufgabe -c"' '"Aufgabe -C"' \
                  'PELLISTO_THREADS=N' '  0  Erfolg oder nur Warnungen' '  1  Fehler in der Eingabe' \
                  '  2  die Berechnung wurde abgebrochen' '--version'; do
        grep -qF -- "$said" "$out/stdout" || fail "--help ($setting) does not say: $said"
      done
    fi
  done
done
echo "--help and --version answered"
