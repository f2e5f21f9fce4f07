#!/usr/bin/env bash
# The action words, as a user would give them: "stop", "pause", "resume" and "toggle" act on the
# guard already running, then exit, 0 when a running one did it and 1 when none runs (starting
# nothing) or the running one does not answer. A paused guard frees nothing and wakes not at all; an ordinary start replaces it.
# Action words in the program's own path are no action.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: action.sh PELLAVIN_EXE
PELLAVIN_EXE=$(realpath "$1")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
place_pellavin

# expect_status NAME WANT WORDS...: a start with those words ends by itself with status WANT.
expect_status() {
    local name=$1 want=$2 got
    shift 2
    (cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe "$@" >/dev/null 2>&1)
    got=$?
    [ "$got" = "$want" ] && pass "$name: status $got" || fail "$name: status $got, want $want"
}
none_running() { [ -z "$(our_guards)" ]; }

for word in stop pause resume toggle "toggle corners"; do
    # shellcheck disable=SC2086
    expect_status "$word, with none running" 1 $word
done
none_running && pass "with none running, nothing was started" ||
    fail "a start with an action word kept running: $(our_guards)"

start_pellavin
expect_jump "running: A's right edge onto B" 1915 500 1919 500 1920 500
# Other words beside an action word are ignored: "corners" would leave a plain edge alone.
expect_status "pause corners" 0 pause corners
pellavin_running || fail "pausing ended the guard"
expect_stay "paused: A's right edge is not freed" 1915 500 1919 500 2
before=$(wakeups "$PELLAVIN_PID")
sleep 5
woke=$(($(wakeups "$PELLAVIN_PID") - before))
# A 100 ms timer makes some 150 in 5 s here.
[ "$woke" -le 10 ] && pass "paused: $woke wake-ups in 5 s" || fail "paused: $woke wake-ups in 5 s"
expect_status "pause again" 0 pause
expect_status "resume" 0 resume
expect_jump "resumed with its own words: A's right edge onto B" 1915 500 1919 500 1920 500
expect_status "toggle, while running" 0 toggle
expect_stay "toggled off: A's right edge is not freed" 1915 600 1919 600 2
expect_status "toggle, while paused" 0 /TOGGLE
expect_jump "toggled on: A's right edge onto B" 1915 600 1919 600 1920 600

# An ordinary start replaces a paused guard, and runs.
expect_status "pause, before a new start" 0 pause
paused=$PELLAVIN_PID
start_pellavin
wait_for 30 bash -c "! kill -0 $paused 2>/dev/null" && pass "the paused guard made way" ||
    fail "the paused guard still runs"
expect_jump "the new start runs: A's right edge onto B" 1915 700 1919 700 1920 700

# Started from a folder whose name holds action words, with no words: it is the guard.
mkdir -p "$E2E_WORK/Bus stop/Paused"
cp "$E2E_WORK/pellavin.exe" "$E2E_WORK/Bus stop/Paused/"
replaced=$PELLAVIN_PID
(cd "$E2E_WORK/Bus stop/Paused" && exec "$WINE" pellavin.exe >/dev/null 2>&1) &
PELLAVIN_PID=$!
wait_for 60 pellavin_running || fail "the start from \"Bus stop\\Paused\" is not running"
wait_for 30 bash -c "! kill -0 $replaced 2>/dev/null" && pass "the start from \"Bus stop\\Paused\" became the guard" ||
    fail "the start from \"Bus stop\\Paused\" did not replace the guard"
expect_jump "started from \"Bus stop\\Paused\": A's right edge onto B" 1915 800 1919 800 1920 800

# A guard that runs but cannot be reached (here: stopped, so it never answers): status 1, and it
# is left as it was.
kill -STOP "$PELLAVIN_PID"
expect_status "pause, to a guard that does not answer" 1 pause
kill -CONT "$PELLAVIN_PID"
pellavin_running && pass "the guard that did not answer still runs" || fail "the unanswering guard ended"
expect_jump "it still frees the pointer: A's right edge onto B" 1915 900 1919 900 1920 900

expect_status "stop" 0 stop
wait_for 10 pellavin_gone && pass "stopped: the guard has ended" || fail "the guard still runs after stop"
expect_status "stop, once stopped" 1 stop
none_running || fail "guards left running: $(our_guards)"
finish
