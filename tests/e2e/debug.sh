#!/usr/bin/env bash
# "debug": the guard writes its decisions with OutputDebugString, which Wine logs on its seh
# channel. A guard with "debug nearest push 30" meets a few pushes; its trace, replayed, gives
# the outcomes its own comments give, line for line, and leaves the pointer where X has it. It
# runs from a folder of a user's own name ("José 100%"), with a tool window in front: the trace
# holds only ASCII and the replay reads every line of it. After a rest the header is written
# again, and the trace cut there, as a viewer started then would have caught it, replays too.
#   A = (0, 0)-(1920, 1080), B = (1920, 200)-(3840, 1280)
# usage: debug.sh PELLAVIN_EXE TEST_WINDOW_EXE TEST_PUSH_EXE REPLAY_TOOL
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
PELLAVIN_TEST_PUSH_EXE=$(realpath "$3")
REPLAY=$(realpath "$4")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 200"
start_wine
export PELLAVIN_WINEDEBUG=warn+seh
. "$E2E_LIB/trace.sh"
cp "$PELLAVIN_TEST_PUSH_EXE" "$E2E_WORK/test-push.exe"

# Where the trace leaves the pointer: its last jump's target, or the last tick's place.
traced_place() {
    save_trace
    awk '$2 == "tick" {place = $3 " " $4} $2 == "#" && ($3 == "jump") {place = $4 " " $5}
         END {print place}' "$trace"
}
settled() {
    local a b
    a=$(pointer)
    sleep 0.3
    b=$(pointer)
    [ "$a" = "$b" ]
}
# trace_follows NAME: once the pointer has settled, the trace leaves it where X has it.
trace_follows() {
    wait_for 10 settled || { fail "$1: the pointer did not settle"; return; }
    local here
    here=$(pointer)
    if wait_for 10 eval '[ "$(traced_place)" = "$here" ]'; then
        pass "$1: the trace leaves the pointer at $here, as X has it"
    else
        fail "$1: the trace leaves the pointer at $(traced_place), X has it at $here"
    fi
}
# push_on NAME MOVES DX DY: the pointer pushed on by MOVES relative moves of (DX, DY).
push_on() {
    (cd "$E2E_WORK" && "$WINE" test-push.exe "$2" "$3" "$4" 20 >/dev/null 2>&1)
    trace_follows "$1"
}

start_test_window cover 1920 200 1920 1080
start_test_window cover 0 0 1920 1080
# In front, away from the pushes: a tool window, which the guard asks nothing more of.
start_test_window tool 300 700 200 200
# Started by its full path, as a shortcut starts it, so that the folder is on its command line.
folder="$E2E_WORK/José 100%"
mkdir -p "$folder"
cp "$PELLAVIN_EXE" "$folder/pellavin.exe"
(cd "$folder" && WINEDEBUG=$PELLAVIN_WINEDEBUG exec "$WINE" "$folder/pellavin.exe" debug nearest \
    push 30 >/dev/null 2>>"$log") &
PELLAVIN_PID=$!
wait_for 60 pellavin_running || die "pellavin.exe did not start"
wait_for 60 guard_window || die "pellavin.exe made no window"
wait_for 10 eval 'save_trace; grep -q "^pellavin: place " "$trace"' ||
    fail "no trace was written at the start: $(head -3 "$log")"

push 1915 100 1919 100
push_on "a push at A's wall above B" 3 5 0
push 1915 100 1919 100
push_on "a long push at A's wall crosses onto B" 40 5 0
push 1925 1100 1920 1100
push_on "a long push at B's wall below A crosses onto A" 40 -5 0
push 1900 600 1919 600
push_on "across the shared side, Windows' own crossing" 10 5 0
# A rest of more than a second (the behaviour under test, not a wait), then the mouse again.
sleep 1.5
push 1915 100 1919 100
push_on "after a rest, a long push at A's wall crosses onto B" 40 5 0
stop_pellavin || fail "pellavin.exe did not end"
close_test_windows

save_trace
grep -q '^pellavin: cmdline "[A-Z]:\\.*\\Jos%00E9 100%0025\\pellavin.exe" debug nearest push 30$' "$trace" &&
    pass "the trace starts with the command line, the folder escaped" ||
    fail "no cmdline line: $(grep -m1 cmdline "$trace")"
LC_ALL=C grep -q '[^ -~]' "$trace" && fail "the trace holds more than ASCII" ||
    pass "the trace holds only ASCII"
grep -q '^pellavin: foreground tool$' "$trace" && pass "the tool window in front is written as one" ||
    fail "no tool window in the trace"
jumps=$(grep -c '^pellavin: # jump ' "$trace")
[ "$jumps" -ge 2 ] && pass "the trace holds $jumps jumps" || fail "the trace holds $jumps jumps, want 2 or more"
replays "the whole trace" "$trace"
# Cut at the last header written again: what a viewer started during the rest holds.
at=$(grep -n '^pellavin: cmdline' "$trace" | sed 1d | tail -1 | cut -d: -f1)
if [ -n "$at" ]; then
    tail -n +"$at" "$trace" >"$E2E_WORK/cut.txt"
    grep -q '^pellavin: # jump ' "$E2E_WORK/cut.txt" && pass "after the rest, the header again and a jump" ||
        fail "no jump after the last header"
    replays "the trace cut after the rest" "$E2E_WORK/cut.txt"
else
    fail "no header was written again after the rest"
fi
finish
