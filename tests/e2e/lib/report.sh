# What a test tells: each case passed or failed, and its end. Part of virtual-desktop.sh.
FAILURES=0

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

finish() {
    [ "$FAILURES" -eq 0 ] || { log "$FAILURES case(s) failed"; exit 1; }
    log "all cases passed"
    exit 0
}
