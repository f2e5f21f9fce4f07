#!/usr/bin/env bash
# "physical" under Wine on the three-head desktop: a crossing the X server makes between the
# primary and the monitor on its left lands at the same height on the desk, both ways, and
# "status" tells each monitor's size and where it came from. Under Wine 10 the sizes come from
# EDIDs given to the RandR outputs, as a kernel driver gives them (U's a placeholder, ignored);
# Wine 8's Xinerama heads carry none, so there they are typed. A test window covers P and L: Wine
# passes mouse input on only over its own windows. With "debug" the trace carries the sizes the
# EDIDs gave ("monitor L T R B edid W H") and replays to the outcomes it wrote.
#   P = (0, 0)-(2560, 1440), the primary, 597x336 mm
#   L = (-1920, 360)-(0, 1440), left of P: 1080 rows of 531x299 mm, bottom-aligned
#   U = (2560, -1080)-(4480, 0), up-right of P
# usage: physical.sh PELLAVIN_EXE TEST_WINDOW_EXE REPLAY_TOOL
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
REPLAY=$(realpath "$3")
. "$(dirname "$0")/lib/virtual-desktop.sh"
export PELLAVIN_WINEDEBUG=warn+seh
. "$E2E_LIB/trace.sh"

start_desktop "2560 1440 1920 1080" "1920 1080 0 1440" "1920 1080 4480 0"
if [ "$PELLAVIN_WINE" = 10 ]; then
    python3 "$E2E_LIB/set-edid.py" DUMMY0 597 336 "DELL U2722D" || die "no EDID on DUMMY0"
    python3 "$E2E_LIB/set-edid.py" DUMMY1 531 299 "DELL P2419H" || die "no EDID on DUMMY1"
    python3 "$E2E_LIB/set-edid.py" DUMMY2 160 90 "TV" || die "no EDID on DUMMY2"
    words=(physical debug)
    edids=("0 0 2560 1440 edid 597 336" "-1920 360 0 1440 edid 531 299" "2560 -1080 4480 0 edid 160 90")
    sizes="1 (-1920,360)-(0,1440) 531x299 mm EDID DELA0B1 \"DELL P2419H\"; 2 (0,0)-(2560,1440) primary 597x336 mm EDID DELA0B1 \"DELL U2722D\"; 3 (2560,-1080)-(4480,0) EDID 160x90 mm ignored"
else
    words=(physical debug size 2 597x336 size 1 531 x 299 mm)
    edids=()
    sizes="1 (-1920,360)-(0,1440) 531x299 mm typed; 2 (0,0)-(2560,1440) primary 597x336 mm typed; 3 (2560,-1080)-(4480,0) no size"
fi
start_wine
start_test_window cover 0 0 2560 1440
COVER_P=$TEST_WINDOW_PID
start_test_window cover -1920 360 1920 1080
COVER_L=$TEST_WINDOW_PID

start_pellavin "${words[@]}"
(cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe status >"$E2E_WORK/status.out" 2>/dev/null)
got=$(tr -d '\r' <"$E2E_WORK/status.out" | sed -n 's/^monitors: //p')
[ "$got" = "$sizes" ] && pass "status: the sizes and where they came from" ||
    fail "status: monitors: $got; want $sizes"

# Each crossing rests at its first place (a tick sees it there), then the X server puts it on the
# other monitor, as a push across would. "scale" would land on 900 and 720.
expect_jump "physical: P's row 720 onto L's row 833" 100 720 -50 720 -50 833
expect_jump "physical: L's row 900 back onto P's row 799" -50 900 50 900 50 799
expect_jump "physical: a push at P's row 100, above L on the desk, onto L's first row" \
    5 100 0 100 -1 360
stop_pellavin || fail "pellavin.exe did not end"

save_trace
for monitor in "${edids[@]}"; do
    grep -qx "pellavin: monitor $monitor" "$trace" && pass "the trace: monitor $monitor" ||
        fail "the trace has no line monitor $monitor: $(grep -m3 'monitor ' "$trace" | tr '\n' ' ')"
done
[ "$(grep -c '^pellavin: # jump ' "$trace")" -ge 3 ] && pass "the trace: the three jumps" ||
    fail "the trace holds $(grep -c '^pellavin: # jump ' "$trace") jumps, want 3 or more"
replays "the trace" "$trace"
stop_test_window
TEST_WINDOW_PID=$COVER_P
stop_test_window
finish
