#!/usr/bin/env bash
# "lock" keeps the pointer on the monitor it is on against the X server's own crossing, "lock"
# again frees it, and a test window's own confinement goes first, the lock coming back after it.
# "stay" keeps the pointer on the monitor a full-screen window covers, and frees it once another
# window is in front. The mouse is the X server's relative motion (xdotool), over cover windows so
# that the raw input is heard; test-push.exe reads the confinement and Windows' place of the
# pointer (under Wine 10 the X pointer may show past a confinement Wine keeps its place inside).
#   A = (0, 0)-(1920, 1080), B = (1920, 0)-(3840, 1080)
# usage: lock.sh PELLAVIN_EXE TEST_WINDOW_EXE TEST_PUSH_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
PELLAVIN_TEST_PUSH_EXE=$(realpath "$3")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 0"
start_wine
. "$(dirname "$0")/lib/confine.sh"
placed_on_b() { placed_beyond 1920; }
FREE="0 0 3840 1080"
A="0 0 1920 1080"
# action WORD: "pellavin.exe WORD" beside the running one; its status, its output in action.out.
action() { (cd "$E2E_WORK" && "$WINE" pellavin.exe "$1" >"$E2E_WORK/action.out" 2>/dev/null); }

start_test_window cover 1920 0 1920 1080
start_test_window cover 0 0 1920 1080

start_pellavin
move 1700 500
wait_for 2 pointer_is 1700 500 || log "the pointer is at $(pointer)"
action lock || fail "lock: exit status $?, want 0"
if wait_for 5 clip_is $A; then pass "lock: confined to A"; else fail "lock: confined to $(clip)"; fi
action status
if grep -q "^locked to 1" "$E2E_WORK/action.out"; then pass "status: locked to 1"; else
    fail "status says no lock: $(tr -d '\r' <"$E2E_WORK/action.out" | head -3 | tr '\n' '|')"; fi
# 100 reports of 4 right: 400 pixels, well past A's side.
mouse 100 4 0
if wait_for 1 placed_on_b; then fail "lock: the pointer went to $(placed)"; else
    pass "lock: the pointer stays on A against the X server's crossing"; fi

# A window that confines the pointer to itself (a game) goes first; closed, the lock is back.
start_test_window clip 200 200 800 600
if wait_for 10 eval '! clip_is $A && ! clip_is $FREE'; then pass "a window's own confinement goes first"
else fail "the window's confinement did not show: $(clip)"; fi
close_test_windows # the covers too
start_test_window cover 1920 0 1920 1080
start_test_window cover 0 0 1920 1080
move 1000 500
mouse 2 1 0
if wait_for 5 clip_is $A; then pass "lock: back after the window's confinement"; else
    fail "lock: not back after the window, confined to $(clip)"; fi

action lock || fail "lock again: exit status $?, want 0"
if wait_for 5 clip_is $FREE; then pass "lock again: free"; else fail "lock again: confined to $(clip)"; fi
move 1800 500
mouse 40 4 0
if wait_for 5 placed_on_b; then pass "lock again: the pointer crosses"; else
    fail "lock again: the pointer stayed at $(placed)"; fi
# "pause" ends the lock; "lock" while paused is refused; "resume" does not bring it back.
move 1000 500
action lock || fail "lock: exit status $?, want 0"
wait_for 5 clip_is $A || fail "lock: confined to $(clip)"
action pause
if wait_for 5 clip_is $FREE; then pass "pause ends the lock"; else fail "paused: confined to $(clip)"; fi
action lock && fail "lock while paused: exit status 0, want 1"
action resume
mouse 2 1 0
if wait_for 2 eval '! clip_is $FREE'; then fail "resume brought a confinement back: $(clip)"; else
    pass "resume does not bring the lock back"; fi
stop_pellavin || fail "pellavin.exe did not end"
action lock
status=$?
if [ $status = 1 ] && grep -q "Pellavin is not running" "$E2E_WORK/action.out"; then
    pass "lock with none running: status 1, says so"
else fail "lock with none running: status $status, $(tr -d '\r' <"$E2E_WORK/action.out")"; fi

# "stay": a full-screen window covers A.
start_pellavin stay
start_test_window full 0 0 1920 1080
move 1800 500
mouse 2 1 0
wait_for 5 clip_is $A || fail "stay: confined to $(clip), want A"
mouse 40 4 0
if wait_for 1 placed_on_b; then fail "stay: the pointer went to $(placed)"; else
    pass "stay: the pointer stays on the full-screen window's monitor"; fi
# Another window comes to the front (Alt+Tab).
start_test_window show 2200 200 400 300
move 1800 600
mouse 2 1 0
wait_for 5 clip_is $FREE || fail "stay, another window in front: confined to $(clip)"
mouse 40 4 0
if wait_for 5 placed_on_b; then pass "stay: free with another window in front"; else
    fail "stay: the pointer stayed at $(placed) with another window in front"; fi
stop_pellavin || fail "pellavin.exe did not end"
close_test_windows
finish
