#!/usr/bin/env bash
# "instant" hears the mouse again after what can end its raw input without a word: each of the
# messages Windows sends on an unlock or reconnect, a resume or a display change runs a tick at
# once (after a display change, from the place read afresh). A new mouse is no such reason: the raw input is registered by usage, so it is heard
# already, and Windows announces every mouse at each registration. With no cover window Wine passes no mouse input on, so only the message
# can free a pointer put into a caught corner; other messages, or other values, free nothing.
#   P = (0, 0)-(2560, 1440), the primary
#   U = (2560, -1080)-(4480, 0), up-right of P, touching it only at P's top-right corner
#   L = (-1920, 360)-(0, 1440), left of P
# usage: wake.sh PELLAVIN_EXE TEST_POST_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_POST_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "2560 1440 1920 1080" "1920 1080 0 1440" "1920 1080 4480 0"
start_wine
cp "$PELLAVIN_TEST_POST_EXE" "$E2E_WORK/post.exe"
post() { (cd "$E2E_WORK" && "$WINE" post.exe "$@" >/dev/null 2>&1); }

# caught NAME: puts the pointer into P's top-right corner and checks that nothing frees it,
# as nothing runs a tick: two seconds is far longer than any timer Pellavin would run.
caught() { expect_stay "$1: caught before the message" 2555 5 2559 0 2; }

# expect_wake MESSAGE VALUE: the message frees the caught pointer, diagonally onto U.
expect_wake() {
    local name="$1${2:+($2)}"
    caught "$name"
    post "$@" || { fail "$name: could not post"; return; }
    if wait_for 10 pointer_is 2560 -1; then pass "$name frees it"; else fail "$name: pointer at $(pointer)"; fi
}

# expect_no_wake MESSAGE VALUE: the message leaves it caught.
expect_no_wake() {
    local name="$1${2:+($2)}"
    caught "$name"
    post "$@" || { fail "$name: could not post"; return; }
    if wait_for 2 pointer_not 2559 0; then fail "$name moved it to $(pointer)"; else pass "$name leaves it"; fi
}

start_pellavin instant
expect_no_wake WM_NULL
expect_no_wake WM_POWERBROADCAST PBT_APMPOWERSTATUSCHANGE
expect_no_wake WM_WTSSESSION_CHANGE WTS_SESSION_LOCK
expect_no_wake WM_INPUT_DEVICE_CHANGE GIDC_REMOVAL
expect_no_wake WM_INPUT_DEVICE_CHANGE GIDC_ARRIVAL
expect_wake WM_WTSSESSION_CHANGE WTS_SESSION_UNLOCK
expect_wake WM_WTSSESSION_CHANGE WTS_CONSOLE_CONNECT
expect_wake WM_WTSSESSION_CHANGE WTS_REMOTE_CONNECT
expect_wake WM_POWERBROADCAST PBT_APMRESUMEAUTOMATIC
expect_wake WM_POWERBROADCAST PBT_APMRESUMESUSPEND
# A display change reads the pointer's place afresh (the same pixel may now have other
# coordinates): its tick measures no step, so the caught pointer, at rest, stays until it moves.
expect_no_wake WM_DISPLAYCHANGE
# After a wake it is at rest again: no timer frees the next push.
caught "after the wakes"
stop_pellavin || fail "pellavin.exe did not end"
finish
