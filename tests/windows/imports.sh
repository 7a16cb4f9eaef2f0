#!/usr/bin/env bash
# The .exe stands alone: one file of at most 1 MiB that imports nothing but
# Windows' own libraries, so it runs by double click with no DLL beside it.
#   imports.sh <KobbletSimp.exe>
set -euo pipefail
EXE=$1
allowed=" KERNEL32.dll USER32.dll GDI32.dll COMCTL32.dll SHELL32.dll WINMM.dll msvcrt.dll "
size=$(stat -c %s "$EXE")
[[ $size -le $((1024 * 1024)) ]] || { echo "FAIL: $EXE is $size bytes, more than 1 MiB"; exit 1; }
imports=$(x86_64-w64-mingw32-objdump -p "$EXE" | sed -n 's/^\tDLL Name: //p')
[[ -n "$imports" ]] || { echo "FAIL: no import table read from $EXE"; exit 1; }
for dll in $imports; do
    [[ "$allowed" == *" $dll "* ]] || { echo "FAIL: $EXE imports $dll"; exit 1; }
done
echo "imports: $(echo $imports) ; $size bytes"
