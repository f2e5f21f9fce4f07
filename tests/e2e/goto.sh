#!/usr/bin/env bash
# "next", "previous" and "goto N": with Pellavin running, the pointer goes to the monitor asked
# for, at the place it last left there (taken by the action itself, or by a tick that saw it go
# to another monitor), else at its centre; "goto" a monitor there is not exits 1 and says why; a
# lock goes with the pointer. With none running, this start moves it itself, to the centre, and
# says so.
#   A = (0, 0)-(1920, 1080) is 1, B = (1920, 0)-(3840, 1080) is 2
# Windows' place of the pointer (test-push.exe) is waited for after each move of the X server's:
# Wine learns of a move over no window of its own only a little later.
# usage: goto.sh PELLAVIN_EXE TEST_PUSH_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_PUSH_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1080 1920 0"
start_wine
. "$(dirname "$0")/lib/confine.sh"
# put X Y: the X server moves the pointer there, and Windows has it there.
placed_is() { [ "$(placed)" = "$1 $2" ]; }
put() {
    move "$1" "$2"
    wait_for 5 placed_is "$1" "$2" || log "Windows has the pointer at $(placed), not at $1 $2"
}
# act WORDS...: "pellavin.exe WORDS" beside the running one; its status, its output in act.out.
act() { (cd "$E2E_WORK" && "$WINE" pellavin.exe "$@" >"$E2E_WORK/act.out" 2>/dev/null); }
said() { tr -d '\r' <"$E2E_WORK/act.out"; }
# expect_went NAME X Y WORDS...: the action exits 0, says nothing, and the pointer is at (X, Y).
expect_went() {
    local name=$1 x=$2 y=$3 status
    shift 3
    act "$@"
    status=$?
    if [ $status = 0 ] && wait_for 5 pointer_is "$x" "$y" && [ -z "$(said)" ]; then pass "$name"
    else fail "$name: status $status, pointer at $(pointer), want $x $y; said: $(said)"; fi
}

start_pellavin
put 300 400
expect_went "next: B's centre, never left" 2880 540 next
put 3000 700
expect_went "previous: back where it left A" 300 400 previous
expect_went "next: back where it left B" 3000 700 next
expect_went "goto 2 on B: its centre" 2880 540 goto 2
# Left by the X server's own move, seen by the ticks: a tick must see it on B first.
deadline=$((SECONDS + 30))
while :; do
    put 3500 300
    sleep 0.3 # ten ticks at the slowest period
    put 600 600
    act goto 2
    if wait_for 5 pointer_is 3500 300; then pass "goto 2: where the ticks saw it leave B"; break; fi
    [ $SECONDS -ge $deadline ] && { fail "goto 2: pointer at $(pointer), want 3500 300"; break; }
done
act goto 3
status=$?
if [ $status = 1 ] && said | grep -q "^There is no monitor 3: this desktop has 2 monitors"; then
    pass "goto 3: status 1, says there is none"
else fail "goto 3: status $status, said: $(said)"; fi
# Locked to B, the lock goes with the pointer to A; "lock" again frees it.
act lock
if wait_for 5 clip_is 1920 0 3840 1080; then pass "lock: confined to B"; else fail "lock: confined to $(clip)"; fi
act previous
if wait_for 5 clip_is 0 0 1920 1080 && placed_is 600 600; then pass "previous: the lock went with the pointer to A"
else fail "previous under the lock: confined to $(clip), Windows has the pointer at $(placed)"; fi
act lock
wait_for 5 clip_is 0 0 3840 1080 || fail "lock again: confined to $(clip)"
stop_pellavin || fail "pellavin.exe did not end"

# None running: the centre, and it says so.
put 100 100
act next
status=$?
if [ $status = 0 ] && wait_for 5 pointer_is 2880 540 &&
    said | grep -q "^Pellavin is not running: the pointer went to the centre of monitor 2"; then
    pass "next with none running: B's centre, and says so"
else fail "next with none running: status $status, pointer at $(pointer); said: $(said)"; fi
act goto primary
if wait_for 5 pointer_is 960 540; then pass "goto primary with none running: A's centre"; else
    fail "goto primary with none running: pointer at $(pointer)"; fi
act previous
if wait_for 5 pointer_is 2880 540; then pass "previous with none running: round to B"; else
    fail "previous with none running: pointer at $(pointer)"; fi
finish
