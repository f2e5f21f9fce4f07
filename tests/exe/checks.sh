# Sourced by the checks of the built files: a scratch folder $work, removed at the end, and
# want WHAT COMMAND..., which prints "ok" or "FAIL" for WHAT and remembers a failure in $fail.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
want() {
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}
