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
exe_dir=$PWD/build/windows/src/windows

PELLAVIN_EXE=
. tools/virtual-desktop.sh
start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine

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

# measure PROGRAM MOTION WORDS...: prints "cpu_ms peak_kb" for one run.
measure() {
    local program=$1 motion=$2; shift 2
    PELLAVIN_EXE=$exe_dir/$program
    start_pellavin "$@"
    local server mover_pid=
    server=$(pgrep -x wineserver | head -1)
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
    stop_pellavin
    echo "$(( (p1 - p0 + s1 - s0) / 1000000 )) $peak"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

printf '| Case | CPU ms, pellavin | CPU ms, floor | ratio | peak RSS KiB, pellavin | peak RSS KiB, floor | ratio |\n'
printf '|---|---:|---:|---:|---:|---:|---:|\n'
for motion in idle moving; do
    for words in "" midedge; do
        declare -A cpu=() rss=()
        for program in pellavin.exe pellavin-floor.exe; do
            results=()
            for _ in $(seq "$runs"); do
                # shellcheck disable=SC2086
                results+=("$(measure "$program" "$motion" $words)")
            done
            cpu[$program]=$(printf '%s\n' "${results[@]}" | cut -d' ' -f1 | median)
            rss[$program]=$(printf '%s\n' "${results[@]}" | cut -d' ' -f2 | median)
        done
        p=pellavin.exe f=pellavin-floor.exe
        printf '| %s, %s | %s | %s | %s | %s | %s | %s |\n' "$motion" "${words:-100 ms timer}" \
            "${cpu[$p]}" "${cpu[$f]}" "$(awk -v a="${cpu[$p]}" -v b="${cpu[$f]}" 'BEGIN {printf "%.2f", b ? a / b : 0}')" \
            "${rss[$p]}" "${rss[$f]}" "$(awk -v a="${rss[$p]}" -v b="${rss[$f]}" 'BEGIN {printf "%.2f", a / b}')"
        unset cpu rss
    done
done
echo
echo "Each figure: the median of $runs runs of $seconds s; CPU time is the program's process and the Wine server together."
