#!/usr/bin/env bash
# Makes, once, a Debian 13 root with Debian 13's Wine 10 in it, for the end-to-end tests under
# the newer Wine: .wine10/root, which git ignores. Run as root (debootstrap needs it). The root
# is built beside its final place and renamed only when whole, so a broken run is made anew.
# Nothing stays mounted in it: commands run in it through bwrap, whose mounts end with it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine and the X libraries it loads when it starts (RandR for the monitors, XInput2 for the
# mouse's raw input, and the rest that Wine 8 finds on this machine), without the rest of its
# recommendations.
packages=(wine64 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3
          libxrender1 libxext6 libxxf86vm1)
root=$PWD/.wine10/root
stamp=.pellavin-packages
partial=$PWD/.wine10/partial
[ -x "$root/usr/lib/wine/wine64" ] && [ "$(cat "$root/$stamp" 2>/dev/null)" = "${packages[*]}" ] &&
    exit 0

# Unmounts whatever is mounted inside a folder, innermost first.
unmount_inside() {
    grep " $(realpath "$1")/" /proc/mounts | awk '{print $2}' | sort -r | xargs -r -n1 umount -l || true
}

# Deletes a root only when nothing is mounted inside it: deleting a bound /dev would delete the
# machine's own device nodes.
remove_root() {
    [ -e "$1" ] || return 0
    local dir
    dir=$(realpath "$1")
    unmount_inside "$dir"
    if grep -q " $dir/" /proc/mounts; then
        echo "wine10-root: $dir still has mounts; not deleting it" >&2
        exit 1
    fi
    rm -rf --one-file-system "$dir"
}

in_root() {
    local dir=$1
    shift
    bwrap --bind "$dir" / --proc /proc --dev /dev --tmpfs /tmp \
        --ro-bind /etc/resolv.conf /etc/resolv.conf --setenv DEBIAN_FRONTEND noninteractive \
        --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin "$@"
}

install_packages() {
    in_root "$1" apt-get update >>"$PWD/.wine10/apt.log" 2>&1 &&
        in_root "$1" apt-get install -y --no-install-recommends "${packages[@]}" \
            >>"$PWD/.wine10/apt.log" 2>&1 &&
        in_root "$1" apt-get clean >/dev/null 2>&1 &&
        [ -x "$1/usr/lib/wine/wine64" ] &&
        echo "${packages[*]}" >"$1/$stamp"
}

mkdir -p .wine10
: >"$PWD/.wine10/apt.log"
if [ -x "$root/usr/lib/wine/wine64" ]; then
    echo "adding to the Wine 10 root in $root: ${packages[*]}" >&2
    install_packages "$root" || { tail -20 "$PWD/.wine10/apt.log" >&2; exit 1; }
    exit 0
fi

echo "making a Debian 13 root with Wine 10 in $root (a few minutes, once)" >&2
remove_root "$partial"
# debootstrap picks its own mirror unless PELLAVIN_DEBIAN_MIRROR names one.
debootstrap --variant=minbase trixie "$partial" ${PELLAVIN_DEBIAN_MIRROR:+"$PELLAVIN_DEBIAN_MIRROR"} >"$PWD/.wine10/debootstrap.log" 2>&1 ||
    { tail -20 "$PWD/.wine10/debootstrap.log" >&2; remove_root "$partial"; exit 1; }
unmount_inside "$partial" # debootstrap may leave its own mounts behind
install_packages "$partial" || { tail -20 "$PWD/.wine10/apt.log" >&2; remove_root "$partial"; exit 1; }
remove_root "$root"
mv "$partial" "$root"
echo "Wine 10 root ready: $(in_root "$root" /usr/lib/wine/wine64 --version 2>/dev/null)" >&2
