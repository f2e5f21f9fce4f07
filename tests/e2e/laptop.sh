#!/usr/bin/env bash
# "physical" on a laptop desk: a 24" 1920x1080 monitor (531x299 mm) with a 14" 1920x1200 laptop
# (302x189 mm) on its right, set 540 rows lower, so that each sticks out past the other. Row 783
# of both stands level (it divides the 540 rows they share as their ends are apart); a crossing
# the X server makes lands at the same height on the desk, both ways. "status" says what stands
# level. Under Wine 10 the sizes come from EDIDs given to the RandR outputs; then the laptop is
# moved with xrandr, which Wine 10 does not announce to its programs: the next crossing reads the
# sizes again, and the one after goes by the new layout (with sizes typed: Wine 10 gives a running
# program no EDID for a moved output). Wine 8's heads carry no EDID and cannot be moved while it
# runs: there the sizes are typed and the layout stays.
#   M = (0, 0)-(1920, 1080), the primary; L = (1920, 540)-(3840, 1740)
# usage: laptop.sh PELLAVIN_EXE TEST_WINDOW_EXE
PELLAVIN_EXE=$(realpath "$1")
PELLAVIN_TEST_WINDOW_EXE=$(realpath "$2")
. "$(dirname "$0")/lib/virtual-desktop.sh"

start_desktop "1920 1080 0 0" "1920 1200 1920 540"
if [ "$PELLAVIN_WINE" = 10 ]; then
    python3 "$E2E_LIB/set-edid.py" DUMMY0 531 299 "DELL P2419H" || die "no EDID on DUMMY0"
    python3 "$E2E_LIB/set-edid.py" DUMMY1 302 189 "LAPTOP" || die "no EDID on DUMMY1"
    words=(physical)
    sizes='1 (0,0)-(1920,1080) primary 531x299 mm EDID DELA0B1 "DELL P2419H"; 2 (1920,540)-(3840,1740) 302x189 mm EDID DELA0B1 "LAPTOP"'
else
    words=(physical size 1 531x299 size 2 302x189)
    sizes='1 (0,0)-(1920,1080) primary 531x299 mm typed; 2 (1920,540)-(3840,1740) 302x189 mm typed'
fi
start_wine
start_test_window cover 0 0 1920 1080
COVER_M=$TEST_WINDOW_PID
start_test_window cover 1920 540 1920 1200
COVER_L=$TEST_WINDOW_PID

status() {
    (cd "$E2E_WORK" && timeout 60 "$WINE" pellavin.exe status >"$E2E_WORK/status.out" 2>/dev/null)
    tr -d '\r' <"$E2E_WORK/status.out"
}
start_pellavin "${words[@]}"
got=$(status)
[ "$(sed -n 's/^monitors: //p' <<<"$got")" = "$sizes" ] && pass "status: the sizes" ||
    fail "status: $(grep '^monitors' <<<"$got"); want $sizes"
grep -qx "level: 1 and 2 at row 783 of both, by Windows' arrangement" <<<"$got" &&
    pass "status: row 783 stands level" || fail "status: $(grep '^level' <<<"$got")"

# Windows (here the X server) crosses at the same row; "scale" would land on 1070 and 890.
expect_jump "row 800 onto the laptop's 813" 1900 800 1925 800 1925 813
expect_jump "the laptop's row 1000 onto the monitor's 906" 1940 1000 1915 1000 1915 906
expect_jump "and 906 back onto 1000" 1900 906 1925 906 1925 1000

if [ "$PELLAVIN_WINE" = 10 ]; then
    # The laptop moved up, its top level with the monitor's; Wine sees the new layout, and says
    # nothing of it to Pellavin. A running program no longer gets the moved output's EDID from
    # Wine 10 (it reads the EDIDs as a process starts), so here the sizes are typed.
    stop_pellavin || fail "pellavin.exe did not end"
    start_pellavin physical size 1 531x299 size 2 302x189
    xrandr --output DUMMY1 --pos 1920x0 || die "xrandr could not move the laptop"
    moved() { status | grep -q '^monitors: .*2 (1920,0)-(3840,1200)'; }
    wait_for 30 moved || die "Wine did not take the new layout: $(status | grep '^monitors')"
    status | grep -q '^monitors: .*2 (1920,0)-(3840,1200) no size$' &&
        pass "moved: the laptop has no size until a crossing" ||
        fail "moved: $(status | grep '^monitors')"
    # Wine passes the mouse's input on only over its own windows: one over the laptop's new place
    # (the pointer, on the laptop, is moved into it, crossing nothing).
    start_test_window cover 1920 0 1920 1200
    # The first crossing reads the sizes again and is left as the X server made it.
    push 1900 300 1925 300
    wait_for 10 eval 'status | grep -q "^monitors: .*2 (1920,0)-(3840,1200) 302x189 mm typed$"' &&
        pass "moved: a crossing read the sizes again" ||
        fail "moved: $(status | grep '^monitors')"
    # Tops level now: the monitor's row 500 lands on the laptop's 879.
    expect_jump "moved: row 500 onto the laptop's 879" 1900 500 1925 500 1925 879
fi
stop_pellavin || fail "pellavin.exe did not end"
close_test_windows
finish
