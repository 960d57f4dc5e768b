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

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ $# -eq 0 ]; then
    echo "No display: running the example examples/schaffer.ul in the terminal." >&2
    echo "(./run.sh FILE.ul runs another parameter file; build/runner/morvik-run --help tells more.)" >&2
    set -- "$here/examples/schaffer.ul" -o "${TMPDIR:-/tmp}/schaffer.out"
  fi
  exec "$here/build/runner/morvik-run" "$@"
fi
exec "$here/build/shell/Morvik" "$@"
