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
meta=$ROOT/share/metainfo/$ID.metainfo.xml
# Every paragraph of the description has its Chinese one, each text tagged
# with the locale's name as software centres match it (zh_CN, not zh-CN),
# and the release says what it brings.
! grep -q 'xml:lang="zh-' "$meta" 2>/dev/null || fail "a Chinese text is tagged zh-…, which zh_CN does not match"
grep -q '<release version=.*>' "$meta" && grep -A2 '<release ' "$meta" | grep -q '<description>' ||
    fail "the release has no notes"
[[ $(grep -c '<p>' "$meta") -eq $(grep -c '<p xml:lang="zh_CN">' "$meta") ]] ||
    fail "the Chinese description leaves out paragraphs"

exec_name=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $ROOT/games/$exec_name ]] || fail "the entry starts $exec_name, which is not installed"
grep -qx "Icon=$ID" "$desktop" || fail "the entry does not name the icon $ID"
grep -q '^Name\[zh_CN\]=' "$desktop" || fail "no Chinese name"
grep -q '^Comment\[zh_CN\]=' "$desktop" || fail "no Chinese comment"

icons=$ROOT/share/icons/hicolor
small=$icons/32x32/apps/$ID.png
size_of() { identify -format '%wx%h' "$1"; }
same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]; }
for size in 16 22 24 32 48 64 128 256; do
    [[ -f $icons/${size}x$size/apps/$ID.png ]] || fail "no ${size}x$size icon"
    [[ $(size_of "$icons/${size}x$size/apps/$ID.png") == "${size}x$size" ]] ||
        fail "the ${size}x$size icon is $(size_of "$icons/${size}x$size/apps/$ID.png")"
done
# Each is a whole scaling of the 32 x 32 picture's pixels, never smoothed:
# the large ones its pixels replicated; 16 every other pixel of it; 48 those
# at three times; 22 and 24 the 16 one on a clear border.
for size in 64 128 256; do
    convert "$small" -sample "${size}x$size" "$ROOT/expected.png"
    same "$icons/${size}x$size/apps/$ID.png" "$ROOT/expected.png" ||
        fail "the ${size}x$size icon is not the 32x32 one scaled without smoothing"
done
half=$icons/16x16/apps/$ID.png
halved=false
for o in 0 1; do
    convert "$small" -fx "p{2*floor(i/2)+$o,2*floor(j/2)+$o}" -sample 16x16 "$ROOT/expected.png"
    same "$half" "$ROOT/expected.png" && halved=true
done
$halved || fail "the 16x16 icon is not every other pixel of the 32x32 one"
convert "$half" -sample 48x48 "$ROOT/expected.png"
same "$icons/48x48/apps/$ID.png" "$ROOT/expected.png" || fail "the 48x48 icon is not the 16x16 one at three times"
for size in 22 24; do
    convert "$half" -background none -gravity center -extent "${size}x$size" "$ROOT/expected.png"
    same "$icons/${size}x$size/apps/$ID.png" "$ROOT/expected.png" ||
        fail "the ${size}x$size icon is not the 16x16 one on a clear border"
done
svg=$icons/scalable/apps/$ID.svg
xmllint --noout "$svg" 2>/dev/null || fail "the scalable icon is no well-formed SVG"
rects=$(grep -c '<rect ' "$svg")
[[ $rects -ge 1 && $rects -le 1024 ]] || fail "the scalable icon has $rects squares"
# Drawn at 32 pixels, it is the picture (but for a few edge pixels).
convert -background none "$svg" -sample 32x32 "$ROOT/svg.png" 2>/dev/null &&
    [[ $(compare -metric AE -fuzz 2% "$ROOT/svg.png" "$small" null: 2>&1 || true) -le 8 ]] ||
    fail "the scalable icon drawn at 32 px is not the 32x32 picture"
echo "installed: program, desktop entry, metadata, eight icons and the scalable one check out"
