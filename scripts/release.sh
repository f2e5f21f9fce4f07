#!/usr/bin/env bash
# Builds the release archive pellavin-VERSION-win-x64.zip (pellavin.exe, README.md, LICENSE
# and SHA256SUMS) from a clean build, reproducibly: the same sources give the same bytes.
# usage: scripts/release.sh [OUTPUT_DIR]      (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
out=$(realpath -m "${1:-build/release}")
version=$(sed -n 's/^project(Pellavin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=pellavin-$version-win-x64

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$src" -B "$work/build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$work/build" --target pellavin >/dev/null

stage=$work/$name
mkdir -p "$stage"
cp "$work/build/src/windows/pellavin.exe" README.md LICENSE "$stage/"
(cd "$stage" && sha256sum pellavin.exe README.md LICENSE >SHA256SUMS)

# Fixed times (the last commit's, else a fixed day), modes and order, no extra fields.
stamp=$(git log -1 --format=%cI 2>/dev/null || echo 2026-01-01T00:00:00Z)
chmod 644 "$stage"/*
TZ=UTC touch -d "$stamp" "$stage"/* "$stage"
mkdir -p "$out"
rm -f "$out/$name.zip"
(cd "$work" && TZ=UTC zip -X -D -q "$out/$name.zip" \
    "$name/pellavin.exe" "$name/README.md" "$name/LICENSE" "$name/SHA256SUMS")
echo "$out/$name.zip"
