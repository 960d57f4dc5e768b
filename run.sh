#!/usr/bin/env bash
# Installs what is missing, builds, and starts the workbench.
# With a parameter file and no display, runs that search in the terminal:
#   ./run.sh examples/schaffer.ul [morvik-run options]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"$(nproc)"

if [ $# -ge 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec "$here/build/runner/morvik-run" "$@"
fi
exec "$here/build/shell/Morvik" "$@"
