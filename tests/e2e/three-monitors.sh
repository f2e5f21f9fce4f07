#!/usr/bin/env bash
# pellavin.exe under Wine on three monitors, two of them at negative coordinates:
#   P = (0, 0)-(1920, 1080), the primary
#   L = (-1280, 100)-(0, 1124), left of P and 100 pixels lower
#   U = (320, -1080)-(2240, 0), above P and 320 pixels to the right
# usage: three-monitors.sh PELLAVIN_EXE
PELLAVIN_EXE=$(realpath "$1")
. "$(dirname "$0")/../../tools/virtual-desktop.sh"

start_desktop "1920 1080 1280 1080" "1280 1024 0 1180" "1920 1080 1600 0"
start_wine

start_pellavin
expect_jump "left edge of P onto L" 5 500 0 500 -1 500
expect_jump "right edge of L onto P" -10 600 -1 600 0 600
expect_jump "top edge of P onto U" 1000 5 1000 0 1000 -1
expect_jump "bottom edge of U onto P" 1000 -10 1000 -1 1000 0
expect_jump "U's bottom-left corner, diagonally onto P" 325 -5 320 -1 319 0
expect_jump "L's top-right corner, diagonally onto P" -5 105 -1 100 0 99
expect_stay "P's left edge above L leads nowhere" 5 50 0 50
expect_stay "P's top edge left of U leads nowhere" 100 5 100 0
expect_jump "still polling after the edges that lead nowhere" 5 700 0 700 -1 700
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin corners
expect_stay "corners: a plain edge is left alone" 5 500 0 500
expect_jump "corners: U's bottom-left corner still crosses" 325 -5 320 -1 319 0
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin midedge
expect_jump "midedge: the predicted point on U, centred horizontally" 1000 10 1000 0 1280 -10
expect_jump "midedge: L's right edge onto the middle of P's left edge" -1 590 -1 600 0 540
stop_pellavin || fail "pellavin.exe did not end"

# Walls: the stretches of P's edges with no monitor right beyond them.
start_pellavin nearest
expect_jump "nearest: P's left edge above L, onto L's nearest point" 5 50 0 50 -1 100
expect_jump "nearest: P's top edge left of U, onto U's nearest point" 100 5 100 0 320 -1
expect_jump "nearest: L's right edge below P, onto P's nearest point" -10 1110 -1 1110 0 1079
expect_stay "nearest: sliding down along the wall does nothing" 0 40 0 50
expect_jump "nearest: a plain edge still crosses" 5 500 0 500 -1 500
stop_pellavin || fail "pellavin.exe did not end"

start_pellavin nearest midedge
expect_jump "nearest midedge: P's left edge above L, onto the middle of L's edge" 5 50 0 50 -1 612
expect_nothing_mapped
stop_pellavin || fail "pellavin.exe did not end"
finish
