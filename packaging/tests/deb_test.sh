#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it:
#   deb_test.sh BUILD PREFIX
# PREFIX holds an install of the same build, which the package must match.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

build=$1 prefix=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/morvik_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morvik ] || fail "package name $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
# Package names alone, without their versions.
field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$work/depends"
# The loader's and Qt's libraries as dpkg-shlibdeps finds them, and what
# Qt loads at run time: the platform plugins and its translations.
for needed in libc6 libstdc++6 libqt6widgets6 libqt6charts6 qt6-qpa-plugins qt6-translations-l10n; do
    grep -qxF "$needed" "$work/depends" || fail "Depends lacks $needed: $(field Depends)"
done
if grep -qxF morvik "$work/depends"; then fail "the package depends on itself"; fi

# The package holds exactly what an install of the build holds.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's:^\./usr/::' | sort >"$work/packaged"
(cd "$prefix" && find . ! -type d | sed 's:^\./::' | sort) >"$work/installed"
diff "$work/installed" "$work/packaged" || fail "the package and the install hold different files"

# The library is declared for other packages; the menu, file type and icon
# caches are left to the dpkg triggers of the packages that own them.
dpkg-deb -e "$deb" "$work/control"
grep -qx 'libMorvikDll 0 morvik (>= [^)]*)' "$work/control/shlibs" || fail "shlibs: $(cat "$work/control/shlibs")"
if grep -lE 'update-(desktop|mime)-database|gtk-update-icon-cache' "$work"/control/post* "$work"/control/pre* 2>/dev/null; then
    fail "a maintainer script does a trigger's work"
fi

# The packaged programs run from the package's own tree, on its own engine.
dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
# Other programs find the engine under /usr, not where the package was made.
grep -qx 'prefix=/usr' "$usr"/lib*/pkgconfig/MorvikDll.pc ||
    fail "the packaged pkg-config file says $(grep '^prefix=' "$usr"/lib*/pkgconfig/MorvikDll.pc)"
engine=$(ldd "$usr/bin/morvik-run" | awk '$1 ~ /^libMorvikDll/ { print $3 }')
[ "$(realpath "$engine")" = "$(realpath "$usr/lib/libMorvikDll.so.0")" ] || fail "packaged morvik-run loads $engine"
"$usr/bin/morvik-run" --quiet -o "$work/schaffer.out" "$usr/share/morvik/examples/schaffer.ul" >/dev/null 2>&1 ||
    fail "packaged morvik-run exited with $?"
grep -q 'f = 1\.000000' "$work/schaffer.out" || fail "packaged morvik-run did not reach the maximum"
