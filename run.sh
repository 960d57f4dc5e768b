#!/usr/bin/env bash
# Installs what is missing, builds, and starts the workbench.
# Without a display it runs a search in the terminal instead: the parameter
# file given (with any morvik-run options), or an example.
#   ./run.sh [FILE.ul [morvik-run options]]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"$(nproc)"

# A display is one the workbench can reach: a Wayland socket, or an X server
# that answers (DISPLAY may be left over from a closed session or a login
# without forwarding).
has_display() {
  if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/$WAYLAND_DISPLAY" ]; then
    return 0
  fi
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

if ! has_display; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "The display ${DISPLAY:-$WAYLAND_DISPLAY} cannot be reached." >&2
  fi
  if [ $# -eq 0 ]; then
    echo "No display: running the example examples/schaffer.ul in the terminal." >&2
    echo "(./run.sh FILE.ul runs another parameter file; build/runner/morvik-run --help tells more.)" >&2
    set -- "$here/examples/schaffer.ul" -o "${TMPDIR:-/tmp}/schaffer.out"
  fi
  exec "$here/build/runner/morvik-run" "$@"
fi
exec "$here/build/shell/Morvik" "$@"
