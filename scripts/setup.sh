#!/usr/bin/env bash
# Installs from Debian's packages what the machine lacks; does nothing when everything is there.
#   scripts/setup.sh             what the program needs and what the tests need
#   scripts/setup.sh --program   what building and running the program needs only
# Packages are installed without their recommended ones, so a recommended
# package that is needed is listed here by name.
set -euo pipefail

# Building the program and running it, in a window or without one.
program_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev
  qt6-translations-l10n # Qt's own dialogs (file browser, replace question) in German
  libqt6svg6 # its plugins let the window view show the program's own SVG icons
  adwaita-icon-theme # the desktop theme's standard icons (document-open, edit-undo, ...)
)

# Building and running the tests, the sanitizer build and the fuzzing.
test_packages=(
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  libwmf-bin
  fonts-urw-base35 # libwmf only recommends its fonts; wmf2svg fails without them
  unrtf
  libreoffice-writer-nogui poppler-utils
  python3
  desktop-file-utils shared-mime-info # the installed menu entry and file type checked
)

packages=("${program_packages[@]}")
case "${1:-}" in
  --program) ;;
  "") packages+=("${test_packages[@]}") ;;
  *)
    echo "setup.sh: unknown option $1 (known: --program)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
