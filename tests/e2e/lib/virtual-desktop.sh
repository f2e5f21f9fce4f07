# A virtual desktop for the end-to-end tests, the benchmarks and the demo: a multi-monitor X
# server (Xorg, dummy driver), a Wine prefix of the test's own, and pellavin.exe running in it.
# Source this file. Everything started is ended by the EXIT trap, also when a test fails.
set -u

E2E_WORK=$(mktemp -d /tmp/pellavin-e2e.XXXXXX)
E2E_PIDS=()
E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_REPO=$(cd "$E2E_LIB/../../.." && pwd)

. "$E2E_LIB/report.sh"
. "$E2E_LIB/x-server.sh"
. "$E2E_LIB/wine.sh"
. "$E2E_LIB/test-windows.sh"
. "$E2E_LIB/expect.sh"

# Runs also under a caller's "set -e": a server already gone or a process already ended is no
# failure of the test.
e2e_cleanup() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true # gone already; under set -e that must not fail
    done
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

