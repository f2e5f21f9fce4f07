#!/usr/bin/env bash
# How long a push takes to be freed, under Wine, for several sets of words side by side.
# Three heads: P = (0, 0)-(2560, 1440), the primary; U = (2560, -1080)-(4480, 0), up-right of P;
# L = (-1920, 360)-(0, 1440). One test window covers P and L, so that Wine hears the mouse there:
# one window of one process, since Wine can pass on a stale cursor place from another window's
# process after a newer one, and Pellavin would then see the pointer back where its own jump had
# left it (Windows sends no input for a move a program makes).
# Each path is timed from one X connection (pellavin-push-latency), from the pointer's arrival
# until it has left the caught place (or, for "scale", until it is at the mapped place):
#   rest          the pointer rests nearby for 250 to 350 ms, then arrives
#   approach N    it moves towards the place in ten steps, one every N ms (N = 20, 8, 4)
# The places: P's top-right corner (2559, 0), which frees onto U, with "instant" and the others;
# the wall of P's left side at row 100, with nothing beyond it, which "nearest instant" frees onto
# L's nearest point; and "scale"'s flash: the X server's crossing from P onto L at row 720, shown
# there until the pointer is at the mapped row 900.
# PELLAVIN_WINE=8|10 chooses the Wine; PELLAVIN_BENCH_EXE another pellavin.exe to time;
# PELLAVIN_BENCH_PATHS some of the paths ("rest approach:20 approach:8 approach:4").
# usage: bench/crossing-latency.sh [PUSHES [WORDS...]]     (default 30, every set of words)
set -euo pipefail
cd "$(dirname "$0")/.."
pushes=${1:-30}
scripts/setup.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default --target pellavin-push-latency >/dev/null
timer=$PWD/build/default/bench/pellavin-push-latency
PELLAVIN_EXE=${PELLAVIN_BENCH_EXE:-$PWD/build/windows/src/windows/pellavin.exe}
PELLAVIN_TEST_WINDOW_EXE=$PWD/build/windows/tests/e2e/pellavin-test-window.exe
. tests/e2e/lib/virtual-desktop.sh

start_desktop "2560 1440 1920 1080" "1920 1080 0 1440" "1920 1080 4480 0"
start_wine
start_test_window cover -1920 0 4480 1440

# root X Y: root coordinates of a desktop point.
root() { echo "$(($1 + ORIGIN_X)) $(($2 + ORIGIN_Y))"; }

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

sets=("instant" "" "midedge" "midedge instant" "nearest instant" "scale" "scale instant")
[ $# -gt 1 ] && sets=("${@:2}")
printf '| Words | place | path | freed | median ms | p90 ms | max ms |\n'
printf '|---|---|---|---:|---:|---:|---:|\n'
for words in "${sets[@]}"; do
    # The place, and in root coordinates where the rest and the approach start, where the pointer
    # arrives and (for "scale") where it is to end up.
    case $words in
    *scale*)
        what="P onto L, row 720"
        place="$(root 100 720) $(root 1000 720) $(root -10 720) $(root -10 900)" ;;
    *nearest*)
        what="P's left wall, row 100"
        place="$(root 5 100) $(root 100 100) $(root 0 100)" ;;
    *)
        what="P's top-right corner"
        place="$(root 2555 5) $(root 2459 100) $(root 2559 0)" ;;
    esac
    read -r rx ry ax ay px py tx ty <<<"$place"
    # shellcheck disable=SC2086
    start_pellavin $words
    sleep 2 # past start-up
    for path in ${PELLAVIN_BENCH_PATHS:-rest approach:20 approach:8 approach:4}; do
        from="$rx $ry"
        [ "$path" = rest ] || from="$ax $ay"
        # shellcheck disable=SC2086
        mapfile -t times < <("$timer" "$pushes" "$path" $from $px $py ${tx:+$tx $ty})
        case $path in
        rest) label="from rest" ;;
        *) label="approach, a step every ${path#approach:} ms" ;;
        esac
        printf '| %s | %s | %s | %s |\n' "${words:-(none: 100 ms timer)}" "$what" "$label" \
            "$(summary "${times[@]}")"
    done
    stop_pellavin
done
stop_test_window
