#!/usr/bin/env bash
# The winget and Scoop manifests that the release script writes beside the archive: they name
# this archive (its hash, its URL, its version) and the exe inside it; bad URLs write nothing.
# usage: manifests.sh SOURCE_DIR
set -u
src=$1
. "$(dirname "$0")/checks.sh"
version=$(sed -n 's/^project(Pellavin VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
name=pellavin-$version-win-x64
base=https://example.org/pellavin/v$version

for bad in "--url-base" "--url-base http://example.org/pellavin" "--url-base https://example.org/a\"b"; do
    # shellcheck disable=SC2086
    "$src/scripts/release.sh" $bad "$work/bad" >/dev/null 2>"$work/err"
    status=$?
    want "refuses '$bad' (status $status)" test $status -ne 0
    want "says why for '$bad'" grep -q "url-base" "$work/err"
    want "writes nothing for '$bad'" test ! -e "$work/bad"
done

"$src/scripts/release.sh" --url-base "$base/" "$work/out" >"$work/written" || { echo "FAIL: release.sh"; exit 1; }
zip=$work/out/$name.zip
sha=$(sha256sum "$zip" | cut -d' ' -f1)
unzip -Z1 "$zip" >"$work/listing"
want "prints the archive and four manifests" test "$(wc -l <"$work/written")" -eq 5

id=Pellavin.Pellavin
field() { sed -n "s/^ *-\{0,1\} *$2: //p" "$work/out/$1"; }
for file in $id.yaml $id.locale.en-US.yaml $id.installer.yaml; do
    want "$file: version $version" test "$(field "$file" PackageVersion)" = "$version"
    want "$file: manifest version 1.12.0" test "$(field "$file" ManifestVersion)" = 1.12.0
    want "$file: identifier $id" test "$(field "$file" PackageIdentifier)" = "$id"
done
want "version manifest" test "$(field $id.yaml ManifestType)" = version
want "locale manifest: MIT" test "$(field $id.locale.en-US.yaml License)" = MIT
installer=$id.installer.yaml
want "installer: zip holding a portable exe" test "$(field $installer InstallerType) $(field $installer NestedInstallerType)" = "zip portable"
want "installer: x64" test "$(field $installer Architecture)" = x64
want "installer: the archive's URL" test "$(field $installer InstallerUrl)" = "$base/$name.zip"
want "installer: the archive's SHA-256" test "$(field $installer InstallerSha256)" = "${sha^^}"
nested=$(field $installer RelativeFilePath | tr '\\' /)
want "installer: names $nested, inside the archive" grep -qx "$nested" "$work/listing"
# winget's alias is a link named pellavin.exe in its Links folder: to the console companion, which
# runs pellavin.exe from its own real folder.
want "installer: which is pellavin.com" test "${nested##*/}" = pellavin.com
want "installer: command alias pellavin" test "$(field $installer PortableCommandAlias)" = pellavin
locale=$id.locale.en-US.yaml
want "locale: the package's page" test "$(field $locale PackageUrl)" = https://example.org/pellavin
want "locale: this release's notes" test "$(field $locale ReleaseNotesUrl)" = "$base"
want "locale: tags" grep -qx "  - multi-monitor" "$work/out/$locale"

want "Scoop manifest" python3 - "$work/out/pellavin.json" "$version" "$base/$name.zip" "$sha" "$work/listing" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
version, url, sha, listing = sys.argv[2], sys.argv[3], sys.argv[4], open(sys.argv[5]).read().split()
checks = {
    "version": m["version"] == version,
    "url": m["url"] == url,
    "hash": m["hash"] == sha,
    # A GUI program that runs all session: a Start menu entry and the folder on the path, no shim.
    "the exe inside the archive": m["extract_dir"] + "/pellavin.exe" in listing and "bin" not in m,
    "a Start menu entry for it": m["shortcuts"] == [["pellavin.exe", "Pellavin"]],
    "its folder on the path": m["env_add_path"] == ".",
    "license and description": m["license"] == "MIT" and m["description"] != "",
    "checkver": "checkver" in m,
    "autoupdate": m["autoupdate"]["url"].replace("$version", version) == url
                  and m["autoupdate"]["extract_dir"].replace("$version", version) == m["extract_dir"],
}
for what, ok in checks.items():
    print(("ok" if ok else "FAIL") + ": Scoop " + what)
sys.exit(0 if all(checks.values()) else 1)
PY

# A GitHub release: the repository's own pages.
gh=https://github.com/pellavin/pellavin
"$src/scripts/release.sh" --url-base "$gh/releases/download/v$version" "$work/gh" >/dev/null || { echo "FAIL: release.sh (GitHub)"; exit 1; }
ghfield() { sed -n "s/^ *$1: //p" "$work/gh/$locale"; }
want "GitHub: PackageUrl" test "$(ghfield PackageUrl)" = "$gh"
want "GitHub: PublisherUrl" test "$(ghfield PublisherUrl)" = https://github.com/pellavin
want "GitHub: LicenseUrl" test "$(ghfield LicenseUrl)" = "$gh/blob/HEAD/LICENSE"
want "GitHub: ReleaseNotesUrl" test "$(ghfield ReleaseNotesUrl)" = "$gh/releases/tag/v$version"

# The zip's README says where to send a bug report: the project's page, or its issues on GitHub.
readme() { unzip -p "$1" Pellavin/README.md; }
want "the zip's README sends reports to the project's page" \
    grep -qF "Bugs and questions, with a trace if you can: <https://example.org/pellavin>" <(readme "$zip")
want "the GitHub zip's README sends reports to its issues" \
    grep -qF "Bugs and questions, with a trace if you can: <$gh/issues>" <(readme "$work/gh/$name.zip")
# The same address in the troubleshooting page of the zip, where a trace is sent.
want "the zip's troubleshooting sends reports to the same page" \
    grep -qF "<https://example.org/pellavin>" <(unzip -p "$zip" Pellavin/docs/troubleshooting.md)

# Without --url-base: the archive and its sum alone, no manifests.
"$src/scripts/release.sh" "$work/plain" >/dev/null
want "without --url-base, the archive and its sum alone" \
    test "$(LC_ALL=C ls "$work/plain" | tr "\n" " ")" = "SHA256SUMS $name.zip "
exit $fail
