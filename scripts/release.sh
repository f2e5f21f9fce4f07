#!/usr/bin/env bash
# Builds the release archive pellavin-VERSION-win-x64.zip from a clean build, reproducibly: the
# same sources give the same bytes. It unpacks to one folder, Pellavin, the same for every
# version (the README's example path is C:\Tools\Pellavin), holding pellavin.exe, its console
# companion pellavin.com, README.md, LICENSE, CHANGELOG.md, docs/options.md,
# docs/troubleshooting.md and SHA256SUMS.
# With --url-base, also writes beside it the winget manifests (three files) and the Scoop
# manifest for that archive published at URL/pellavin-VERSION-win-x64.zip.
# usage: scripts/release.sh [--url-base URL] [OUTPUT_DIR]      (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: scripts/release.sh [--url-base URL] [OUTPUT_DIR]" >&2; exit 2; }
url_base= out=
while [ $# -gt 0 ]; do
    case $1 in
    --url-base)
        [ $# -ge 2 ] && [ -n "$2" ] || { echo "release.sh: --url-base needs a URL" >&2; usage; }
        url_base=${2%/}
        shift 2 ;;
    -*) usage ;;
    *) [ -z "$out" ] || usage; out=$1; shift ;;
    esac
done
# The URL goes into YAML and JSON as it stands: https, and only the characters a plain URL path
# needs, so that nothing in it can change what the manifests say.
if [ -n "$url_base" ] && ! [[ $url_base =~ ^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~%+-]+)*$ ]]; then
    echo "release.sh: --url-base must be a plain https URL, not \"$url_base\"" >&2
    exit 2
fi
src=$PWD
out=$(realpath -m "${out:-build/release}")
version=$(sed -n 's/^project(Pellavin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=pellavin-$version-win-x64
folder=Pellavin
files=(pellavin.exe pellavin.com README.md LICENSE CHANGELOG.md docs/options.md docs/troubleshooting.md)

# Where the project lives, told by the URL base: a GitHub repository's page, else the page of the
# folder that holds the releases (this one's, with the version left out). Scoop finds a GitHub
# release itself; elsewhere, by the archive's name on that page. The zip's README sends bug
# reports there.
homepage= checkver=
if [ -n "$url_base" ]; then
    if [[ $url_base =~ ^(https://github\.com/[^/]+/[^/]+)/releases/download/[^/]+$ ]]; then
        homepage=${BASH_REMATCH[1]}
        checkver='"github"'
        reports=$homepage/issues
    else
        homepage=$url_base
        [[ ${url_base##*/} == *"$version"* ]] && homepage=${url_base%/*}
        checkver="{
        \"url\": \"$homepage\",
        \"regex\": \"pellavin-([\\\\d.]+)-win-x64\\\\.zip\"
    }"
        reports=$homepage
    fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$src" -B "$work/build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$work/build" --target pellavin pellavin-console >/dev/null

stage=$work/$folder
mkdir -p "$stage/docs"
cp "$work/build/src/windows/pellavin.exe" "$work/build/src/windows/pellavin.com" "$stage/"
for f in "${files[@]:2}"; do cp "$f" "$stage/$f"; done
if [ -n "$url_base" ]; then
    # One address for bug reports, the same in every document that gives it.
    placeholder="on the project's page, where you downloaded it."
    for doc in README.md docs/troubleshooting.md; do
        grep -qF "$placeholder" "$stage/$doc" || { echo "release.sh: $doc names no page" >&2; exit 1; }
        sed -i "s|$placeholder|<$reports>|" "$stage/$doc"
    done
fi
(cd "$stage" && sha256sum "${files[@]}" >SHA256SUMS)

# Fixed times (the last commit's, else a fixed day), modes and order, no extra fields.
stamp=$(git log -1 --format=%cI 2>/dev/null || echo 2026-01-01T00:00:00Z)
find "$stage" -type f -exec chmod 644 {} +
find "$stage" -exec env TZ=UTC touch -d "$stamp" {} +
mkdir -p "$out"
rm -f "$out/$name.zip"
(cd "$work" && TZ=UTC zip -X -D -q "$out/$name.zip" "${files[@]/#/$folder/}" "$folder/SHA256SUMS")
# The archive's own sum, beside it, for the release page.
(cd "$out" && sha256sum "$name.zip" >SHA256SUMS)
echo "$out/$name.zip"
[ -n "$url_base" ] || exit 0

url=$url_base/$name.zip
sha=$(sha256sum "$out/$name.zip" | cut -d' ' -f1)

# The package's pages for winget: a GitHub repository's own; elsewhere, only what the URL base
# tells (the releases' folder and this release's).
if [ "$checkver" = '"github"' ]; then
    tag=${url_base##*/}
    pages="PackageUrl: $homepage
PublisherUrl: ${homepage%/*}
LicenseUrl: $homepage/blob/HEAD/LICENSE
ReleaseNotesUrl: $homepage/releases/tag/$tag"
else
    pages="PackageUrl: $homepage
ReleaseNotesUrl: $url_base"
fi
id=Pellavin.Pellavin
description=$(sed -n 's/^project(Pellavin .*DESCRIPTION "\([^"]*\)".*/\1/p' CMakeLists.txt)
schema='# yaml-language-server: $schema=https://aka.ms/winget-manifest'

cat >"$out/$id.yaml" <<YAML
$schema.version.1.12.0.schema.json
PackageIdentifier: $id
PackageVersion: $version
DefaultLocale: en-US
ManifestType: version
ManifestVersion: 1.12.0
YAML
cat >"$out/$id.locale.en-US.yaml" <<YAML
$schema.defaultLocale.1.12.0.schema.json
PackageIdentifier: $id
PackageVersion: $version
PackageLocale: en-US
Publisher: Pellavin
PackageName: Pellavin
License: MIT
$pages
ShortDescription: $description
Tags:
  - multi-monitor
  - mouse
  - pointer
  - cursor
  - display
ManifestType: defaultLocale
ManifestVersion: 1.12.0
YAML
cat >"$out/$id.installer.yaml" <<YAML
$schema.installer.1.12.0.schema.json
PackageIdentifier: $id
PackageVersion: $version
InstallerType: zip
NestedInstallerType: portable
NestedInstallerFiles:
  - RelativeFilePath: $folder\\pellavin.com
    PortableCommandAlias: pellavin
Installers:
  - Architecture: x64
    InstallerUrl: $url
    InstallerSha256: ${sha^^}
ManifestType: installer
ManifestVersion: 1.12.0
YAML

# Scoop's "bin" puts a shim on the path: a console program that starts the target and waits for
# it, as suits console programs. pellavin.exe is a GUI program that runs for the whole session,
# so a shim would keep a console process alive beside it (and a console window, when started
# from a shortcut or at logon). Scoop's convention for GUI programs is "shortcuts": the Start
# menu entry starts pellavin.exe itself, from the "current" folder that stays across updates.
# "env_add_path" puts that folder on the path, so that "pellavin stop" (and every action word)
# runs pellavin.com, which cmd and PowerShell take before pellavin.exe, with no shim.
auto_url=${url//$version/\$version}
cat >"$out/pellavin.json" <<JSON
{
    "version": "$version",
    "description": "$description",
    "homepage": "$homepage",
    "license": "MIT",
    "url": "$url",
    "hash": "$sha",
    "extract_dir": "$folder",
    "shortcuts": [["pellavin.exe", "Pellavin"]],
    "env_add_path": ".",
    "checkver": $checkver,
    "autoupdate": {
        "url": "$auto_url",
        "extract_dir": "$folder"
    }
}
JSON
printf '%s\n' "$out/$id.yaml" "$out/$id.locale.en-US.yaml" "$out/$id.installer.yaml" "$out/pellavin.json"
