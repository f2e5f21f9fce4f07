#!/usr/bin/env bash
# How long a push takes to be freed, under Wine, for several sets of words side by side.
# Three heads: P = (0, 0)-(2560, 1440), the primary; U = (2560, -1080)-(4480, 0), up-right of P;
# L = (-1920, 360)-(0, 1440). A test window covers P, so that Wine hears the mouse there.
# Each push goes into P's top-right corner (2559, 0), which frees onto U: from rest at
# (2555, 5) after 250 to 350 ms, and along an approach that moves towards it every 20 ms.
# Timed from one X connection (pellavin-push-latency) until the pointer has left the corner.
# Then "scale": how long the pointer shows where the X server put it, crossing from P onto L at
# row 720, before it is at the mapped row 900: from rest at (100, 720), and along an approach
# from (1000, 720); a second test window covers L, where that crossing arrives.
# usage: bench/crossing-latency.sh [PUSHES]     (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
pushes=${1:-30}
scripts/setup.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default --target pellavin-push-latency >/dev/null
timer=$PWD/build/default/bench/pellavin-push-latency
PELLAVIN_EXE=$PWD/build/windows/src/windows/pellavin.exe
PELLAVIN_TEST_WINDOW_EXE=$PWD/build/windows/tests/e2e/pellavin-test-window.exe
. tools/virtual-desktop.sh

start_desktop "2560 1440 1920 1080" "1920 1080 0 1440" "1920 1080 4480 0"
start_wine
start_test_window cover 0 0 2560 1440

# Root coordinates of the corner and of where each path starts.
corner="$((2559 + ORIGIN_X)) $((0 + ORIGIN_Y))"
rest_from="$((2555 + ORIGIN_X)) $((5 + ORIGIN_Y))"
approach_from="$((2459 + ORIGIN_X)) $((100 + ORIGIN_Y))"

# summary TIMES...: "freed/all | median | p90 | max" of one path.
summary() {
    printf '%s\n' "$@" | grep -v stuck | sort -n | awk -v all=$# '
        { t[++n] = $1 }
        END {
            if (n == 0) { printf "0/%d | - | - | -", all; exit }
            p90 = int(n * 0.9); if (p90 < n * 0.9) p90++
            printf "%d/%d | %.1f | %.1f | %.1f", n, all, t[int((n + 1) / 2)], t[p90], t[n]
        }'
}

printf '| Words | pushes from rest freed | median ms | p90 ms | max ms | along an approach freed | median ms | p90 ms | max ms |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---:|---:|\n'
for words in "instant" "" "midedge" "midedge instant"; do
    # shellcheck disable=SC2086
    start_pellavin $words
    sleep 2 # past start-up
    # shellcheck disable=SC2086
    mapfile -t from_rest < <("$timer" "$pushes" rest $rest_from $corner)
    # shellcheck disable=SC2086
    mapfile -t approach < <("$timer" "$pushes" approach $approach_from $corner)
    stop_pellavin
    printf '| %s | %s | %s |\n' "${words:-(none: 100 ms timer)}" "$(summary "${from_rest[@]}")" \
        "$(summary "${approach[@]}")"
done

printf '\n| Words | crossings from rest put right | median ms | p90 ms | max ms | along an approach put right | median ms | p90 ms | max ms |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---:|---:|\n'
cover_p=$TEST_WINDOW_PID
start_test_window cover -1920 360 1920 1080
crossed="$((-10 + ORIGIN_X)) $((720 + ORIGIN_Y))"
mapped="$((-10 + ORIGIN_X)) $((900 + ORIGIN_Y))"
# Not "midedge": along the approach its prediction jumps onto L before the X server crosses.
for words in "scale" "scale instant"; do
    # shellcheck disable=SC2086
    start_pellavin $words
    sleep 2
    # shellcheck disable=SC2086
    mapfile -t from_rest < <("$timer" "$pushes" rest $((100 + ORIGIN_X)) $((720 + ORIGIN_Y)) $crossed $mapped)
    # shellcheck disable=SC2086
    mapfile -t approach < <("$timer" "$pushes" approach $((1000 + ORIGIN_X)) $((720 + ORIGIN_Y)) $crossed $mapped)
    stop_pellavin
    printf '| %s | %s | %s |\n' "$words" "$(summary "${from_rest[@]}")" "$(summary "${approach[@]}")"
done
stop_test_window
TEST_WINDOW_PID=$cover_p
stop_test_window
