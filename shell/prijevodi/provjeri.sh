#!/bin/sh
# provjeri.sh LUPDATE TS [LUPDATE-OPTION...] -- SOURCE...
# Fails when a translation and the sources disagree: a text of the sources
# that the .ts lacks or has left unfinished, or an entry whose text the
# sources no longer have. lupdate updates a copy of the .ts from the sources
# with the options of the build's update target, and whatever it leaves
# unfinished or vanished is named.
set -eu
lupdate=$1
ts=$2
shift 2
opcije=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  opcije="$opcije $1"
  shift
done
[ $# -gt 0 ] && shift

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
kopija="$t/$(basename "$ts")"
cp "$ts" "$kopija"
# shellcheck disable=SC2086
if ! "$lupdate" -silent $opcije "$@" -ts "$kopija" >"$t/lupdate.txt" 2>&1; then
  cat "$t/lupdate.txt"
  exit 1
fi
if [ -s "$t/lupdate.txt" ]; then
  echo "lupdate has something to say about the sources:"
  cat "$t/lupdate.txt"
  exit 1
fi

# Each message whose translation is unfinished, vanished or obsolete, with
# its context and source text.
awk '
  /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); kontekst = $0 }
  /<source>/ { izvor = $0; sub(/.*<source>/, "", izvor); sub(/<\/source>.*/, "", izvor) }
  /<translation[^>]*type="(unfinished|vanished|obsolete)"/ {
    vrsta = $0; sub(/.*type="/, "", vrsta); sub(/".*/, "", vrsta)
    printf "%s: %s: %s\n", vrsta, kontekst, izvor
    losih++
  }
  END { exit losih > 0 }
' "$kopija" >"$t/losi.txt" || {
  echo "$ts does not match the sources:"
  cat "$t/losi.txt"
  echo "Run: cmake --build <build> --target update_translations, then give every"
  echo "unfinished entry its translation (Qt Linguist, or remove type=\"unfinished\""
  echo "once the <translation> holds the text)."
  exit 1
}
