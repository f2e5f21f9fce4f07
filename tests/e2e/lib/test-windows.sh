# The test-only windows (pellavin-test-window.exe): one to drag, one that covers a monitor, one
# that hides the pointer, takes it away or confines it. Part of virtual-desktop.sh.

# start_test_window MODE X Y W H: shows the test-only window (PELLAVIN_TEST_WINDOW_EXE) in that
# mode ("drag", "cover", "hide", "take", "clip", "show", "full", "xaml", "maxed", "tool" or
# "nonrude") at (X, Y), W by H, and waits until it is shown. "drag", "hide", "take", "clip" and
# "show" have a caption. What it prints goes to $E2E_WORK/test-window-MODE.out.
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
    clip) title=Clip ;; full) title=Full ;; xaml) title=Xaml ;; maxed) title=Maxed ;;
    tool) title=Tool ;; nonrude) title=NonRude ;; *) title=Show ;;
    esac
    # A second window of the same mode is up once one more window has that title.
    local before try
    before=$(titled_count "$title")
    more_titled() { [ "$(titled_count "$1")" -gt "$2" ]; }
    # Under Wine 8 a window now and then never comes up (once in a fresh CI run, after the demo's
    # first round, with nothing else running): one more start, before the test gives up.
    for try in 1 2; do
        (cd "$E2E_WORK" && exec "$WINE" test-window.exe "$@" >"$E2E_WORK/test-window-$1.out" 2>&1) &
        TEST_WINDOW_PID=$!
        wait_for 45 more_titled "$title" "$before" && return 0
        log "the $1 window did not come up in 45 s (try $try): $(tail -3 "$E2E_WORK/test-window-$1.out")"
        kill "$TEST_WINDOW_PID" 2>/dev/null || true
        wait "$TEST_WINDOW_PID" 2>/dev/null || true # under a caller's set -e, too
    done
    die "the $1 window did not come up"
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

