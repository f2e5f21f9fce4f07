#!/usr/bin/env bash
# The release archive: two builds give the same bytes, and it holds what it should.
# usage: release.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
one=$("$src/scripts/release.sh" "$work/one")
two=$("$src/scripts/release.sh" "$work/two")
cmp "$one" "$two"
echo "ok: two builds, identical archives ($(sha256sum <"$one" | cut -c1-16))"
name=$(basename "$one" .zip)
version=$(sed -n 's/^project(Pellavin VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] && [ "$name" = "pellavin-$version-win-x64" ] || { echo "FAIL: named $name"; exit 1; }
listing=$(unzip -Z1 "$one" | sort | tr '\n' ' ')
want="$name/LICENSE $name/README.md $name/SHA256SUMS $name/pellavin.exe "
[ "$listing" = "$want" ] || { echo "FAIL: holds $listing"; exit 1; }
unzip -q "$one" -d "$work/unpacked"
(cd "$work/unpacked/$name" && sha256sum -c --quiet SHA256SUMS)
grep -q "MIT License" "$work/unpacked/$name/LICENSE"
echo "ok: holds $listing; SHA256SUMS checks out"
