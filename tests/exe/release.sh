#!/usr/bin/env bash
# The release archive: two builds give the same bytes, it holds what it should, and every link
# of its documents resolves inside it.
# usage: release.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
one=$("$src/scripts/release.sh" "$work/one")
two=$("$src/scripts/release.sh" "$work/two")
cmp "$one" "$two"
echo "ok: two builds, identical archives ($(sha256sum <"$one" | cut -c1-16))"
# Beside it, the archive's sum for the release page.
(cd "$(dirname "$one")" && sha256sum -c --quiet SHA256SUMS) || { echo "FAIL: SHA256SUMS beside it"; exit 1; }
name=$(basename "$one" .zip)
version=$(sed -n 's/^project(Pellavin VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] && [ "$name" = "pellavin-$version-win-x64" ] || { echo "FAIL: named $name"; exit 1; }
listing=$(unzip -Z1 "$one" | sort | tr '\n' ' ')
# One folder, the same for every version, so that a shortcut to it lasts across updates; the
# README names it in its example path.
folder=Pellavin
want="$folder/CHANGELOG.md $folder/LICENSE $folder/README.md $folder/SHA256SUMS "
want+="$folder/docs/options.md $folder/docs/troubleshooting.md $folder/pellavin.com $folder/pellavin.exe "
[ "$listing" = "$want" ] || { echo "FAIL: holds $listing"; exit 1; }
# CONTRIBUTING names what the zip holds: every file of it, and no other.
told=$(sed -n '/^## The release/,/^## /p' "$src/CONTRIBUTING.md" | tr '\n' ' ' |
    sed -n 's/.*holding one folder `Pellavin\/` with \(.*\), from a clean build.*/\1/p' |
    grep -o '`[^`]*`' | tr -d '`' | sort | tr '\n' ' ')
[ "$told" = "$(unzip -Z1 "$one" | sed "s|^$folder/||" | sort | tr '\n' ' ')" ] ||
    { echo "FAIL: CONTRIBUTING says the zip holds: $told"; exit 1; }
grep -qF 'C:\Tools\Pellavin' "$src/README.md" || { echo "FAIL: the README names no C:\Tools\$folder"; exit 1; }
unzip -q "$one" -d "$work/unpacked"
(cd "$work/unpacked/$folder" && sha256sum -c --quiet SHA256SUMS)
grep -q "MIT License" "$work/unpacked/$folder/LICENSE"
grep -q "^## \[$version\]" "$work/unpacked/$folder/CHANGELOG.md" || { echo "FAIL: CHANGELOG has no $version"; exit 1; }
echo "ok: holds $listing; SHA256SUMS checks out"
python3 "$src/tests/exe/links.py" "$work/unpacked/$folder"
