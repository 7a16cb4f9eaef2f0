#!/usr/bin/env bash
# The engine's and the windows' headers, as this build's compiler sees them,
# pull in no toolkit header: every file each one includes, system headers
# too, is looked at. So that the check can fail, a probe that includes the
# toolkit's own header must be caught by it first.
#   toolkit-free.sh <compiler> <toolkit header> <forbidden path pattern> <roots> <headers...>
#   (roots ;-separated; the pattern an extended regular expression)
set -euo pipefail
COMPILER=$1 TOOLKIT=$2 FORBIDDEN=$3 ROOTS=$4
shift 4
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mapfile -t flags < <(IFS=';'; for r in $ROOTS; do printf -- '-I%s\n' "$r"; done)
fail() { echo "FAIL: $*" >&2; exit 1; }

# The files a source includes, one a line.
included() {
    "$COMPILER" -std=c++20 -M "${flags[@]}" "$1" 2>"$WORK/errors" | tr ' \\' '\n\n' | grep -v '^$' |
        tail -n +2 || fail "$1 does not compile: $(cat "$WORK/errors")"
}

printf '#include %s\n' "$TOOLKIT" >"$WORK/probe.cpp"
included "$WORK/probe.cpp" | grep -E "$FORBIDDEN" >/dev/null ||
    fail "the check could not see $TOOLKIT: no file it includes matches $FORBIDDEN"

for header in "$@"; do
    printf '#include "%s"\n' "$header" >"$WORK/alone.cpp"
    if found=$(included "$WORK/alone.cpp" | grep -E "$FORBIDDEN"); then
        fail "$header includes a toolkit header: $found"
    fi
done
echo "the $# headers of the engine and the windows include nothing of $TOOLKIT"
