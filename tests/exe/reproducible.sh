#!/usr/bin/env bash
# Two clean builds of pellavin.exe, in different folders, give the same bytes.
# usage: reproducible.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in one two; do
    cmake -S "$src" -B "$work/$n-build" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
    cmake --build "$work/$n-build" --target pellavin >/dev/null
done
cmp "$work/one-build/src/windows/pellavin.exe" "$work/two-build/src/windows/pellavin.exe"
echo "ok: identical, $(stat -c %s "$work/one-build/src/windows/pellavin.exe") bytes, sha256 $(sha256sum <"$work/one-build/src/windows/pellavin.exe" | cut -c1-16)"
