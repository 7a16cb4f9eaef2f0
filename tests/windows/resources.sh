#!/usr/bin/env bash
# What Windows shows of the .exe in its properties and asks of it at start:
# the version resource with an English and a Chinese block, and a manifest
# that runs it as the user on Windows 7 to 11.
#   resources.sh <windres> <KobbletSimp.exe>
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
rc=$("$1" -i "$2" -O rc 2>/dev/null) || fail "windres cannot read $2"
version=$(sed -n '/VERSIONINFO/,/^END/p' <<<"$rc")
block() { sed -n "/BLOCK \"$1\"/,/END/p" <<<"$version"; }
for language in 040904B0 080404B0; do
    values=$(block "$language")
    [[ -n $values ]] || fail "no version block $language"
    for name in CompanyName FileDescription FileVersion LegalCopyright ProductName ProductVersion; do
        grep -q "VALUE \"$name\", L\?\"[^\"]" <<<"$values" || fail "block $language has no $name"
    done
done
# The Chinese block names the game as the menu bar's people know it: 简洁版.
grep -q 'ProductName", L"Kobblet(\\x7b80\\x6d01\\x7248)"' <<<"$(block 080404B0)" ||
    fail "the Chinese product name is not Kobblet(简洁版): $(block 080404B0)"
grep -q 'Translation", 0x409, 1200, 0x804, 1200' <<<"$version" || fail "the translations are not English and Chinese"

manifest=$(sed -n '/RT_MANIFEST/,/^END/p' <<<"$rc")
grep -q 'requestedExecutionLevel level=""asInvoker""' <<<"$manifest" || fail "the manifest asks for no asInvoker"
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
    1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "supportedOS Id=\"\"{$os}\"\"" <<<"$manifest" || fail "the manifest does not name the system $os"
done
for kept in 'Microsoft.Windows.Common-Controls' 'PerMonitorV2' 'UTF-8'; do
    grep -q "$kept" <<<"$manifest" || fail "the manifest lost $kept"
done
echo "the .exe: version in English and Chinese; manifest: asInvoker, Windows 7 to 11"
