#!/usr/bin/env bash
# Builds the .deb, checks its declared dependencies and what lintian says of
# it, unpacks it into a folder of its own, checks the program's hardening
# and runs the unpacked program under its own X server: the window appears
# and 退出 ends it with exit code 0.
#   deb.sh <build folder>
source "$(dirname "$0")/../e2e/lib.sh"
BUILD=$1
WORK=$(mktemp -d)

# Under a umask that lets the group write, as on a shared machine: the
# package's folders must be 0755 all the same.
(umask 002 && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")
deb=$(ls "$WORK"/out/kobblet_"$version"_*.deb)

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for need in fonts-wqy-microhei qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    [[ ", $depends," == *", $need"[\ ,]* ]] || fail "the package does not depend on $need: $depends"
done
grep -q '^ Maintainer: .\+' <<<"$info" || fail "no maintainer"
# Debian's own checks: no tag at all, pedantic and informational ones
# included (run as root it says so).
report=$(lintian -I --pedantic --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[[ -z $report ]] || fail "lintian reports:
$report"
grep -q "^ Version: $version\$" <<<"$info" || fail "not version $version"
modes=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }')
[[ -z $modes ]] || fail "folders of the package that are not 0755: $modes"

dpkg-deb -x "$deb" "$WORK/root"
for f in usr/games/KobbletSimp usr/share/man/man6/KobbletSimp.6.gz \
    usr/share/doc/kobblet/copyright usr/share/applications/org.example.kobblet.desktop \
    usr/share/metainfo/org.example.kobblet.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/org.example.kobblet.png \
    usr/share/icons/hicolor/scalable/apps/org.example.kobblet.svg; do
    [[ -e $WORK/root/$f ]] || fail "the package has no /$f"
done

# Debian's hardening: PIE, stack protector, fortified functions, full RELRO
# and immediate binding (control-flow protection, which Debian 12's flags
# do not ask for, aside).
hardening=$(hardening-check --nocfprotection "$WORK/root/usr/games/KobbletSimp" 2>&1) ||
    fail "hardening-check reports:
$hardening"

start_x
start_game "$WORK/root/usr/games/KobbletSimp"
choose exit # 退出
expect_clean_exit "退出 in the unpacked program"
echo "deb: $(basename "$deb") depends on $depends; lintian and hardening-check find nothing; unpacked, started and exited cleanly"
