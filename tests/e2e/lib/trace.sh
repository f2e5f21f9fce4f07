# A guard's "debug" trace as a user saves it, and its replay. Source after virtual-desktop.sh,
# with REPLAY set to pellavin-replay; the guard started with PELLAVIN_WINEDEBUG=warn+seh, so that
# Wine logs its OutputDebugString lines into $E2E_WORK/pellavin.log.
log=$E2E_WORK/pellavin.log
trace=$E2E_WORK/trace.txt

# The trace as a user saves it: Wine 10 logs each string more than once; its OutputDebugStringA
# lines are the ones both Wines write once, with a backslash before each quote and backslash.
save_trace() {
    sed -n 's/.*:seh:OutputDebugStringA "\(pellavin: .*\)\\n"$/\1/p' "$log" |
        perl -pe 's/\\(.)/$1/g' >"$trace"
}

# replays NAME FILE: the trace in FILE, replayed, gives the outcomes it wrote.
replays() {
    sed -n '/^pellavin: # monitors:/d; s/^pellavin: # //p' "$2" >"$E2E_WORK/want"
    if "$REPLAY" --trace "$2" >"$E2E_WORK/replayed" 2>"$E2E_WORK/replay.err"; then
        sed 1d "$E2E_WORK/replayed" >"$E2E_WORK/got"
        if diff "$E2E_WORK/want" "$E2E_WORK/got" >"$E2E_WORK/diff"; then
            pass "$1: its $(wc -l <"$E2E_WORK/want") ticks give the outcomes it wrote"
        else
            fail "$1: replayed outcomes differ: $(head -6 "$E2E_WORK/diff" | tr '\n' ' ')"
        fi
    else
        fail "$1: the replay refused the trace: $(cat "$E2E_WORK/replay.err")"
    fi
}
