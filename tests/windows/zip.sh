#!/usr/bin/env bash
# The Windows zip holds the program and its two text files, each with
# Windows line ends throughout and a UTF-8 byte-order mark, as every Notepad
# shows them.
#   zip.sh <Kobblet-*-windows.zip>
set -euo pipefail
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unzip -q "$1" -d "$WORK"
[[ $(cd "$WORK" && ls | sort | tr '\n' ' ') == "KobbletSimp.exe LICENSE.txt README.txt " ]] ||
    fail "the zip holds $(cd "$WORK" && ls | tr '\n' ' ')"
for text in README.txt LICENSE.txt; do
    lines=$(wc -l <"$WORK/$text")
    crlf=$(grep -c $'\r$' "$WORK/$text" || true)
    [[ $lines -gt 0 && $crlf -eq $lines ]] || fail "$text: $crlf of $lines lines end in CR LF"
    [[ $(head -c 3 "$WORK/$text" | od -An -tx1 | tr -d ' ') == efbbbf ]] ||
        fail "$text does not start with a UTF-8 byte-order mark"
    [[ $(grep -c $'\xef\xbb\xbf' "$WORK/$text" || true) -eq 1 ]] || fail "$text has more than one mark"
done
echo "the zip: KobbletSimp.exe, README.txt and LICENSE.txt, the texts with CR LF and a BOM"
