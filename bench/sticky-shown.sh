#!/usr/bin/env bash
# While the mouse presses on at a side that holds, how often the pointer shows past it, and what
# a report costs the guard, under Wine: "sticky" at the side A shares with B (Pellavin's
# confinement, the pointer put back where Wine crosses anyway) beside "push" at A's left side,
# the desktop's outer edge, where the X server pins the pointer itself.
# Two heads: A = (0, 0)-(1920, 1080), B = (1920, 0)-(3840, 1080).
# Each round: the pointer at the side, then REPORTS relative moves of 4 (xdotool, 5 ms apart)
# pressing out, the X pointer sampled meanwhile; the counts never reach their word's.
# Printed for each: samples taken, samples past the side, the longest run of them (ms), Pellavin's
# own warps (put backs), its CPU time over the reports (ms, from /proc), and its wake-ups in 10 s
# at rest afterwards, the pointer in A's middle. The last case locks the pointer to A first.
# PELLAVIN_WINE=8|10 chooses the Wine; PELLAVIN_BENCH_EXE another pellavin.exe.
# usage: bench/sticky-shown.sh [REPORTS]     (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
reports=${1:-200}
scripts/setup.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
PELLAVIN_EXE=${PELLAVIN_BENCH_EXE:-$PWD/build/windows/src/windows/pellavin.exe}
PELLAVIN_TEST_WINDOW_EXE=$PWD/build/windows/tests/e2e/pellavin-test-window.exe
. tests/e2e/lib/virtual-desktop.sh
export PELLAVIN_WINEDEBUG=+cursor

cpu_ms() { awk '{ print ($14 + $15) * 10 }' "/proc/$1/stat"; }
# mouse N DX: N reports of (DX, 0), 5 ms apart.
mouse() {
    local i cmd=()
    for ((i = 0; i < $1; i++)); do cmd+=(mousemove_relative -- "$2" 0 sleep 0.005); done
    xdotool "${cmd[@]}"
}

# round NAME X DX WORDS...: one round at A's side of column X on row 500, pressed by DX.
round() {
    local name=$1 side=$2 dx=$3
    shift 3
    start_pellavin "$@"
    move $((side - 25 * dx)) 500
    mouse 1 "$dx"
    [ "$name" = lock ] && (cd "$E2E_WORK" && "$WINE" pellavin.exe lock >/dev/null 2>&1)
    move $((side - dx)) 500
    mouse 1 "$dx"
    : >"$E2E_WORK/pellavin.log"
    local before
    before=$(cpu_ms "$PELLAVIN_PID")
    mouse "$reports" "$dx" &
    local presser=$! samples=0 past=0 run=0 longest=0 start now last
    start=$(date +%s%N)
    last=$start
    while kill -0 "$presser" 2>/dev/null; do
        local x
        x=$(xdotool getmouselocation | sed 's/x:\([0-9-]*\).*/\1/')
        now=$(date +%s%N)
        samples=$((samples + 1))
        if [ "$x" -ge 1920 ] || [ "$x" -lt 0 ]; then
            past=$((past + 1))
            run=$((run + (now - last) / 1000000))
            [ $run -gt $longest ] && longest=$run
        else
            run=0
        fi
        last=$now
    done
    local cpu warps
    cpu=$(($(cpu_ms "$PELLAVIN_PID") - before))
    warps=$(grep -c "warped to" "$E2E_WORK/pellavin.log" || true)
    move 960 500
    mouse 1 1
    sleep 3 # past the 200 ms after which the guard rests
    local woke
    woke=$(wakeups "$PELLAVIN_PID")
    sleep 10
    woke=$(($(wakeups "$PELLAVIN_PID") - woke))
    printf '| %s | Wine %s | %d | %d | %d | %d | %d | %d |\n' "$name" "$PELLAVIN_WINE" "$samples" \
        "$past" "$longest" "$warps" "$cpu" "$woke"
    stop_pellavin
}

echo "| Case | Wine | samples | past the side | longest run past, ms | warps | CPU ms | wake-ups at rest |"
echo "|---|---|---:|---:|---:|---:|---:|---:|"
start_desktop "1920 1080 0 0" "1920 1080 1920 0"
start_wine
start_test_window cover 1920 0 1920 1080
start_test_window cover 0 0 1920 1080
round "sticky 100000, A's side shared with B" 1919 4 sticky 100000
round "push 100000, A's outer edge" 0 -4 push 100000
round "stay, no full-screen window" 1919 4 stay
round lock 1919 4
"$WINESERVER" -k >/dev/null 2>&1 || true
