#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the workbench
# need, when any of them is missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  qt6-tools-dev qt6-documentation-tools qt6-l10n-tools
  xvfb xauth x11-utils locales
  qt6-translations-l10n
  default-jdk-headless
  librsvg2-bin dpkg-dev man-db
  desktop-file-utils appstream shared-mime-info libglib2.0-bin
  libsqlite3-dev sqlite3 fonts-dejavu-core
  libboost-dev
  slurm-wlm munge
  g++-mingw-w64-x86-64-posix wine wine64
  clang libclang-rt-dev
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
  # Another package manager (a desktop updating itself after boot) may hold
  # apt's locks: wait for it rather than stop at once. apt waits for its
  # install lock itself; the lock of its package lists it does not wait for,
  # so the update is tried again while that lock is what stops it.
  lock=(-o DPkg::Lock::Timeout=600)
  echo "If another package manager holds apt's lock, this waits for it (up to 10 minutes)"
  for try in $(seq 120); do
    if update=$($SUDO apt-get "${lock[@]}" update 2>&1); then
      break
    fi
    if ! grep -q "Could not get lock" <<<"$update" || [ "$try" -eq 120 ]; then
      echo "$update" >&2
      exit 1
    fi
    [ "$try" -gt 1 ] || echo "Waiting for another package manager to release apt's package lists"
    sleep 5
  done
  echo "$update"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# The tests check that numbers are read and written the same under a
# decimal-comma locale; make sure one exists.
if ! locale -a 2>/dev/null | grep -qi '^hr_HR\.utf-\?8$'; then
  echo "Generating the hr_HR.UTF-8 locale"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO localedef -i hr_HR -f UTF-8 hr_HR.UTF-8
fi
