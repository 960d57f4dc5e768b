#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the workbench
# need, when any of them is missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  qt6-tools-dev qt6-documentation-tools
  xvfb xauth x11-utils locales
  qt6-translations-l10n
  default-jdk-headless
  librsvg2-bin dpkg-dev man-db
  desktop-file-utils appstream shared-mime-info libglib2.0-bin
  libsqlite3-dev sqlite3 qt6-svg-dev fonts-dejavu-core
  slurm-wlm munge
  g++-mingw-w64-x86-64-posix wine wine64
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests check that numbers are read and written the same under a
# decimal-comma locale; make sure one exists.
if ! locale -a 2>/dev/null | grep -qi '^hr_HR\.utf-\?8$'; then
  echo "Generating the hr_HR.UTF-8 locale"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO localedef -i hr_HR -f UTF-8 hr_HR.UTF-8
fi
