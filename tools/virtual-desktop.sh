# A virtual desktop for the end-to-end tests and the demo: a multi-monitor X server (Xorg, dummy
# driver), a Wine prefix of the test's own, and pellavin.exe running in it. Source this file.
# Everything started is ended by the EXIT trap, also when a test fails.
#
# PELLAVIN_WINE chooses the Wine: 8 (the default: Debian 12's, on this machine; monitors from
# Xinerama heads) or 10 (Debian 13's, in the root that scripts/wine10-root.sh makes; monitors
# from the RandR outputs of one screen, the only ones Wine 10 tells apart).
set -u

E2E_WORK=$(mktemp -d /tmp/pellavin-e2e.XXXXXX)
E2E_PIDS=()
E2E_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PELLAVIN_WINE=${PELLAVIN_WINE:-8}
export WINEDEBUG=-all WINEPREFIX="$E2E_WORK/prefix"
case $PELLAVIN_WINE in
8)
    WINE=/usr/lib/wine/wine64
    WINESERVER=/usr/lib/wine/wineserver
    ;;
10)
    # Each program of Wine 10 runs through tools/wine10-run.sh, which keeps its PID.
    for tool in wine64 wineserver; do
        printf '#!/bin/sh\nexec %q %s "$@"\n' "$E2E_REPO/tools/wine10-run.sh" "$tool" >"$E2E_WORK/$tool"
        chmod +x "$E2E_WORK/$tool"
    done
    WINE=$E2E_WORK/wine64
    WINESERVER=$E2E_WORK/wineserver
    ;;
*)
    echo "FATAL: PELLAVIN_WINE is 8 or 10, not $PELLAVIN_WINE" >&2
    exit 1
    ;;
esac
# Windows coordinates are X root coordinates less the primary head's position.
ORIGIN_X=0 ORIGIN_Y=0
FAILURES=0

e2e_cleanup() {
    "$WINESERVER" -k >/dev/null 2>&1
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${E2E_PIDS[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true # gone already; under set -e that must not fail
    done
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

log() { printf '%s\n' "$*" >&2; }
fail() { log "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { log "ok: $*"; }
die() { log "FATAL: $*"; exit 1; }

# wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or time runs out.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# start_desktop "W H X Y" ...: one monitor per argument, placed at (X, Y) on the X root window;
# the first one is Windows's primary monitor.
start_desktop() {
    local conf="$E2E_WORK/xorg.conf" head
    {
        echo 'Section "ServerFlags"'
        echo '  Option "AutoAddDevices" "false"'
        echo '  Option "AutoEnableDevices" "false"'
        echo '  Option "DontVTSwitch" "true"'
        echo 'EndSection'
        if [ "$PELLAVIN_WINE" = 8 ]; then xinerama_screens "$@"; else randr_screen "$@"; fi
    } >"$conf"
    read -r _ _ ORIGIN_X ORIGIN_Y <<<"$1"

    local display
    for display in $(seq 40 99); do
        [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] || break
    done
    local xinerama=
    [ "$PELLAVIN_WINE" = 8 ] && xinerama=+xinerama
    Xorg ":$display" -config "$conf" -noreset -nolisten tcp $xinerama \
        -logfile "$E2E_WORK/xorg.log" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    export DISPLAY=":$display"
    wait_for 60 xdpyinfo >/dev/null 2>&1 || { tail -20 "$E2E_WORK/xorg.log" >&2; die "no X server"; }
    local heads
    if [ "$PELLAVIN_WINE" = 8 ]; then
        heads=$(xdpyinfo -ext XINERAMA 2>/dev/null | grep -c '^  head #')
    else
        randr_outputs "$@"
        heads=$(xrandr --listactivemonitors 2>/dev/null | grep -c '^ [0-9]*:')
    fi
    [ "$heads" -eq $# ] || die "X server shows $heads monitors, want $#"
    # Note every window that gets mapped, for as long as the test runs.
    xev -root -event substructure >"$E2E_WORK/maps.log" 2>/dev/null &
    E2E_PIDS+=($!)
}

# Wine 8: one Xorg screen per monitor, placed in the layout, joined by Xinerama.
xinerama_screens() {
    local i=0 layout="" head w h x y
    for head in "$@"; do
        read -r w h x y <<<"$head"
        local ht=$((w + 160)) vt=$((h + 40))
        local clock=$(( (ht * vt * 60 + 500000) / 1000000 ))
        cat <<SECTION
Section "Device"
  Identifier "D$i"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "M$i"
  HorizSync 1.0 - 1000.0
  VertRefresh 1.0 - 200.0
  Modeline "m$i" $clock $w $((w + 48)) $((w + 80)) $ht $h $((h + 3)) $((h + 8)) $vt
EndSection
Section "Screen"
  Identifier "S$i"
  Device "D$i"
  Monitor "M$i"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "m$i"
    Virtual $w $h
  EndSubSection
EndSection
SECTION
        layout+="  Screen $i \"S$i\" Absolute $x $y"$'\n'
        i=$((i + 1))
    done
    printf 'Section "ServerLayout"\n  Identifier "L"\n%sEndSection\n' "$layout"
}

# layout_size "W H X Y" ...: the width and height of the smallest screen that holds them all.
layout_size() {
    local head w h x y width=0 height=0
    for head in "$@"; do
        read -r w h x y <<<"$head"
        [ $((x + w)) -gt $width ] && width=$((x + w))
        [ $((y + h)) -gt $height ] && height=$((y + h))
    done
    echo "$width $height"
}

# Wine 10: one screen as large as the layout; its RandR outputs become the monitors.
randr_screen() {
    local width height
    read -r width height <<<"$(layout_size "$@")"
    cat <<SECTION
Section "Device"
  Identifier "D0"
  Driver "dummy"
  VideoRam 512000
EndSection
Section "Monitor"
  Identifier "M0"
  HorizSync 1.0 - 1000.0
  VertRefresh 1.0 - 200.0
EndSection
Section "Screen"
  Identifier "S0"
  Device "D0"
  Monitor "M0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $width $height
  EndSubSection
EndSection
SECTION
}

# The dummy driver's outputs DUMMY0, DUMMY1, ... set to the monitors. Every output is given every
# size (with only its own, Wine 10 lists one monitor), and the layout is probed once at the end:
# Wine reads the outputs without probing them.
randr_outputs() {
    local head w h x y i=0 sizes=() args=() size
    for head in "$@"; do
        read -r w h _ _ <<<"$head"
        size="p${w}x$h"
        [[ " ${sizes[*]} " == *" $size "* ]] && continue
        sizes+=("$size")
        xrandr --newmode "$size" 100.0 "$w" $((w + 32)) $((w + 64)) $((w + 96)) \
            "$h" $((h + 3)) $((h + 6)) $((h + 9)) 2>/dev/null || die "xrandr --newmode $size"
    done
    for head in "$@"; do
        read -r w h x y <<<"$head"
        for size in "${sizes[@]}"; do xrandr --addmode "DUMMY$i" "$size" || die "xrandr --addmode"; done
        args+=(--output "DUMMY$i" --mode "p${w}x$h" --pos "${x}x$y")
        [ $i -eq 0 ] && args+=(--primary)
        i=$((i + 1))
    done
    xrandr --fb "$(layout_size "$@" | tr ' ' x)" "${args[@]}" || die "xrandr could not set the layout"
    xrandr -q >/dev/null
}

start_wine() {
    local key='HKCU\Software\Wine\X11 Driver'
    if [ "$PELLAVIN_WINE" = 8 ]; then
        "$WINE" wineboot -i >/dev/null 2>&1 || die "wineboot failed"
        # Xinerama rather than XVidMode or XRandR: with those, Wine 8 sees one monitor only.
        "$WINE" reg add "$key" /v UseXVidMode /t REG_SZ /d N /f >/dev/null 2>&1
        "$WINE" reg add "$key" /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1
    else
        # Made without a display: its first display set-up would abort on XVidMode. RandR stays on.
        env -u DISPLAY "$WINE" wineboot -i >/dev/null 2>&1 || die "wineboot failed"
        env -u DISPLAY "$WINE" reg add "$key" /v UseXVidMode /t REG_SZ /d N /f >/dev/null 2>&1
        # A server that began without the desktop would keep one monitor.
        "$WINESERVER" -k >/dev/null 2>&1 || true
    fi
    "$WINESERVER" -w
}

# Pointer, in Windows coordinates.
pointer() {
    local x y
    eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
    x=$X y=$Y
    echo "$((x - ORIGIN_X)) $((y - ORIGIN_Y))"
}
# No --sync: it waits for a motion, and a move to where the pointer already is makes none.
move() { xdotool mousemove $(($1 + ORIGIN_X)) $(($2 + ORIGIN_Y)); }
pointer_is() { [ "$(pointer)" = "$1 $2" ]; }
pointer_not() { [ "$(pointer)" != "$1 $2" ]; }

# Wine runs the program in the process it was started as, renamed after it.
PELLAVIN_PID=
pellavin_running() { [ "$(ps -o comm= -p "$PELLAVIN_PID" 2>/dev/null)" = pellavin.exe ]; }
pellavin_gone() { ! kill -0 "$PELLAVIN_PID" 2>/dev/null; }

# Voluntary context switches of every thread of a process: each is a wait that ended.
wakeups() {
    local total=0 t n
    for t in /proc/"$1"/task/*/status; do
        n=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t" 2>/dev/null) && total=$((total + ${n:-0}))
    done
    echo $total
}

# The PIDs of the pellavin.exe processes of this test's Wine prefix (another test's are not).
our_guards() {
    local pid
    for pid in $(pgrep -x pellavin.exe); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
    done
}

# Copies pellavin.exe into the test's folder, once: a guard may be running from it.
place_pellavin() { cmp -s "$PELLAVIN_EXE" "$E2E_WORK/pellavin.exe" || cp "$PELLAVIN_EXE" "$E2E_WORK/pellavin.exe"; }

# launch_pellavin WORDS...: starts pellavin.exe with those words in the background, its Wine
# messages (PELLAVIN_WINEDEBUG, none by default) added to $E2E_WORK/pellavin.log; sets
# LAUNCHED_PID. Wine runs the program in the process it was started as.
launch_pellavin() {
    place_pellavin
    (cd "$E2E_WORK" && WINEDEBUG=${PELLAVIN_WINEDEBUG:-$WINEDEBUG} exec "$WINE" pellavin.exe "$@" \
        >/dev/null 2>>"$E2E_WORK/pellavin.log") &
    LAUNCHED_PID=$!
}

# start_pellavin WORDS...: runs pellavin.exe with those words and waits until it is running.
start_pellavin() {
    launch_pellavin "$@"
    PELLAVIN_PID=$LAUNCHED_PID
    wait_for 60 pellavin_running || die "pellavin.exe did not start"
}

# start_pellavin_minimised WORDS...: the same through "start /min", as a shortcut set to run
# minimised would start it. start.exe hands it on to a process of its own.
start_pellavin_minimised() {
    place_pellavin
    (cd "$E2E_WORK" && "$WINE" start /min pellavin.exe "$@" >/dev/null 2>&1)
    newest_pellavin() { PELLAVIN_PID=$(pgrep -n -x pellavin.exe) && pellavin_running; }
    wait_for 60 newest_pellavin || die "pellavin.exe did not start minimised"
}

# start_test_window MODE X Y W H: shows the test-only window (PELLAVIN_TEST_WINDOW_EXE) in that
# mode ("drag", "cover", "hide", "take", "clip" or "show") at (X, Y), W by H, and waits until it
# is shown.
# The pointer goes to its middle first: mapped with the pointer at a monitor's corner, a window
# can make this Xorg cap the pointer at a row of that monitor until the server restarts.
TEST_WINDOW_PID=
start_test_window() {
    move $(($2 + $4 / 2)) $(($3 + $5 / 2))
    # Copied once: overwriting the file under a window that runs from it can crash that one.
    cmp -s "$PELLAVIN_TEST_WINDOW_EXE" "$E2E_WORK/test-window.exe" ||
        cp "$PELLAVIN_TEST_WINDOW_EXE" "$E2E_WORK/test-window.exe"
    local title
    case $1 in
    drag) title="Drag: still" ;; cover) title=Cover ;; hide) title=Hide ;; take) title=Take ;;
    clip) title=Clip ;; *) title=Show ;;
    esac
    # A second window of the same mode is up once one more window has that title.
    local before
    before=$(titled_count "$title")
    (cd "$E2E_WORK" && exec "$WINE" test-window.exe "$@" >/dev/null 2>&1) &
    TEST_WINDOW_PID=$!
    more_titled() { [ "$(titled_count "$1")" -gt "$2" ]; }
    wait_for 60 more_titled "$title" "$before" || die "the $1 window did not come up"
}
test_window_gone() { ! kill -0 "$TEST_WINDOW_PID" 2>/dev/null; }
stop_test_window() {
    kill "$TEST_WINDOW_PID" 2>/dev/null
    wait_for 10 test_window_gone
}
# close_test_windows: closes every test window as a user would, so that each cleans up after
# itself (a clip, say), and waits until they are gone.
close_test_windows() {
    "$WINE" taskkill /im test-window.exe >/dev/null 2>&1
    wait_for 10 test_window_gone
}
titled() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# xdotool fails when no window has the title: that is a count of 0, not an error.
titled_count() { { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; } | wc -l; }

# stop_pellavin: ends it from outside, as a user would, and waits until it is gone.
# Whether the process is gone decides it, not taskkill's own status (once, under Wine 10, it
# ended with status 127 and stopped the demo short).
stop_pellavin() {
    "$WINE" taskkill /im pellavin.exe >/dev/null 2>>"$E2E_WORK/taskkill.log" ||
        log "taskkill ended with status $?"
    wait_for 30 pellavin_gone
}

# push FROM_X FROM_Y X Y: the pointer comes from (FROM_X, FROM_Y) to (X, Y), as if pushed
# against the edge there. The first position is held long enough for a tick to see it.
push() {
    move "$1" "$2"
    sleep 0.3
    move "$3" "$4"
}

# expect_jump NAME FROM_X FROM_Y X Y TO_X TO_Y: pushes until the pointer lands on (TO_X, TO_Y).
expect_jump() {
    local name=$1 deadline=$((SECONDS + 30))
    while :; do
        push "$2" "$3" "$4" "$5"
        if wait_for 3 pointer_is "$6" "$7"; then pass "$name"; return 0; fi
        [ $SECONDS -ge $deadline ] && { fail "$name: pointer at $(pointer), want $6 $7"; return 1; }
    done
}

# expect_stay NAME FROM_X FROM_Y X Y [SECONDS]: after the push the pointer stays at (X, Y) for
# SECONDS (one: ten ticks at the slowest period). A jump elsewhere afterwards shows that ticks
# were running.
expect_stay() {
    local name=$1
    push "$2" "$3" "$4" "$5"
    if wait_for "${6:-1}" pointer_not "$4" "$5"; then
        fail "$name: pointer moved to $(pointer)"
    else
        pass "$name"
    fi
}

expect_nothing_mapped() {
    if grep -q MapNotify "$E2E_WORK/maps.log"; then
        fail "a window was shown: $(grep -m1 -A2 MapNotify "$E2E_WORK/maps.log" | tr '\n' ' ')"
    elif [ -n "$(xdotool search --onlyvisible --class 'pellavin' 2>/dev/null)" ]; then
        fail "a window of pellavin.exe is visible"
    elif ! xwininfo -root -tree | grep -q '"Pellavin": ("pellavin.exe"'; then
        fail "no window of pellavin.exe titled Pellavin"
    else
        pass "no window ever shown"
    fi
}

finish() {
    [ "$FAILURES" -eq 0 ] || { log "$FAILURES case(s) failed"; exit 1; }
    log "all cases passed"
    exit 0
}
