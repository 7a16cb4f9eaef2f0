#!/usr/bin/env bash
# The Windows installer's round trip under Wine, in a prefix and an X server
# of its own, once for the user alone (/CurrentUser) and once as it chooses
# by itself (Wine's user is an administrator: for every user): a silent
# install puts the program, its texts and its uninstaller in the folder, a
# shortcut in the Start menu and an entry in the list of installed programs;
# the installed program starts and shows its window; the uninstaller that
# entry names, run silently, leaves nothing of it in the prefix's files or
# registry (but for Windows's temporary folder, where an uninstaller runs a
# copy of itself).
#   installer.sh <Kobblet-*-setup.exe>
source "$(dirname "$0")/lib.sh"
SETUP=$1
start_wine

USER_DIR=$(ls -d "$PREFIX/drive_c/users/"*/ | grep -v /Public/ | head -1)
USER_DIR=${USER_DIR%/}
KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kobblet'

# Every file and folder of the prefix's drive but the temporary ones, and
# every line of the user's and the machine's registry that names Kobblet
# (exported from the running registry: the prefix's server stays up).
files() { (cd "$PREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | sort); }
exported() { # the registry key $1 as text (Wine's reg prints in the console's code page)
    "$TOOLS/wine-run" reg export "$1" 'C:\kobblet-registry.reg' >/dev/null 2>&1 || return 1
    iconv -f UTF-16LE -t UTF-8 "$PREFIX/drive_c/kobblet-registry.reg" | tr -d '\r'
    rm -f "$PREFIX/drive_c/kobblet-registry.reg"
}
registry() {
    local hive text
    for hive in HKCU HKLM; do
        text=$(exported "$hive") || fail "cannot read the registry's $hive"
        grep -i kobblet <<<"$text" | sed "s/^/$hive: /" || true
    done
}
# A value of the entry in the list of programs, under $1 (HKCU or HKLM): a
# string without its quotes (and its doubled backslashes made single), or a
# number as dword:0000abcd.
entry() {
    { exported "$1\\$KEY" || true; } | sed -n "s/^\"$2\"=//p" | sed 's/^"\(.*\)"$/\1/; s/\\\\/\\/g; s/\\"/"/g'
}

round_trip() { # $1: the installer's switches; $2: HKCU or HKLM; $3: the folder
    local switches=${1:-without a switch} hive=$2 folder=$3 before_files before_registry shortcut
    before_files=$(files)
    before_registry=$(registry)
    [[ -z "$before_registry" ]] || fail "before installing, the registry names Kobblet: $before_registry"

    "$TOOLS/wine-run" "$SETUP" /S $1 || fail "the silent install ($switches) ended with $?"
    for file in KobbletSimp.exe README.txt LICENSE.txt Uninstall.exe; do
        [[ -f "$folder/$file" ]] || fail "($switches) no $file in $folder"
    done
    cmp -s "$folder/KobbletSimp.exe" "$(dirname "$SETUP")/KobbletSimp.exe" ||
        fail "($switches) the installed program is not the one built"
    if [[ $hive == HKCU ]]; then
        shortcut="$USER_DIR/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kobblet.lnk"
    else
        shortcut="$PREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kobblet.lnk"
    fi
    [[ -f "$shortcut" ]] || fail "($switches) no shortcut in the Start menu: $shortcut"
    [[ $(entry "$hive" DisplayName) == "Kobblet(简洁版)" ]] ||
        fail "($switches) the entry in the list of programs is '$(entry "$hive" DisplayName)'"
    [[ $(entry "$hive" DisplayVersion) == "$VERSION" && -n $(entry "$hive" Publisher) &&
        $(entry "$hive" DisplayIcon) == *KobbletSimp.exe,0 &&
        $(entry "$hive" EstimatedSize) =~ ^dword:0*[1-9a-f] ]] ||
        fail "($switches) the entry lacks its version, publisher, icon or size"
    echo "($switches) installed in ${folder#"$PREFIX/"}, with a shortcut and an entry under $hive"

    launch "$folder/KobbletSimp.exe"
    [[ "$(xdotool getwindowname "$WINDOW")" == "Kobblet(简洁版)" ]] ||
        fail "($switches) the installed program's window is '$(xdotool getwindowname "$WINDOW")'"
    choose exit
    wait "$GAME_PID" || fail "($switches) the installed program ended with $?"
    GAME_PID=""
    echo "($switches) the installed program shows its window and ends from its menu"

    local uninstall
    uninstall=$(entry "$hive" QuietUninstallString)
    [[ $uninstall == *'Uninstall.exe" '*/S ]] || fail "($switches) the quiet uninstall is '$uninstall'"
    # The command as the list of programs runs it; the uninstaller goes on
    # in a copy of itself, so its end is waited for in the prefix.
    eval "set -- $uninstall"
    "$TOOLS/wine-run" "$@" || fail "($switches) the silent uninstall ended with $?"
    gone() { [[ ! -e "$folder" && ! -e "$shortcut" ]]; }
    wait_until 30 gone || fail "($switches) after uninstalling, $folder or the shortcut is still there"
    local after_files after_registry
    after_files=$(files)
    after_registry=$(registry)
    [[ "$after_files" == "$before_files" ]] ||
        fail "($switches) the uninstall left files: $(diff <(echo "$before_files") <(echo "$after_files") || true)"
    [[ -z "$after_registry" ]] || fail "($switches) the uninstall left in the registry: $after_registry"
    echo "($switches) uninstalled: nothing of it left in the prefix's files or registry"
}

VERSION=$(basename "$SETUP" | sed -n 's/^Kobblet-\(.*\)-setup\.exe$/\1/p')
[[ -n $VERSION ]] || fail "$SETUP is not named Kobblet-<version>-setup.exe"
round_trip /CurrentUser HKCU "$USER_DIR/AppData/Local/Programs/Kobblet"
round_trip "" HKLM "$PREFIX/drive_c/Program Files/Kobblet"
echo "the installer's round trips, for the user and for every user: passed"
