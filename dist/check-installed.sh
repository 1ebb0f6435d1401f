#!/usr/bin/env bash
# Installs the build into a folder of its own and checks what a desktop finds there:
#   check-installed.sh BUILD_FOLDER INSTALL_FOLDER ID SIZE...
set -euo pipefail
build=$1 root=$2 id=$3
shift 3

rm -rf "$root"
cmake --install "$build" --prefix "$root" >/dev/null

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
# The program finds its console host beside itself.
for program in tesvio tesvio-console; do
    [ -x "$root/bin/$program" ] || fail "bin/$program is not installed"
done
# The installed starter finds the program beside it in the libraries and starts it: timed as
# bench_startup times it, the program ends by itself once its window is drawn.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settings=$work/data/tesvio/drive_c/Varnok_sys
mkdir -p "$settings" "$work/home" "$work/state"
for name in pypath.txt filee.txt project.txt; do
    printf /usr/bin >"$settings/$name"
done
if ! HOME=$work/home XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state \
     QT_QPA_PLATFORM=offscreen TESVIO_STARTUP_CLOCK="0 9" \
     timeout 120 "$root/bin/tesvio" 9>"$work/report" >"$work/output" 2>&1; then
    fail "the installed program did not start and end: $(cat "$work/output")"
elif ! grep -q "^idle " "$work/report"; then
    fail "the installed program did not show its window"
fi
for size in "$@"; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -s "$icon" ]; then
        fail "no ${size}x${size} icon"
    elif ! file -b "$icon" | grep -q "PNG image data, $size x $size,"; then
        fail "${size}x${size} icon is $(file -b "$icon")"
    fi
done
desktop=$root/share/applications/$id.desktop
grep -qx "Icon=$id" "$desktop" || fail "$id.desktop does not name the icon $id"
grep -qx "Exec=tesvio %f" "$desktop" || fail "$id.desktop does not pass the file to tesvio"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $id.desktop"
appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli refused $id.metainfo.xml"
# The program's licence, the same in the package's copyright file and in the metadata.
grep -qx "License: GPL-3+" "$root/share/doc/tesvio/copyright" ||
    fail "the copyright file does not give the GPL version 3 or later"
grep -q "<project_license>GPL-3.0-or-later</project_license>" \
    "$root/share/metainfo/$id.metainfo.xml" || fail "$id.metainfo.xml gives another licence"
exit "$failed"
