#!/usr/bin/env bash
# Makes, once, a Debian 13 root with Debian 13's Wine 10 in it, for the end-to-end tests under
# the newer Wine: .wine10/root, which git ignores. Run as root (debootstrap needs it). The root
# is built beside its final place and renamed only when whole, so a broken run is made anew.
# Nothing is ever mounted into it: commands run in it through bwrap, whose mounts end with it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/.wine10/root
[ -x "$root/usr/lib/wine/wine64" ] && exit 0
partial=$PWD/.wine10/partial
mirror=${PELLAVIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}

# Deletes a root only when nothing is mounted inside it: deleting a bound /dev would delete the
# machine's own device nodes.
remove_root() {
    [ -e "$1" ] || return 0
    local dir
    dir=$(realpath "$1")
    if grep -q " $dir/" /proc/mounts; then
        grep " $dir/" /proc/mounts | awk '{print $2}' | sort -r | xargs -r -n1 umount -l
    fi
    if grep -q " $dir/" /proc/mounts; then
        echo "wine10-root: $dir still has mounts; not deleting it" >&2
        exit 1
    fi
    rm -rf --one-file-system "$dir"
}

echo "making a Debian 13 root with Wine 10 in $root (a few minutes, once)" >&2
mkdir -p .wine10
remove_root "$partial"
debootstrap --variant=minbase trixie "$partial" "$mirror" >"$PWD/.wine10/debootstrap.log" 2>&1 ||
    { tail -20 "$PWD/.wine10/debootstrap.log" >&2; remove_root "$partial"; exit 1; }
# debootstrap may leave its own mounts behind.
remove_mounts() { grep " $(realpath "$partial")/" /proc/mounts | awk '{print $2}' | sort -r | xargs -r -n1 umount -l; }
remove_mounts || true
cp /etc/resolv.conf "$partial/etc/resolv.conf" 2>/dev/null || true
in_root() {
    bwrap --bind "$partial" / --proc /proc --dev /dev --tmpfs /tmp --ro-bind /etc/resolv.conf /etc/resolv.conf \
        --setenv DEBIAN_FRONTEND noninteractive --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin "$@"
}
in_root apt-get update >"$PWD/.wine10/apt.log" 2>&1 &&
    in_root apt-get install -y --no-install-recommends wine64 >>"$PWD/.wine10/apt.log" 2>&1 ||
    { tail -20 "$PWD/.wine10/apt.log" >&2; remove_root "$partial"; exit 1; }
in_root apt-get clean >/dev/null 2>&1 || true
[ -x "$partial/usr/lib/wine/wine64" ] || { echo "wine10-root: no wine64 in the root" >&2; exit 1; }
remove_root "$root"
mv "$partial" "$root"
echo "Wine 10 root ready: $("$root/usr/lib/wine/wine64" --version 2>/dev/null || echo installed)" >&2
