#!/bin/sh
# Runs a test program as root with MORVIK_MAPA_SAMO_ZA_CITANJE naming a folder
# mounted read-only, in a mount namespace of its own (root writes into any
# folder whatever its rights). Exit 77, a skip, where that cannot be made.
[ "$(id -u)" = 0 ] && command -v unshare >/dev/null || exit 77
exec unshare -m /bin/sh -c '
d=$(mktemp -d) || exit 77
if ! { mount --bind "$d" "$d" && mount -o remount,bind,ro "$d"; }; then
  rmdir "$d"
  exit 77
fi
MORVIK_MAPA_SAMO_ZA_CITANJE=$d "$@"
r=$?
umount "$d"
rmdir "$d"
exit $r' sh "$@"
