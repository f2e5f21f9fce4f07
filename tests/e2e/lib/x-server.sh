# The multi-monitor X server (Xorg, dummy driver), and the pointer on it in Windows coordinates.
# Part of virtual-desktop.sh.

# Windows coordinates are X root coordinates less the primary head's position.
ORIGIN_X=0 ORIGIN_Y=0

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
    # The whole layout, or the pointer stops short of a monitor.
    [ "$(screen_size)" = "$(layout_size "$@")" ] ||
        die "the X screen is $(screen_size | tr ' ' x), want $(layout_size "$@" | tr ' ' x)"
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

# The X screen's width and height.
screen_size() { xdpyinfo 2>/dev/null | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p'; }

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
    local width height
    read -r width height <<<"$(layout_size "$@")"
    xrandr --fb "${width}x$height" "${args[@]}" || die "xrandr could not set the layout"
    # When the layout is no taller than its tallest monitor, the screen stays that monitor's
    # width: a row more, then the layout's own size, gives it its whole width.
    if [ "$(screen_size)" != "$width $height" ]; then
        xrandr --fb "${width}x$((height + 1))" && xrandr --fb "${width}x$height" ||
            die "xrandr could not size the screen"
    fi
    xrandr -q >/dev/null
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

