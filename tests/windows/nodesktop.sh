#!/usr/bin/env bash
# With no desktop to open its window on (Wine with no X display), the .exe
# says so in one line and exits with status 1, rather than ending in
# std::terminate.
#   nodesktop.sh <KobbletSimp.exe>   (KOBBLET_WINEPREFIX: the tests' prefix)
set -uo pipefail
EXE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ -d "${KOBBLET_WINEPREFIX:-}" ]] || fail "no Wine prefix at ${KOBBLET_WINEPREFIX:-}"
env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$KOBBLET_WINEPREFIX" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" timeout 60 wine "$EXE" >"$WORK/out" 2>"$WORK/err" </dev/null
status=$?
[[ $status -eq 1 ]] || fail "with no desktop the program exited with $status: $(cat "$WORK/err")"
grep -v '^wine' "$WORK/err" >"$WORK/said" || true
[[ $(wc -l <"$WORK/said") -eq 1 ]] && grep -q '^KobbletSimp: .*window' "$WORK/said" ||
    fail "with no desktop it said: $(cat "$WORK/err")"
echo "no desktop: $(cat "$WORK/said"), status 1"
