#!/usr/bin/env bash
# A long run: pellavin.exe in "midedge" mode on three monitors while the pointer is moved at
# random across the layout, into its edges and corners. Checks that the process stays
# alive, that its resident memory does not grow, and that every jump it makes lands on a
# monitor other than the one the pointer was on.
# usage: long-run.sh PELLAVIN_EXE [SECONDS]      (default 45; the long run is 600 or more)
PELLAVIN_EXE=$(realpath "$1")
duration=${2:-45}
. "$(dirname "$0")/lib/virtual-desktop.sh"

# Windows coordinates of the heads: left, top, right, bottom (exclusive).
monitors=("0 0 1920 1080" "-1280 100 0 1124" "320 -1080 2240 0")
start_desktop "1920 1080 1280 1080" "1280 1024 0 1180" "1920 1080 1600 0"
start_wine
start_pellavin midedge

monitor_of() { # x y: index of the head holding the point, or -1
    local i l t r b
    for i in "${!monitors[@]}"; do
        read -r l t r b <<<"${monitors[$i]}"
        if [ "$1" -ge "$l" ] && [ "$1" -lt "$r" ] && [ "$2" -ge "$t" ] && [ "$2" -lt "$b" ]; then
            echo "$i"; return
        fi
    done
    echo -1
}
rss_kb() { awk '/^VmRSS/ {print $2}' /proc/"$PELLAVIN_PID"/status; }

sleep 5 # past start-up
rss_start=$(rss_kb) rss_peak_late=0
jumps=0 moves=0 bad=0 dead=0
start=$SECONDS
while [ $((SECONDS - start)) -lt "$duration" ]; do
    read -r l t r b <<<"${monitors[$((RANDOM % 3))]}"
    # A point on an edge or corner (or now and then inside), and one a few pixels inside it.
    x=$((l + 10 + RANDOM % (r - l - 20))) y=$((t + 10 + RANDOM % (b - t - 20)))
    ax=$x ay=$y
    case $((RANDOM % 5)) in
    0) x=$l ax=$((l + 5)) ;;
    1) x=$((r - 1)) ax=$((r - 6)) ;;
    2) y=$t ay=$((t + 5)) ;;
    3) y=$((b - 1)) ay=$((b - 6)) ;;
    esac
    [ $((RANDOM % 3)) -eq 0 ] && { y=$t ay=$((t + 5)); }
    move "$ax" "$ay"
    sleep 0.03
    move "$x" "$y"
    sleep 0.06
    moves=$((moves + 1))
    read -r px py <<<"$(pointer)"
    if [ "$px $py" != "$x $y" ]; then
        jumps=$((jumps + 1))
        to=$(monitor_of "$px" "$py") from=$(monitor_of "$x" "$y")
        if [ "$to" -lt 0 ] || [ "$to" -eq "$from" ]; then
            fail "the jump from ($x, $y) landed at ($px, $py), on monitor $to"
            bad=$((bad + 1))
        fi
    fi
    if [ $((moves % 20)) -eq 0 ]; then
        pellavin_running || { dead=1; break; }
        # The second half of the run: resident memory must not have grown past the start.
        if [ $((SECONDS - start)) -ge $((duration / 2)) ]; then
            now=$(rss_kb)
            [ "$now" -gt "$rss_peak_late" ] && rss_peak_late=$now
        fi
    fi
done

[ $dead -eq 0 ] && pellavin_running && pass "alive throughout $duration s" || fail "pellavin.exe ended during the run"
[ $jumps -gt 0 ] && pass "$jumps jumps in $moves pushes" || fail "no jump in $moves pushes"
[ $bad -eq 0 ] && pass "every jump landed on another monitor"
# Allow for a few pages of noise, not for growth.
if [ "$rss_peak_late" -le $((rss_start + 128)) ]; then
    pass "resident memory $rss_start KiB at the start, at most $rss_peak_late KiB later"
else
    fail "resident memory grew from $rss_start KiB to $rss_peak_late KiB"
fi
expect_nothing_mapped
stop_pellavin || fail "pellavin.exe did not end"
finish
