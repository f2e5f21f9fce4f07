#!/usr/bin/env bash
# Builds pellavin.exe and runs it under Wine with the given words ("corners", "midedge",
# "nearest", "snap", "instant", "scale", "lag [ms]", "hold [key]", "push [counts]", "debug",
# "skip N", "horizontal", "vertical", "wrap").
# On an X display it runs there until it is ended (Ctrl+C).
# Without one it starts a virtual two-monitor desktop, pushes the pointer into the places
# where it gets caught, prints where Pellavin moved it, and stops everything again.
# PELLAVIN_WINE=10 runs it under Wine 10 (see tests/e2e/lib/wine.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# The Wine 10 root only when it is asked for.
[ "${PELLAVIN_WINE:-8}" = 10 ] || export PELLAVIN_WINE10_ROOT=no
scripts/setup.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
exe=$PWD/build/windows/src/windows/pellavin.exe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "Pellavin runs on $DISPLAY; Ctrl+C ends it." >&2
    wine=/usr/lib/wine/wine64
    [ "${PELLAVIN_WINE:-8}" = 10 ] && wine="tools/wine10-run.sh wine64"
    # shellcheck disable=SC2086
    WINEDEBUG=-all exec $wine "$exe" "$@"
fi

PELLAVIN_EXE=$exe
PELLAVIN_TEST_WINDOW_EXE=$PWD/build/windows/tests/e2e/pellavin-test-window.exe
. tests/e2e/lib/virtual-desktop.sh
echo "Starting a virtual desktop: A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)."
start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
start_pellavin "$@"
echo "pellavin.exe is running, with the words: ${*:-(none)}."
# Wine hears the mouse only over its own windows: with "instant", "scale" or "push" (which hear
# the mouse as "instant" does), plain windows cover A and B.
if [[ " ${*,,} " == *instant* || " ${*,,} " == *scale* || " ${*,,} " == *push* ]]; then
    start_test_window cover 0 0 1920 1080
    start_test_window cover 1920 200 1920 1080
    echo "Two plain windows cover A and B, so that Wine passes the mouse's input on."
fi

# place: what, where the pointer comes from, where it is pushed against the edge.
show() {
    local from_x=$2 from_y=$3 x=$4 y=$5 deadline=$((SECONDS + 5)) moved=
    while [ $SECONDS -lt $deadline ]; do
        push "$from_x" "$from_y" "$x" "$y"
        if wait_for 2 pointer_not "$x" "$y"; then moved=$(pointer); break; fi
    done
    if [ -n "$moved" ]; then
        printf '%-34s pointer at (%s, %s): moved to (%s)\n' "$1" "$x" "$y" "${moved/ /, }"
    else
        printf '%-34s pointer at (%s, %s): left where it is\n' "$1" "$x" "$y"
    fi
}
show "A's right edge, beside B" 1915 500 1919 500
show "B's left edge, beside A" 1925 700 1920 700
show "B's top-left corner" 1925 205 1920 200
show "A's bottom-right corner" 1915 1075 1919 1079
show "A's right edge, above B" 1915 100 1919 100
show "B's bottom edge" 3000 1270 3000 1279
stop_pellavin
echo "Stopped."
