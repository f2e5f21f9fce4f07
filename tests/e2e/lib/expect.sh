# Pushes of the pointer and what must come of them. Part of virtual-desktop.sh.

# push FROM_X FROM_Y X Y: the pointer comes from (FROM_X, FROM_Y) to (X, Y), as if pushed
# against the edge there. The first position is reached and held long enough for a tick to see
# it.
push() {
    move "$1" "$2"
    wait_for 2 pointer_is "$1" "$2" || log "push: the pointer is at $(pointer), not at ($1, $2)"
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

# Whether Pellavin asked for a move to (X, Y), as Wine's cursor messages tell (a guard started
# with PELLAVIN_WINEDEBUG=+cursor).
asked_for() { grep -qE "warp.* to $1, ?$2" "$E2E_WORK/pellavin.log"; }

# expect_push NAME FROM_X FROM_Y X Y DX DY MOVES TO_X TO_Y CROSSES: brings the pointer to (X, Y),
# where Pellavin waits for the push, then pushes on MOVES times by (DX, DY) with test-push.exe
# (copied into $E2E_WORK); answers whether a crossing to (TO_X, TO_Y) was asked for (CROSSES: yes
# or no). Read from the warps, since the pushes go on moving the pointer after it crossed.
expect_push() {
    local name=$1
    push "$2" "$3" "$4" "$5"
    if wait_for 1 pointer_not "$4" "$5"; then
        fail "$name: the pointer left ($4, $5) before the push, for $(pointer)"
        return 1
    fi
    : >"$E2E_WORK/pellavin.log"
    (cd "$E2E_WORK" && "$WINE" test-push.exe "$8" "$6" "$7" 20 >/dev/null 2>&1)
    if [ "${11}" = yes ]; then
        if wait_for 5 asked_for "$9" "${10}"; then pass "$name"; else
            fail "$name: no crossing to ($9, ${10}) was asked for; pointer at $(pointer)"
        fi
    elif wait_for 2 asked_for "$9" "${10}"; then
        fail "$name: a crossing to ($9, ${10}) was asked for: $(grep -m1 warp "$E2E_WORK/pellavin.log")"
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

