#!/usr/bin/env bash
# How long "pellavin next" takes, from its start to the pointer moved, under Wine: ROUNDS starts,
# taking turns between the pointer on A and on B, with Pellavin running (the running guard sends
# it, to the place it left) and with none (the start sends it itself, to the centre). The time
# runs from just before the start until the X server has the pointer on the other monitor,
# polled every millisecond; the whole start's run to its exit is timed too.
# Two heads: A = (0, 0)-(1920, 1080), B = (1920, 0)-(3840, 1080).
# Printed: median, 90th percentile and longest of both times, in ms.
# PELLAVIN_WINE=8|10 chooses the Wine; PELLAVIN_BENCH_EXE another pellavin.exe.
# usage: bench/next-latency.sh [ROUNDS]     (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
scripts/setup.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
PELLAVIN_EXE=${PELLAVIN_BENCH_EXE:-$PWD/build/windows/src/windows/pellavin.exe}
. tests/e2e/lib/virtual-desktop.sh

now_ms() { date +%s%3N; }
# on_b: whether the X server has the pointer on B.
on_b() { [ "$(pointer | cut -d' ' -f1)" -ge 1920 ]; }
# stats: median, 90th percentile and longest of the numbers on standard input.
stats() { sort -n | awk '{ v[NR] = $1 } END { printf "median %d, p90 %d, longest %d ms", v[int((NR + 1) / 2)], v[int(NR * 0.9 + 0.5)], v[NR] }'; }

# round NAME: ROUNDS starts of "pellavin.exe next", each timed to the pointer moved and to its
# exit.
round() {
    local name=$1 i start moved was_b ended pid
    : >"$E2E_WORK/moved" && : >"$E2E_WORK/ended"
    for ((i = 0; i < rounds; i++)); do
        was_b=$((i % 2))
        if [ "$was_b" = 0 ]; then move 500 500; else move 3000 500; fi
        start=$(now_ms)
        (cd "$E2E_WORK" && "$WINE" pellavin.exe next >/dev/null 2>&1) &
        pid=$!
        moved=
        while :; do
            if { [ "$was_b" = 0 ] && on_b; } || { [ "$was_b" = 1 ] && ! on_b; }; then
                moved=$(now_ms)
                break
            fi
            (($(now_ms) - start > 30000)) && break
            sleep 0.001
        done
        wait "$pid" || true
        ended=$(now_ms)
        [ -n "$moved" ] && echo $((moved - start)) >>"$E2E_WORK/moved"
        echo $((ended - start)) >>"$E2E_WORK/ended"
    done
    printf '%-12s moved: %s (%d of %d); exit: %s\n' "$name" "$(stats <"$E2E_WORK/moved")" \
        "$(wc -l <"$E2E_WORK/moved")" "$rounds" "$(stats <"$E2E_WORK/ended")"
}

start_desktop "1920 1080 0 0" "1920 1080 1920 0"
start_wine
echo "Wine $PELLAVIN_WINE, $rounds starts each"
start_pellavin
round running
stop_pellavin
round "none running"
