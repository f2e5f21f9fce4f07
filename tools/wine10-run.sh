#!/bin/sh
# Runs a program of Wine 10 (wine64 or wineserver) from the Debian 13 root that
# scripts/wine10-root.sh makes, chrooted, in a mount namespace of its own: the binds it needs
# (/dev, /proc, /sys, /tmp with the X socket and Wine's, and the project) end with it, so nothing
# ever stays mounted in the root. The process keeps its PID through every exec, as a program
# that Wine 8 starts does, and starts in the folder it was started from.
# usage: wine10-run.sh wine64|wineserver ARGS...
set -eu
if [ "$1" = --inside ]; then
    root=$2 repo=$3 dir=$4 tool=$5
    shift 5
    for m in /dev /proc /sys /tmp "$repo"; do
        mkdir -p "$root$m"
        mount --rbind "$m" "$root$m"
    done
    exec chroot "$root" /bin/sh -c 'cd "$1" 2>/dev/null || cd /; shift; exec "$@"' sh "$dir" \
        "/usr/lib/wine/$tool" "$@"
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
root=$repo/.wine10/root
[ -x "$root/usr/lib/wine/wine64" ] || { echo "no Wine 10 root in $root (scripts/wine10-root.sh makes it)" >&2; exit 1; }
exec unshare --mount --propagation private /bin/sh "$repo/tools/wine10-run.sh" --inside "$root" "$repo" "$PWD" "$@"
