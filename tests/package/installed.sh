#!/usr/bin/env bash
# Installs the build into a folder of its own and checks what lands there:
# the program and its manual page, a desktop entry and metadata that
# validate, and the icon at every size, each a pixel-exact enlargement of the 32 x 32 one.
#   installed.sh <build folder>
set -euo pipefail
BUILD=$1
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$ROOT" >/dev/null
ID=org.example.kobblet
[[ -x $ROOT/games/KobbletSimp ]] || fail "no games/KobbletSimp"
manual=$(zcat "$ROOT/share/man/man6/KobbletSimp.6.gz") || fail "no manual page in section 6"
for part in '.SH NAME' '.SH SYNOPSIS' 'version' 'help' '.SH KEYS'; do
    grep -q -- "$part" <<<"$manual" || fail "the manual page says nothing of $part"
done
desktop=$ROOT/share/applications/$ID.desktop
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
# Pedantic, and nothing said but that it passed.
said=$(appstreamcli validate --pedantic --no-net "$ROOT/share/metainfo/$ID.metainfo.xml" 2>&1) ||
    fail "the metadata does not validate: $said"
[[ $(grep -cv '^\s*$' <<<"$said") -eq 1 && $said == *"Validation was successful"* ]] ||
    fail "the metadata validates with remarks: $said"
# Every paragraph of the description has its Chinese one.
meta=$ROOT/share/metainfo/$ID.metainfo.xml
[[ $(grep -c '<p>' "$meta") -eq $(grep -c '<p xml:lang="zh-CN">' "$meta") ]] ||
    fail "the Chinese description leaves out paragraphs"

exec_name=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $ROOT/games/$exec_name ]] || fail "the entry starts $exec_name, which is not installed"
grep -qx "Icon=$ID" "$desktop" || fail "the entry does not name the icon $ID"
grep -q '^Name\[zh_CN\]=' "$desktop" || fail "no Chinese name"
grep -q '^Comment\[zh_CN\]=' "$desktop" || fail "no Chinese comment"

small=$ROOT/share/icons/hicolor/32x32/apps/$ID.png
for size in 32 64 128 256; do
    icon=$ROOT/share/icons/hicolor/${size}x${size}/apps/$ID.png
    [[ -f $icon ]] || fail "no ${size}x$size icon"
    [[ $(identify -format '%wx%h' "$icon") == "${size}x$size" ]] || fail "$icon is not ${size}x$size"
    # Pixel replication of the small icon gives exactly the large one.
    convert "$small" -sample "${size}x$size" "$ROOT/expected.png"
    diff=$(compare -metric AE "$icon" "$ROOT/expected.png" null: 2>&1 || true)
    [[ $diff == 0 ]] || fail "the ${size}x$size icon is not the 32x32 one scaled without smoothing ($diff pixels differ)"
done
echo "installed: program, desktop entry, metadata and four icons check out"
