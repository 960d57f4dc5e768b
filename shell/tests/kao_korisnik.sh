#!/bin/sh
# Runs a test program as an ordinary user (nobody) when started by root,
# who is refused no folder and no file: the refusals a user meets happen
# only so. As it is for anyone else. Exit 77, a skip, where root cannot
# become that user or that user cannot run the program.
[ "$(id -u)" = 0 ] || exec "$@"
command -v setpriv >/dev/null && id nobody >/dev/null 2>&1 || exit 77
kao() { setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups -- "$@"; }
kao test -x "$1" || exit 77
d=$(mktemp -d) || exit 77
chown nobody "$d"
HOME=$d TMPDIR=$d XDG_RUNTIME_DIR=$d kao "$@"
r=$?
rm -rf "$d"
exit $r
