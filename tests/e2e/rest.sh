#!/usr/bin/env bash
# "instant" and "scale" rest: with the mouse still, pellavin.exe waits for its raw input and
# wakes almost never, though Wine hears the mouse over a cover window. A guard that took each
# word of a mouse for a reason to register again would never rest: Windows (and Wine 10) sends
# one for every mouse at each registration. Afterwards it still hears the mouse.
#   A = (0, 0)-(1920, 1080), the primary, covered
#   B = (1920, 200)-(3840, 1280), right of A and 200 pixels lower
# usage: rest.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

# Wake-ups over 10 s at rest: a 100 ms timer alone makes about 300 here; a program blocked in
# GetMessage, about none; the storm, some 180,000.
bound=100
start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
start_test_window cover 0 0 1920 1080

# Each case: the words, and the rows a push at A's right edge at rows 500 and 600 lands on
# (A and B are of one size, so "scale" keeps the rows, as "instant" does).
for case in "instant:500:600" "scale:500:600" "midedge instant:740:740"; do
    IFS=: read -r words first second <<<"$case"
    # shellcheck disable=SC2086
    start_pellavin $words
    to_x=1920
    [ "$words" = "midedge instant" ] && to_x=1923 # the predicted point, centred
    expect_jump "$words: A's right edge onto B" 1915 500 1919 500 $to_x "$first"
    # The pointer comes to rest over the cover window, where every report is heard.
    move 900 500
    move 960 540
    sleep 3 # past the 200 ms after which the guard rests, and past start-up
    before=$(wakeups "$PELLAVIN_PID")
    sleep 10
    woke=$(( $(wakeups "$PELLAVIN_PID") - before ))
    if [ "$woke" -le "$bound" ]; then
        pass "$words: $woke wake-ups in 10 s at rest"
    else
        fail "$words: $woke wake-ups in 10 s at rest, more than $bound"
    fi
    expect_jump "$words: after the rest, A's right edge onto B again" 1915 600 1919 600 $to_x "$second"
    stop_pellavin || fail "pellavin.exe did not end"
done
stop_test_window
finish
