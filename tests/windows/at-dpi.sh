#!/usr/bin/env bash
# Runs a test program of the Windows build under Wine on a screen of the
# given dots per inch, in a prefix and an X server of its own.
#   at-dpi.sh <dpi> <program.exe> [arguments]
source "$(dirname "$0")/lib.sh"
DPI=$1
shift
start_wine 1280x1024x24
"$TOOLS/wine-prefix" reg "$PREFIX" 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$DPI"
"$TOOLS/wine-run" "$@"
