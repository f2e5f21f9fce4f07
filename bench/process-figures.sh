#!/usr/bin/env bash
# Whole-process figures of pellavin.exe under Wine on a virtual two-monitor desktop, beside
# the floor (pellavin-floor.exe: the same hidden window and timer, one pointer read a tick).
# For each case and program: CPU time of the program's process and the Wine server together
# (and of the server alone, with neither program running),
# the program's wake-ups (voluntary context switches of all its threads, Wine's own included)
# and its peak resident memory, over a fixed time; medians of several runs. Cases marked
# "cover" show a test window over monitor A for both programs, since Wine hears the mouse only
# over its own windows.
# usage: bench/process-figures.sh [SECONDS [RUNS [CASE...]]]     (default 20 s, 3 runs, all cases)
#   CASE  MOTION:COVER:WORDS:FLOOR_WORDS, as in the list below (for instance "idle:cover:scale:");
#         MOTION idle, moving (jumps about A), middle (round a circle in A's middle, as a hand
#         moves it), or side (jumps within 170 pixels of A's side beside B)
# PELLAVIN_BENCH_EXE: another pellavin.exe to measure; PELLAVIN_BENCH_PROGRAMS: which of
# "pellavin.exe pellavin-floor.exe none" to run (the others' columns stay empty).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20} runs=${2:-3}
read -r -a programs <<<"${PELLAVIN_BENCH_PROGRAMS:-pellavin.exe pellavin-floor.exe none}"
scripts/setup.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
declare -A exe=([pellavin.exe]=${PELLAVIN_BENCH_EXE:-$PWD/build/windows/src/windows/pellavin.exe}
                [pellavin-floor.exe]=$PWD/build/windows/bench/pellavin-floor.exe)
PELLAVIN_TEST_WINDOW_EXE=$PWD/build/windows/tests/e2e/pellavin-test-window.exe

PELLAVIN_EXE=
. tests/e2e/lib/virtual-desktop.sh
start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
# One Wine server for every run, measured while it serves the program alone.
"$WINESERVER" -p
# The live one: wineboot's own server can linger as a zombie.
server_pid() { ps -eo pid=,stat=,comm= | awk '$2 !~ /Z/ && $3 ~ /^wineserver/ {print $1; exit}'; }
wait_for 30 server_pid >/dev/null || die "no Wine server"

# CPU time in nanoseconds of every thread of a process.
cpu_ns() {
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$t" 2>/dev/null && total=$((total + run))
    done
    echo $total
}

# mover LEFT WIDTH: moves the pointer about inside monitor A, from column LEFT across WIDTH
# columns, every 50 ms until killed.
mover() {
    local moves=() i
    for i in $(seq 400); do
        moves+=(mousemove $(($1 + RANDOM % $2)) $((100 + RANDOM % 880)) sleep 0.05)
    done
    while :; do xdotool "${moves[@]}"; done
}

# Moves the pointer round a circle of radius 300 in the middle of monitor A, a step of 19 pixels
# every 10 ms, until killed.
circler() {
    local moves=()
    read -r -a moves < <(awk 'BEGIN { for (i = 0; i < 100; i++) {
        a = 2 * 3.14159265 * i / 100
        printf "mousemove %d %d sleep 0.01 ", 960 + 300 * cos(a), 540 + 300 * sin(a) } }')
    while :; do xdotool "${moves[@]}"; done
}

# measure PROGRAM MOTION WORDS...: prints "cpu_ms process_ms wakeups peak_kb" for one run.
# PROGRAM "none" runs nothing: what the Wine server spends on its own, in the same conditions.
measure() {
    local program=$1 motion=$2; shift 2
    if [ "$program" != none ]; then
        PELLAVIN_EXE=${exe[$program]}
        start_pellavin "$@"
    fi
    local server mover_pid=
    server=$(server_pid)
    [ -n "$server" ] || die "no Wine server"
    sleep 2 # past start-up
    case $motion in
    moving) mover 100 1700 & mover_pid=$! ;;
    side) mover 1750 150 & mover_pid=$! ;;
    middle) circler & mover_pid=$! ;;
    esac
    local p0=0 s0 w0=0 p1=0 s1 w1=0 peak=0
    [ "$program" = none ] || p0=$(cpu_ns "$PELLAVIN_PID") w0=$(wakeups "$PELLAVIN_PID")
    s0=$(cpu_ns "$server")
    sleep "$seconds"
    [ "$program" = none ] || p1=$(cpu_ns "$PELLAVIN_PID") w1=$(wakeups "$PELLAVIN_PID")
    s1=$(cpu_ns "$server")
    [ -n "$mover_pid" ] && { kill "$mover_pid"; wait "$mover_pid" 2>/dev/null || true; }
    [ "$(server_pid)" = "$server" ] || die "the Wine server changed during the run"
    if [ "$program" != none ]; then
        peak=$(awk '/^VmHWM/ {print $2}' /proc/"$PELLAVIN_PID"/status)
        pellavin_running || die "$program ended during the run"
        stop_pellavin
    fi
    echo "$(( (p1 - p0 + s1 - s0) / 1000000 )) $(( (p1 - p0) / 1000000 )) $((w1 - w0)) $peak"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

printf '| Case | CPU ms, pellavin | floor | Wine alone | ratio | ratio beyond Wine alone | of which the process, pellavin | floor | ratio | wake-ups, pellavin | floor | peak RSS KiB, pellavin | floor | ratio |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n'
# Each case: the motion, whether A is covered, the words, and the floor's words (none: the
# 100 ms timer; "midedge": the shortest; "moving": the 10 ms timer of words that hear the mouse,
# while it moves).
cases=("idle::" "idle::midedge:midedge" "idle::nearest snap:" "idle:cover:instant:"
    "idle:cover:midedge instant:" "idle:cover:scale:" "moving::" "moving::midedge:midedge"
    "moving:cover:instant:" "moving:cover:midedge:" "moving:cover:midedge instant:"
    "moving:cover:scale:")
[ $# -gt 2 ] && cases=("${@:3}")
for case in "${cases[@]}"; do
    IFS=: read -r motion cover words floor_words <<<"$case"
    [ -n "$cover" ] && start_test_window cover 0 0 1920 1080
    declare -A cpu=() own=() wake=() rss=() results=()
    for program in pellavin.exe pellavin-floor.exe none; do
        cpu[$program]= own[$program]= wake[$program]= rss[$program]=
    done
    # The programs take turns, so that none always comes first.
    for _ in $(seq "$runs"); do
        for program in "${programs[@]}"; do
            w=$words
            [ $program = pellavin-floor.exe ] && w=$floor_words
            # shellcheck disable=SC2086
            results[$program]+="$(measure "$program" "$motion" $w)"$'\n'
        done
    done
    [ -n "$cover" ] && stop_test_window
    for program in "${programs[@]}"; do
        cpu[$program]=$(printf '%s' "${results[$program]}" | cut -d' ' -f1 | median)
        own[$program]=$(printf '%s' "${results[$program]}" | cut -d' ' -f2 | median)
        wake[$program]=$(printf '%s' "${results[$program]}" | cut -d' ' -f3 | median)
        rss[$program]=$(printf '%s' "${results[$program]}" | cut -d' ' -f4 | median)
    done
    p=pellavin.exe f=pellavin-floor.exe n=none
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", b ? a / b : 0}'; }
    printf '| %s%s, %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$motion" \
        "${cover:+, cover}" "${words:-100 ms timer}; floor ${floor_words:-100 ms}" \
        "${cpu[$p]}" "${cpu[$f]}" "${cpu[$n]}" "$(ratio "${cpu[$p]}" "${cpu[$f]}")" \
        "$(ratio $((cpu[$p] - cpu[$n])) $((cpu[$f] - cpu[$n])))" \
        "${own[$p]}" "${own[$f]}" "$(ratio "${own[$p]}" "${own[$f]}")" \
        "${wake[$p]}" "${wake[$f]}" \
        "${rss[$p]}" "${rss[$f]}" "$(ratio "${rss[$p]}" "${rss[$f]}")"
    unset cpu own wake rss results
done
echo
echo "Each figure: the median of $runs runs of $seconds s, the programs taking turns. CPU time is the"
echo "program's process and the Wine server together, then the process alone; \"Wine alone\" is the"
echo "server with neither program running, and the ratio beyond it leaves that out of both. Wake-ups"
echo "are the voluntary context switches of all the program's threads."
