# The Wine that stands in for Windows, its prefix, and pellavin.exe running in it. Part of
# virtual-desktop.sh.
#
# PELLAVIN_WINE chooses the Wine: 8 (the default: Debian 12's, on this machine; monitors from
# Xinerama heads) or 10 (Debian 13's, in the root that scripts/wine10-root.sh makes; monitors
# from the RandR outputs of one screen, the only ones Wine 10 tells apart).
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
        { tr "\0" "\n" <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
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

# Its own sign that the guard runs: its hidden window, which it makes just before its first tick
# is set up (the process's name comes seconds earlier, once Wine has loaded it).
guard_window() { xdotool search --pid "$PELLAVIN_PID" --name '^Pellavin$' >/dev/null 2>&1; }

# start_pellavin WORDS...: runs pellavin.exe with those words and waits until it is running.
start_pellavin() {
    launch_pellavin "$@"
    PELLAVIN_PID=$LAUNCHED_PID
    wait_for 60 pellavin_running || die "pellavin.exe did not start"
    wait_for 60 guard_window || die "pellavin.exe made no window"
}

# reap PID [SECONDS]: the status of a process this test started, once it has ended; 124 when it
# has not ended within SECONDS (30).
reap() {
    wait_for "${2:-30}" eval "! kill -0 $1 2>/dev/null" || return 124
    wait "$1"
}

# start_pellavin_minimised WORDS...: the same through "start /min", as a shortcut set to run
# minimised would start it. start.exe hands it on to a process of its own.
start_pellavin_minimised() {
    place_pellavin
    (cd "$E2E_WORK" && "$WINE" start /min pellavin.exe "$@" >/dev/null 2>&1)
    # The newest of this prefix's guards: the latest start time (/proc's 22nd field).
    newest_pellavin() {
        local pid
        PELLAVIN_PID=$(for pid in $(our_guards); do
            echo "$(cut -d' ' -f22 "/proc/$pid/stat" 2>/dev/null) $pid"
        done | sort -n | tail -1 | cut -d' ' -f2)
        [ -n "$PELLAVIN_PID" ] && pellavin_running
    }
    wait_for 60 newest_pellavin || die "pellavin.exe did not start minimised"
}

# stop_pellavin: ends it from outside, as a user would, and waits until it is gone.
# Whether the process is gone decides it, not taskkill's own status (once, under Wine 10, it
# ended with status 127 and stopped the demo short).
stop_pellavin() {
    "$WINE" taskkill /im pellavin.exe >/dev/null 2>>"$E2E_WORK/taskkill.log" ||
        log "taskkill ended with status $?"
    wait_for 30 pellavin_gone
}

