#!/usr/bin/env bash
# The built program from a terminal: --version and --help answer without a
# window, and with no display the program says so in one line and exits
# with a status of its own, not the toolkit's abort.
#   cli.sh <KobbletSimp> <version>
set -uo pipefail
GAME=$1
VERSION=$2
WORK=$(mktemp -d)
SERVERS=()
trap '[[ ${#SERVERS[@]} -gt 0 ]] && kill "${SERVERS[@]}" 2>/dev/null; rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# No display of any kind, and no platform asked for by name.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

"${nodisplay[@]}" "$GAME" --version >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status -eq 0 ]] || fail "--version exited with $status"
[[ "$(head -1 "$WORK/out")" == "KobbletSimp $VERSION" ]] || fail "--version printed '$(cat "$WORK/out")'"
sed -n 2p "$WORK/out" | grep -q '^Copyright' || fail "--version names no copyright: $(cat "$WORK/out")"
sed -n 3p "$WORK/out" | grep -q '^Licence: proprietary' || fail "--version names no licence: $(cat "$WORK/out")"
[[ ! -s "$WORK/err" ]] || fail "--version wrote to stderr: $(cat "$WORK/err")"

"${nodisplay[@]}" "$GAME" some-file --help >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status -eq 0 ]] || fail "--help exited with $status"
head -1 "$WORK/out" | grep -q '^Usage: KobbletSimp' || fail "--help printed no usage: $(cat "$WORK/out")"
for listed in -- --help --version Left Space Enter; do
    grep -q -- "$listed" "$WORK/out" || fail "--help does not list $listed: $(cat "$WORK/out")"
done

# An option it does not know: one line naming it and pointing at --help,
# exit status 2, and no window (so not a word of the display).
for unknown in --frobnicate -x; do
    "${nodisplay[@]}" "$GAME" "$unknown" >"$WORK/out" 2>"$WORK/err"
    status=$?
    [[ $status -eq 2 ]] || fail "$unknown: exit status $status"
    [[ $(wc -l <"$WORK/err") -eq 1 ]] && grep -q -- "unknown option '$unknown'" "$WORK/err" &&
        grep -q -- '--help' "$WORK/err" || fail "$unknown: said '$(cat "$WORK/err")'"
done
# The toolkit's own options still work: asked for by name, the offscreen
# platform needs no display and the game runs.
"${nodisplay[@]}" XDG_RUNTIME_DIR="$WORK" timeout 2 "$GAME" -platform offscreen >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status -eq 124 ]] || fail "with -platform offscreen it ended at once ($status): $(cat "$WORK/err")"
# A full disk under standard output is said, and is a failure.
"${nodisplay[@]}" "$GAME" --version >/dev/full 2>"$WORK/err"
status=$?
[[ $status -eq 1 ]] && grep -q 'cannot write to standard output' "$WORK/err" ||
    fail "--version to a full disk: status $status, said '$(cat "$WORK/err")'"

check_no_display() {
    local what=$1
    shift
    timeout 20 "$@" "$GAME" >"$WORK/out" 2>"$WORK/err"
    status=$?
    [[ $status -ne 0 && $status -ne 134 && $status -ne 124 ]] ||
        fail "$what: exit status $status"
    [[ $(wc -l <"$WORK/err") -eq 1 ]] || fail "$what: not one line: $(cat "$WORK/err")"
    grep -q 'no display' "$WORK/err" || fail "$what: said '$(cat "$WORK/err")'"
}
check_no_display "nothing set" "${nodisplay[@]}"
# Set, but nothing listens there.
check_no_display "a display without a server" "${nodisplay[@]}" DISPLAY=:987 \
    WAYLAND_DISPLAY=kobblet-no-such-display XDG_RUNTIME_DIR="$WORK"
# Nonsense where a display is named, and a name 5 000 characters long.
check_no_display "a display of garbage" "${nodisplay[@]}" DISPLAY='garbage%%$'
check_no_display "a display 5 000 characters long" "${nodisplay[@]}" \
    DISPLAY=":$(head -c 5000 /dev/zero | tr '\0' 9)"
# Arguments are not the game's business: 20 000 of them, or bytes that are
# no UTF-8, change nothing of what it says.
many=()
for i in $(seq 20000); do many+=("argument-$i"); done
"${nodisplay[@]}" "$GAME" "${many[@]}" >"$WORK/out" 2>"$WORK/err"
[[ $? -eq 1 && $(wc -l <"$WORK/err") -eq 1 ]] && grep -q 'no display' "$WORK/err" ||
    fail "with 20 000 arguments it said: $(head -c 300 "$WORK/err")"
"${nodisplay[@]}" "$GAME" $'\xff\xfe' $'caf\xe9' --version >"$WORK/out" 2>"$WORK/err" &&
    [[ "$(head -1 "$WORK/out")" == "KobbletSimp $VERSION" ]] ||
    fail "with arguments that are no UTF-8, --version printed '$(cat "$WORK/out")'"

# An X server that refuses the program: one with a cookie the program has
# not got. Said in one line, exit status 1, not the toolkit's abort.
xauth -f "$WORK/cookie" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
fifo="$WORK/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -auth "$WORK/cookie" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
SERVERS+=($!)
read -r -t 10 refusing <"$fifo" || fail "Xvfb did not start"
check_refused() {
    local what=$1 said=$2
    shift 2
    timeout 20 "$@" "$GAME" >"$WORK/out" 2>"$WORK/err"
    status=$?
    [[ $status -eq 1 ]] || fail "$what: exit status $status: $(cat "$WORK/err")"
    [[ $(wc -l <"$WORK/err") -eq 1 ]] || fail "$what: not one line: $(cat "$WORK/err")"
    grep -q "$said" "$WORK/err" || fail "$what: said '$(cat "$WORK/err")'"
}
check_refused "a server that refuses" "refused the connection" "${nodisplay[@]}" \
    DISPLAY=":$refusing" XAUTHORITY=/nonexistent
# A port that takes the connection and never speaks X.
port_file="$WORK/port"
node -e "const s = require('net').createServer(() => {}).listen(0, '127.0.0.1', () =>
  require('fs').writeFileSync('$port_file', String(s.address().port)));" &
SERVERS+=($!)
for _ in $(seq 50); do [[ -s "$port_file" ]] && break; sleep 0.1; done
port=$(cat "$port_file")
(( port > 6000 )) || fail "no silent server on a port above 6000 ($port)"
check_refused "a port that speaks no X" "does not answer as an X server" "${nodisplay[@]}" \
    DISPLAY="127.0.0.1:$((port - 6000))"

# A platform asked for by name: only its server is tried, and named.
check_no_display "Wayland asked for" "${nodisplay[@]}" QT_QPA_PLATFORM=wayland DISPLAY=:987 \
    WAYLAND_DISPLAY=kobblet-no-such-display XDG_RUNTIME_DIR="$WORK"
grep -q 'QT_QPA_PLATFORM=wayland' "$WORK/err" || fail "Wayland asked for: the platform is not named"
! grep -q 'DISPLAY (:987)' "$WORK/err" || fail "Wayland asked for: it speaks of an X display never tried"
# Every refusal of the toolkit's is one line and status 1, naming what was
# asked for, not the toolkit's abort: a platform it has no plugin for (by
# the command line or the environment, which then lists those it has), one
# that draws on a device this machine lacks, a screen the X server has not,
# a compositor that takes the connection and never answers.
fifo="$WORK/displayfd-2"
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
SERVERS+=($!)
read -r -t 10 live <"$fifo" || fail "Xvfb did not start"
mkdir -p -m 700 "$WORK/runtime"
node -e "require('net').createServer(() => {}).listen('$WORK/runtime/silent')" &
SERVERS+=($!)
for _ in $(seq 50); do [[ -S "$WORK/runtime/silent" ]] && break; sleep 0.1; done
[[ -S "$WORK/runtime/silent" ]] || fail "no silent compositor socket"
refusals=(
    "-platform nonsense|-platform nonsense: the toolkit has no such platform (it has .*xcb|"
    "|QT_QPA_PLATFORM=nonsense: the toolkit has no such platform (it has .*xcb|QT_QPA_PLATFORM=nonsense"
    "-platform linuxfb|the platform linuxfb needs the framebuffer|QT_QPA_FB_DEVICE=$WORK/no-fb"
    "|has no screen 7|DISPLAY=:$live.7"
    "-display :613|-display (:613) has no server|"
    "|the compositor at WAYLAND_DISPLAY (silent) does not answer|WAYLAND_DISPLAY=silent XDG_RUNTIME_DIR=$WORK/runtime"
)
for refusal in "${refusals[@]}"; do
    IFS='|' read -r options said environment <<<"$refusal"
    what=${options:-$environment}
    # shellcheck disable=SC2086
    "${nodisplay[@]}" $environment timeout 20 "$GAME" $options >"$WORK/out" 2>"$WORK/err"
    status=$?
    [[ $status -eq 1 ]] || fail "$what: exit status $status: $(cat "$WORK/err")"
    [[ $(wc -l <"$WORK/err") -eq 1 ]] || fail "$what: not one line: $(cat "$WORK/err")"
    grep -q -- "$said" "$WORK/err" || fail "$what: said '$(cat "$WORK/err")'"
done
# -display names the server as DISPLAY would, and the game runs there; a
# compositor that never answers beside an X server that does sends the
# game to the X server.
for running in "-display :$live|" "|DISPLAY=:$live WAYLAND_DISPLAY=silent XDG_RUNTIME_DIR=$WORK/runtime"; do
    IFS='|' read -r options environment <<<"$running"
    # shellcheck disable=SC2086
    "${nodisplay[@]}" $environment XDG_RUNTIME_DIR="$WORK/runtime" timeout 3 "$GAME" $options >"$WORK/out" 2>"$WORK/err"
    status=$?
    [[ $status -eq 124 ]] || fail "${options:-$environment}: the game did not run ($status): $(cat "$WORK/err")"
done
echo "command line: --version, --help, no display, every refusal: all answered"
