#!/usr/bin/env bash
# Whole-process figures of pellavin.exe under Wine on a virtual two-monitor desktop, beside
# the floor (pellavin-floor.exe: the same hidden window and timer, one pointer read a tick).
# For each case and program: CPU time of the program's process and the Wine server together,
# and the program's peak resident memory, over a fixed time; medians of several runs.
# usage: bench/process-figures.sh [SECONDS [RUNS]]     (default 20 s, 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20} runs=${2:-3}
scripts/setup.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
declare -A exe=([pellavin.exe]=$PWD/build/windows/src/windows/pellavin.exe
                [pellavin-floor.exe]=$PWD/build/windows/bench/pellavin-floor.exe)

PELLAVIN_EXE=
. tools/virtual-desktop.sh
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

# Moves the pointer about inside monitor A every 50 ms until killed.
mover() {
    local moves=() i
    for i in $(seq 400); do
        moves+=(mousemove $((100 + RANDOM % 1700)) $((100 + RANDOM % 880)) sleep 0.05)
    done
    while :; do xdotool "${moves[@]}"; done
}

# measure PROGRAM MOTION WORDS...: prints "cpu_ms process_ms peak_kb" for one run.
measure() {
    local program=$1 motion=$2; shift 2
    PELLAVIN_EXE=${exe[$program]}
    start_pellavin "$@"
    local server mover_pid=
    server=$(server_pid)
    [ -n "$server" ] || die "no Wine server"
    sleep 2 # past start-up
    if [ "$motion" = moving ]; then mover & mover_pid=$!; fi
    local p0 s0 p1 s1
    p0=$(cpu_ns "$PELLAVIN_PID") s0=$(cpu_ns "$server")
    sleep "$seconds"
    p1=$(cpu_ns "$PELLAVIN_PID") s1=$(cpu_ns "$server")
    [ -n "$mover_pid" ] && { kill "$mover_pid"; wait "$mover_pid" 2>/dev/null || true; }
    local peak
    peak=$(awk '/^VmHWM/ {print $2}' /proc/"$PELLAVIN_PID"/status)
    pellavin_running || die "$program ended during the run"
    [ "$(server_pid)" = "$server" ] || die "the Wine server changed during the run"
    stop_pellavin
    echo "$(( (p1 - p0 + s1 - s0) / 1000000 )) $(( (p1 - p0) / 1000000 )) $peak"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

printf '| Case | CPU ms, pellavin | floor | ratio | of which the process, pellavin | floor | ratio | peak RSS KiB, pellavin | floor | ratio |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n'
# Each case: the motion, then the words (none: the 100 ms timer).
for case in "idle:" "idle:midedge" "idle:nearest snap" "moving:" "moving:midedge"; do
    motion=${case%%:*} words=${case#*:}
    declare -A cpu=() own=() rss=() results=()
    # The two programs take turns, so that neither always comes first.
    for _ in $(seq "$runs"); do
        for program in pellavin.exe pellavin-floor.exe; do
            # shellcheck disable=SC2086
            results[$program]+="$(measure "$program" "$motion" $words)"$'\n'
        done
    done
    for program in pellavin.exe pellavin-floor.exe; do
        cpu[$program]=$(printf '%s' "${results[$program]}" | cut -d' ' -f1 | median)
        own[$program]=$(printf '%s' "${results[$program]}" | cut -d' ' -f2 | median)
        rss[$program]=$(printf '%s' "${results[$program]}" | cut -d' ' -f3 | median)
    done
    p=pellavin.exe f=pellavin-floor.exe
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", b ? a / b : 0}'; }
    printf '| %s, %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$motion" "${words:-100 ms timer}" \
        "${cpu[$p]}" "${cpu[$f]}" "$(ratio "${cpu[$p]}" "${cpu[$f]}")" \
        "${own[$p]}" "${own[$f]}" "$(ratio "${own[$p]}" "${own[$f]}")" \
        "${rss[$p]}" "${rss[$f]}" "$(ratio "${rss[$p]}" "${rss[$f]}")"
    unset cpu own rss results
done
echo
echo "Each figure: the median of $runs runs of $seconds s, the two programs taking turns. CPU time is"
echo "the program's process and the Wine server together, then the process alone."
