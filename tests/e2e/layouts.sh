#!/usr/bin/env bash
# pellavin.exe under Wine on a layout of monitors, with one set of words after another: a table
# of the pushes each must free or leave alone.
#   two:   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280): B right of A, 200 pixels lower
#   three: P = (0, 0)-(1920, 1080), the primary; L = (-1280, 100)-(0, 1124), left of P and 100
#          pixels lower; U = (320, -1080)-(2240, 0), above P and 320 pixels to the right: two
#          monitors at negative coordinates
# usage: layouts.sh PELLAVIN_EXE two|three
PELLAVIN_EXE=$(realpath "$1")
layout=$2
. "$(dirname "$0")/lib/virtual-desktop.sh"

# layout | words ("-": none; "minimised": none, started as a shortcut set to run minimised does)
#   | jump or stay | name | from | to the edge at | lands on (a jump)
cases() {
    cat <<'TABLE'
two | - | jump | right edge of A onto B | 1915 500 | 1919 500 | 1920 500
two | - | jump | left edge of B onto A | 1925 700 | 1920 700 | 1919 700
two | - | jump | B's top-left corner, diagonally onto A | 1925 200 | 1920 200 | 1919 199
two | - | stay | A's right edge above B leads nowhere | 1915 100 | 1919 100
two | - | stay | A's bottom edge leads nowhere | 1000 1070 | 1000 1079
two | - | jump | still polling after the edges that lead nowhere | 1915 600 | 1919 600 | 1920 600
two | corners | stay | corners: a plain edge is left alone | 1915 500 | 1919 500
two | corners | jump | corners: B's top-left corner still crosses | 1925 200 | 1920 200 | 1919 199
two | midedge | jump | midedge: the predicted point on B, centred vertically | 1905 500 | 1915 500 | 1925 740
two | midedge | jump | midedge: A's right edge onto the middle of B's left edge | 1919 290 | 1919 300 | 1920 740
two | minimised | jump | started minimised: a plain edge still crosses | 1915 500 | 1919 500 | 1920 500
three | - | jump | left edge of P onto L | 5 500 | 0 500 | -1 500
three | - | jump | right edge of L onto P | -10 600 | -1 600 | 0 600
three | - | jump | top edge of P onto U | 1000 5 | 1000 0 | 1000 -1
three | - | jump | bottom edge of U onto P | 1000 -10 | 1000 -1 | 1000 0
three | - | jump | U's bottom-left corner, diagonally onto P | 325 -5 | 320 -1 | 319 0
three | - | jump | L's top-right corner, diagonally onto P | -5 105 | -1 100 | 0 99
three | - | stay | P's left edge above L leads nowhere | 5 50 | 0 50
three | - | stay | P's top edge left of U leads nowhere | 100 5 | 100 0
three | - | jump | still polling after the edges that lead nowhere | 5 700 | 0 700 | -1 700
three | corners | stay | corners: a plain edge is left alone | 5 500 | 0 500
three | corners | jump | corners: U's bottom-left corner still crosses | 325 -5 | 320 -1 | 319 0
three | midedge | jump | midedge: the predicted point on U, centred horizontally | 1000 10 | 1000 0 | 1280 -10
three | midedge | jump | midedge: L's right edge onto the middle of P's left edge | -1 590 | -1 600 | 0 540
three | nearest | jump | nearest: P's left edge above L, onto L's nearest point | 5 50 | 0 50 | -1 100
three | nearest | jump | nearest: P's top edge left of U, onto U's nearest point | 100 5 | 100 0 | 320 -1
three | nearest | jump | nearest: L's right edge below P, onto P's nearest point | -10 1110 | -1 1110 | 0 1079
three | nearest | stay | nearest: sliding down along the wall does nothing | 0 40 | 0 50
three | nearest | jump | nearest: a plain edge still crosses | 5 500 | 0 500 | -1 500
three | nearest midedge | jump | nearest midedge: P's left edge above L, onto the middle of L's edge | 5 50 | 0 50 | -1 612
three | skip 1 | stay | skip 1: P's left edge onto L, monitor 1, stays | 5 500 | 0 500
three | skip 1 | stay | skip 1: L's right edge onto P stays | -10 600 | -1 600
three | skip 1 | jump | skip 1: P's top edge onto U is freed | 1000 5 | 1000 0 | 1000 -1
three | skip 1 | jump | skip 1: U's bottom-left corner, diagonally onto P, is freed | 325 -5 | 320 -1 | 319 0
three | horizontal nearest | jump | horizontal: P's top-right corner, diagonally onto U above | 1915 5 | 1919 0 | 1920 -1
three | horizontal nearest | stay | horizontal: P's top edge onto U stays | 1000 5 | 1000 0
three | horizontal nearest | stay | horizontal: P's top wall left of U stays | 100 5 | 100 0
three | horizontal nearest | jump | horizontal: P's left wall above L, onto L | 5 50 | 0 50 | -1 100
three | horizontal nearest | jump | horizontal: a plain side edge still crosses | 5 500 | 0 500 | -1 500
three | wrap | jump | wrap: P's right outer edge onto L's left edge | 1915 500 | 1919 500 | -1280 500
three | wrap | jump | wrap: L's left outer edge onto P's right edge | -1270 600 | -1280 600 | 1919 600
three | wrap | jump | wrap: U's right outer edge onto its own left edge | 2230 -500 | 2239 -500 | 320 -500
three | wrap | jump | wrap: a plain edge still crosses | 5 500 | 0 500 | -1 500
TABLE
}

case $layout in
two) start_desktop "1920 1080 0 0" "1920 1080 1920 200" ;;
three) start_desktop "1920 1080 1280 1080" "1280 1024 0 1180" "1920 1080 1600 0" ;;
*) die "no layout named $layout" ;;
esac
start_wine

running=none rows=0
while IFS='|' read -r in words what name from at to; do
    # The fields without the spaces around the bars.
    read -r in <<<"$in"
    read -r words <<<"$words"
    read -r what <<<"$what"
    read -r name <<<"$name"
    [ "$in" = "$layout" ] || continue
    rows=$((rows + 1))
    if [ "$words" != "$running" ]; then
        [ "$running" = none ] || stop_pellavin || fail "pellavin.exe did not end"
        case $words in
        -) start_pellavin ;;
        minimised) start_pellavin_minimised ;;
        # shellcheck disable=SC2086 # the words are split on purpose
        *) start_pellavin $words ;;
        esac
        running=$words
    fi
    # shellcheck disable=SC2086 # each point is two numbers
    case $what in
    jump) expect_jump "$name" $from $at $to ;;
    stay) expect_stay "$name" $from $at ;;
    *) die "a case must jump or stay, not $what" ;;
    esac
done < <(cases)
[ "$rows" -gt 0 ] || die "no case for the layout $layout"

if [ "$layout" = two ]; then
    stop_pellavin || fail "pellavin.exe did not end"
    start_pellavin lag 3000
    expect_jump "lag: the first jump" 1915 500 1919 500 1920 500
    first=$(date +%s%N)
    # B's top-left corner: its diagonal crossing is found on every tick, held back until the
    # cool-down has passed, then performed without the pointer being moved again.
    push 1925 200 1920 200
    if wait_for 30 pointer_not 1920 200; then
        held_ms=$((($(date +%s%N) - first) / 1000000))
        if ! pointer_is 1919 199; then
            fail "lag: the held jump landed at $(pointer)"
        elif [ $held_ms -lt 2500 ]; then
            fail "lag: the second jump came after $held_ms ms, inside the cool-down"
        else
            pass "lag: the second jump was held for $held_ms ms, then performed"
        fi
    else
        fail "lag: the held jump never came"
    fi
    # Started with the pointer resting near A's right edge, with "midedge": it stays. (The first
    # tick used to measure from the origin, and the prediction threw the pointer onto B.)
    stop_pellavin || fail "pellavin.exe did not end"
    move 1915 500
    wait_for 2 pointer_is 1915 500
    start_pellavin midedge
    if wait_for 3 pointer_not 1915 500; then
        fail "midedge, started resting near A's right edge: the pointer went to $(pointer)"
    else
        pass "midedge, started resting near A's right edge: it stays"
    fi
    expect_jump "midedge after such a start: onto the middle of B's edge" 1905 500 1915 500 1925 740
fi

expect_nothing_mapped
pellavin_running && pass "still running after the cases" || fail "pellavin.exe ended by itself"
stop_pellavin && pass "ended from outside" || fail "pellavin.exe did not end"
finish
