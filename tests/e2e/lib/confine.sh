# The confinement and the mouse for sticky.sh and lock.sh: test-push.exe reads Windows' side of
# them, xdotool's relative motion stands for the mouse. Source after virtual-desktop.sh, with
# PELLAVIN_TEST_PUSH_EXE set.
cp "$PELLAVIN_TEST_PUSH_EXE" "$E2E_WORK/test-push.exe"

# The rectangle the pointer is confined to, "L T R B"; the whole desktop when it is free.
clip() { (cd "$E2E_WORK" && "$WINE" test-push.exe clip 2>/dev/null | tr -d '\r'); }
clip_is() { [ "$(clip)" = "$*" ]; }
# Where Windows has the pointer, and a click would land, "X Y". Under Wine 10 the X pointer may
# show past a confinement that Wine keeps its own place inside.
placed() { (cd "$E2E_WORK" && "$WINE" test-push.exe pos 2>/dev/null | tr -d '\r'); }
placed_not() { [ "$(placed)" != "$1 $2" ]; }
# placed_beyond X: Windows has the pointer at column X or farther right.
placed_beyond() { local p; p=$(placed); [ -n "$p" ] && [ "${p%% *}" -ge "$1" ]; }

# mouse N DX DY: N reports of the mouse, each (DX, DY), 20 ms apart. Moves of 4 or less: the X
# server speeds up larger ones.
mouse() {
    local i cmd=()
    for ((i = 0; i < $1; i++)); do cmd+=(mousemove_relative -- "$2" "$3" sleep 0.02); done
    xdotool "${cmd[@]}"
}
