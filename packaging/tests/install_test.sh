#!/usr/bin/env bash
# Checks of an installed Morvik, one group per ctest test:
#   install_test.sh install BUILD PREFIX    installs the build into PREFIX
#   install_test.sh metadata PREFIX VERSION APPID  desktop entry, metainfo, file type, icons
#   install_test.sh manpages PREFIX [PAGE.1 ...]  pages render; options documented
#   install_test.sh runner PREFIX           installed morvik-run on an installed example
#   install_test.sh library PREFIX SOURCE VERSION  programs built on the installed engine
#   install_test.sh workbench PREFIX        installed workbench starts offscreen
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The engine that a program loads, as the dynamic loader resolves it.
engine_of() { ldd "$1" | awk '$1 ~ /^libMorvikDll\.so/ { print $3 }'; }

# The installed programs must load the installed engine, not the build's.
expect_installed_engine() {
    local program=$1 prefix=$2 engine
    engine=$(engine_of "$program")
    [ -n "$engine" ] || fail "$program does not load libMorvikDll"
    [ "$(realpath "$engine")" = "$(realpath "$prefix"/lib*/libMorvikDll.so.0)" ] ||
        fail "$program loads the engine from $engine, not from $prefix"
}

# The report of an example as morvik-run writes it, for comparison.
run_example() {
    local prefix=$1 example=$2 out=$3
    "$prefix/bin/morvik-run" --quiet -o "$out" "$prefix/share/morvik/examples/$example" >"$out.stdout" ||
        fail "morvik-run $example exited with $?"
}

group_install() {
    local build=$1 prefix=$2
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
}

group_metadata() {
    local prefix=$1 version=$2 id=$3 share=$1/share
    local desktop=$share/applications/$id.desktop metainfo=$share/metainfo/$id.metainfo.xml

    # Hints pass; errors and warnings do not.
    desktop-file-validate "$desktop" >"$work/dfv" 2>&1 || { cat "$work/dfv"; fail "desktop-file-validate"; }
    if grep -E ': (error|warning):' "$work/dfv"; then fail "desktop-file-validate reports problems"; fi
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

    # What the entry and the metadata name is installed.
    local exec
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$prefix/bin/$exec" ] || fail "Exec names $exec, which is not installed"
    grep -qx 'Exec=Morvik %f' "$desktop" || fail "Exec does not pass the file (%f)"
    local binary
    for binary in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo"); do
        [ -x "$prefix/bin/$binary" ] || fail "metainfo provides $binary, which is not installed"
    done
    local library
    library=$(sed -n 's:.*<library>\(.*\)</library>.*:\1:p' "$metainfo")
    [ -n "$library" ] && ls "$prefix"/lib*/"$library" >/dev/null || fail "metainfo provides $library, which is not installed"
    local newest
    newest=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
    [ "$newest" = "$version" ] || fail "newest release in metainfo is $newest, the project is $version"

    # Every icon size is drawn at its size.
    [ -s "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
    local png size width height count=0
    for png in "$share"/icons/hicolor/*x*/apps/$id.png; do
        size=$(basename "$(dirname "$(dirname "$png")")")
        width=$(od -An -tu1 -j16 -N4 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 }')
        height=$(od -An -tu1 -j20 -N4 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 }')
        [ "${width}x${height}" = "$size" ] || fail "$png is ${width}x${height}"
        count=$((count + 1))
    done
    [ "$count" -gt 0 ] || fail "no PNG icons"

    # The file type, as a desktop sees it: a copy of the tree with its
    # caches made, searched before the system's own.
    cp -r "$share" "$work/share"
    update-mime-database "$work/share/mime" 2>/dev/null
    update-desktop-database "$work/share/applications"
    grep -qx "text/x-morvik-ul=$id.desktop;" "$work/share/applications/mimeinfo.cache" ||
        fail "the desktop entry is not registered for text/x-morvik-ul"
    export XDG_DATA_DIRS=$work/share:/usr/share XDG_DATA_HOME=$work/home XDG_CONFIG_HOME=$work/config
    export PATH=$prefix/bin:$PATH
    local type
    # By name, and by content for a parameter file without the extension.
    cp "$share/morvik/examples/sine.ul" "$work/zadatak"
    for file in "$share/morvik/examples/sine.ul" "$work/zadatak"; do
        type=$(gio info -a standard::content-type "$file" | sed -n 's/.*standard::content-type: //p')
        [ "$type" = text/x-morvik-ul ] || fail "$file is taken as $type"
    done
    printf 'plain text\n' >"$work/notes"
    type=$(gio info -a standard::content-type "$work/notes" | sed -n 's/.*standard::content-type: //p')
    [ "$type" = text/plain ] || fail "plain text is taken as $type"
    gio mime text/x-morvik-ul >"$work/handlers"
    [[ $(head -n1 "$work/handlers") == *"$id.desktop"* ]] ||
        fail "the workbench is not the default application of parameter files: $(cat "$work/handlers")"
}

# The text of a page as man shows it; any warning of the formatter fails.
render() {
    local page=$1
    MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/warnings" || fail "man -l $page"
    [ ! -s "$work/warnings" ] || { cat "$work/warnings"; fail "$page renders with warnings"; }
    grep -q '^NAME' "$work/page" || fail "$page has no NAME section"
}

group_manpages() {
    local prefix=$1 page name
    shift
    # Pages in the source that are not installed yet render too.
    for page in "$@"; do render "$page"; done

    local pages=("$prefix"/share/man/man1/*.1.gz)
    [ -e "${pages[0]}" ] || fail "no manual pages installed"
    for page in "${pages[@]}"; do
        render "$page"
        name=$(basename "$page" .1.gz)
        [ -x "$prefix/bin/$name" ] || fail "$page documents $name, which is not installed"
    done
    local program
    for program in "$prefix"/bin/*; do
        [ -e "$prefix/share/man/man1/$(basename "$program").1.gz" ] || fail "$program has no manual page"
    done

    # Every option and exit status that a terminal program lists in its help
    # is in its page.
    for name in morvik-run morvik-exp; do
        [ -x "$prefix/bin/$name" ] || continue
        render "$prefix/share/man/man1/$name.1.gz"
        "$prefix/bin/$name" --help >"$work/help"
        local option
        for option in $(grep -oE -- '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*' "$work/help" |
                        sed 's/^[^-]*//' | sort -u); do
            grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|$)" "$work/page" ||
                fail "$name's page does not document $option"
        done
        local status
        for status in $(sed -n '/^Exit status/,$ s/^ *\([0-9][0-9]*\)  .*/\1/p' "$work/help"); do
            grep -qE "^ {7}$status( |$)" "$work/page" || fail "$name's page does not list exit status $status"
        done
    done
}

group_runner() {
    local prefix=$1
    expect_installed_engine "$prefix/bin/morvik-run" "$prefix"
    run_example "$prefix" schaffer.ul "$work/schaffer.out"
    # The run reaches the global maximum 1 and the closing record says so.
    [[ $(tail -n1 "$work/schaffer.out.stdout") == *"f = 1.000000"* ]] ||
        fail "schaffer.ul did not end at the maximum: $(tail -n1 "$work/schaffer.out.stdout")"
    cmp -s <(tr -d '\r' <"$work/schaffer.out") "$work/schaffer.out.stdout" ||
        fail "the report on standard output differs from the report file"
}

group_library() {
    local prefix=$1 source=$2 version=$3
    local example=$prefix/share/morvik/examples/sine.ul
    run_example "$prefix" sine.ul "$work/expected.out"

    # With the CMake package.
    cmake -S "$source" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DMORVIK_VERSION="$version" \
        -DCMAKE_BUILD_TYPE=Release >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "find_package(MorvikDll)"; }
    cmake --build "$work/cmake" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build against MorvikDll::MorvikDll"; }
    expect_installed_engine "$work/cmake/morvik-consumer" "$prefix"
    "$work/cmake/morvik-consumer" "$example" "$work/cmake.out" >/dev/null || fail "consumer (CMake) exited with $?"
    cmp "$work/expected.out" "$work/cmake.out" || fail "the CMake-built program's report differs from morvik-run's"

    # With pkg-config.
    export PKG_CONFIG_PATH=$(dirname "$(ls -d "$prefix"/lib*/pkgconfig/MorvikDll.pc)")
    [ "$(pkg-config --modversion MorvikDll)" = "$version" ] || fail "pkg-config gives version $(pkg-config --modversion MorvikDll)"
    # shellcheck disable=SC2046
    cc -o "$work/pc-consumer" "$source/consumer.c" $(pkg-config --cflags --libs MorvikDll) \
        -Wl,-rpath,"$(pkg-config --variable=libdir MorvikDll)" || fail "build with pkg-config"
    expect_installed_engine "$work/pc-consumer" "$prefix"
    "$work/pc-consumer" "$example" "$work/pc.out" >/dev/null || fail "consumer (pkg-config) exited with $?"
    cmp "$work/expected.out" "$work/pc.out" || fail "the pkg-config-built program's report differs from morvik-run's"
}

group_workbench() {
    local prefix=$1 status=0
    expect_installed_engine "$prefix/bin/Morvik" "$prefix"
    cp "$prefix/share/morvik/examples/schaffer.ul" "$work/"
    # The workbench has no way to quit by itself: it must still be running,
    # with the file open, when the timeout ends it (status 124).
    (cd "$work" && QT_QPA_PLATFORM=offscreen timeout -s TERM 3 "$prefix/bin/Morvik" schaffer.ul) \
        >"$work/out" 2>&1 || status=$?
    [ "$status" -eq 124 ] || { cat "$work/out"; fail "the workbench ended by itself with status $status"; }
    # In English it finds its installed translation and manual.
    local file
    for file in prijevodi/morvik_en.qm prirucnik/morvik_en.qhc prirucnik/morvik_en.qch; do
        [ -s "$prefix/share/morvik/$file" ] || fail "share/morvik/$file is not installed"
    done
    status=0
    (cd "$work" && QT_QPA_PLATFORM=offscreen timeout -s TERM 3 "$prefix/bin/Morvik" --lang en schaffer.ul) \
        >"$work/out" 2>&1 || status=$?
    [ "$status" -eq 124 ] || { cat "$work/out"; fail "the workbench in English ended by itself with status $status"; }
    if grep -q 'missing' "$work/out"; then cat "$work/out"; fail "the installed workbench misses its English translation"; fi
}

group=$1
shift
"group_$group" "$@"
