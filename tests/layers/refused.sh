#!/usr/bin/env bash
# Compiles small files with the include roots of the engine's and the
# windows' layers: their own headers and the platform core's compile; a
# toolkit's header and a backend's are not found.
#   refused.sh <compiler> <engine's roots> <ui's roots>   (roots ;-separated)
set -euo pipefail
COMPILER=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

roots() { local IFS=';'; for r in $1; do printf -- '-I%s\n' "$r"; done; }
# compiles LAYER_ROOTS INCLUDE: succeeds when the include compiles.
compiles() {
    printf '#include %s\n' "$2" >"$WORK/probe.cpp"
    mapfile -t flags < <(roots "$1")
    "$COMPILER" -std=c++20 -fsyntax-only "${flags[@]}" "$WORK/probe.cpp" 2>"$WORK/errors"
}
fail() { echo "FAIL: $*" >&2; exit 1; }

for layer in engine ui; do
    [[ $layer == engine ]] && r=$2 || r=$3
    compiles "$r" '"platform/Graphics.h"' || fail "$layer does not see the platform core: $(cat "$WORK/errors")"
    compiles "$r" '"engine/Game.h"' || fail "$layer does not see the engine: $(cat "$WORK/errors")"
    # A system's own headers are checked with the compiler that has them
    # (toolkit-free.sh, in each build).
    for refused in '<QWidget>' '<QtWidgets/QWidget>' \
        '"platform/qt/QtKeys.h"' '"platform/win32/Wide.h"' '"platform/web/WebKeys.h"'; do
        if compiles "$r" "$refused"; then
            fail "$layer can include $refused"
        fi
        grep -q 'No such file' "$WORK/errors" || fail "$layer: $refused failed for another reason: $(cat "$WORK/errors")"
    done
done
compiles "$2" '"ui/MainWindow.h"' && fail "the engine can include the windows' headers"
compiles "$3" '"ui/MainWindow.h"' || fail "the windows do not see their own headers: $(cat "$WORK/errors")"
echo "layers: the engine and the windows see their own headers and the core, no toolkit or backend"
