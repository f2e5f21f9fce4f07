#!/usr/bin/env bash
# One guard a session: a new start replaces the running one, however many come at once, and
# under Wine every jump lands, also the second of two to the same point.
#   A = (0, 0)-(1920, 1080), the primary
#   B = (1920, 200)-(3840, 1280), right of A and 200 pixels lower
#   C = (1920, -1080)-(3840, 0), diagonally above-right of A: the two touch only at a corner
# usage: one-guard.sh PELLAVIN_EXE
PELLAVIN_EXE=$(realpath "$1")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 1080" "1920 1080 1920 1280" "1920 1080 1920 0"
start_wine

# Only this test's own guards: another Pellavin may run on the machine, under another prefix.
guards() { our_guards | tr '\n' ' '; }
one_guard() { [ "$(our_guards | wc -l)" -eq 1 ]; }
# ended PID...: every one of those starts has ended.
ended() { local pid; for pid; do kill -0 "$pid" 2>/dev/null && return 1; done; return 0; }

# A second start with other words: the first ends cleanly and the second's words apply.
start_pellavin
first=$PELLAVIN_PID
expect_jump "the first start crosses a plain edge" 1915 500 1919 500 1920 500
launch_pellavin corners
second=$LAUNCHED_PID
if wait_for 30 ended "$first"; then
    reap "$first"
    status=$?
    [ $status -eq 0 ] && pass "the first guard made way, exit status 0" ||
        fail "the first guard made way with exit status $status"
else
    fail "the first guard still runs beside the second"
fi
PELLAVIN_PID=$second
pellavin_running || fail "the second start is not running"
expect_stay "the second start's words apply: corners leaves a plain edge alone" 1915 500 1919 500
expect_jump "the second start crosses at a corner" 1925 200 1920 200 1919 199
one_guard && pass "one guard runs" || fail "guards running: $(guards)"

# Three starts at once: exactly one keeps running, and it works.
starts=()
for _ in 1 2 3; do launch_pellavin; starts+=("$LAUNCHED_PID"); done
settled() { one_guard && ended "$second"; }
if wait_for 30 settled; then
    PELLAVIN_PID=$(our_guards)
    # A start that had not yet made its move would end this one within its few seconds.
    if ! wait_for 6 ended "$PELLAVIN_PID" && one_guard; then
        pass "three starts at once leave one guard running"
    else
        fail "guards running after three starts: $(guards)"
    fi
else
    fail "guards running after three starts: $(guards)"
fi
for pid in "${starts[@]}"; do
    if [ "$pid" != "$PELLAVIN_PID" ]; then
        reap "$pid"
        status=$?
        [ $status -eq 0 ] || fail "a start that made way ended with status $status"
    fi
done
PELLAVIN_PID=$(our_guards | head -1)
expect_jump "the guard left running frees the pointer" 1915 600 1919 600 1920 600

# Two more starts behind it, then a jump from A's top-right corner onto C's bottom-left one.
# Two guards would throw the pointer back and forth between the two corners.
for _ in 1 2; do
    before=$PELLAVIN_PID
    start_pellavin
    wait_for 30 ended "$before" || fail "a start did not replace the running guard"
done
expect_jump "A's corner, diagonally onto C" 1915 5 1919 0 1920 -1
if wait_for 2 pointer_not 1920 -1; then
    fail "after the corner jump the pointer was moved on to $(pointer)"
else
    pass "after the corner jump the pointer stays on C for two seconds"
fi
one_guard && pass "still one guard" || fail "guards running: $(guards)"

# Wine drops a warp to the point of its last warp: the same target twice, with the pointer
# put back in between, must land both times.
start_pellavin midedge
expect_jump "midedge: the predicted point on B, centred" 1905 500 1915 500 1925 740
expect_jump "midedge: the same target again, after the pointer was put back" \
    1905 500 1915 500 1925 740

expect_nothing_mapped
stop_pellavin || fail "pellavin.exe did not end"
finish
