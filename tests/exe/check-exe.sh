#!/usr/bin/env bash
# What pellavin.exe must be as a file: a GUI program importing only system DLLs, with
# ASLR, high-entropy ASLR and DEP, and its manifest, version information and icon.
# usage: check-exe.sh PELLAVIN_EXE SOURCE_DIR
set -u
exe=$1 src=$2
version=$(sed -n 's/^project(Pellavin VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || { echo "FAIL: no version in CMakeLists.txt"; exit 1; }
IFS=. read -r major minor patch <<<"$version"
. "$(dirname "$0")/checks.sh"

x86_64-w64-mingw32-objdump -p "$exe" >"$work/headers"
want "Windows GUI subsystem" grep -q 'Subsystem.*(Windows GUI)' "$work/headers"
characteristics=$(awk '/^DllCharacteristics/ {print $2}' "$work/headers")
want "ASLR, high-entropy ASLR and DEP (0x160 set in 0x$characteristics)" \
    test $((0x$characteristics & 0x160)) -eq $((0x160))
awk '/DLL Name:/ {print toupper($3)}' "$work/headers" | sort >"$work/dlls"
want "imports only KERNEL32, USER32, WTSAPI32 and msvcrt ($(tr '\n' ' ' <"$work/dlls"))" \
    bash -c "! grep -vxE 'KERNEL32.DLL|USER32.DLL|WTSAPI32.DLL|MSVCRT.DLL' '$work/dlls'"
want "no link timestamp" grep -q 'Time/Date.*1970' "$work/headers"

wrestool -x --raw -t 24 "$exe" >"$work/manifest"
for line in \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitor</dpiAwareness>' \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' \
    '{e2011457-1546-43c5-a5fe-008deee3d3f0}' '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' \
    '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' \
    '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
    "<assemblyIdentity type=\"win32\" name=\"Pellavin\" version=\"$version.0\""; do
    want "manifest: $line" grep -qF "$line" "$work/manifest"
done
# A program with no window controls asks for no Common Controls.
want "manifest: no dependency" bash -c "! grep -q '<dependency' '$work/manifest'"

wrestool -x --raw -t 16 "$exe" >"$work/version"
strings -el "$work/version" | paste -sd'|' >"$work/strings"
for pair in 'FileDescription|Pellavin' 'ProductName|Pellavin' "FileVersion|$version.0" \
    "ProductVersion|$version.0"; do
    want "version string $pair" grep -qF "|$pair|" <(echo "|$(cat "$work/strings")|")
done
# The fixed part: signature, structure version, then file and product versions.
want "fixed file and product version $version.0" python3 - "$work/version" "$major" "$minor" "$patch" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
major, minor, patch = map(int, sys.argv[2:5])
at = data.find(struct.pack("<I", 0xFEEF04BD))
fields = struct.unpack_from("<4I", data, at + 8)
want = ((major << 16) | minor, patch << 16)
sys.exit(0 if at >= 0 and fields == want + want else 1)
PY

wrestool -x -t 14 "$exe" -o "$work/extracted.ico" 2>/dev/null
want "one 16 by 16, 16-colour icon" \
    test "$(icotool -l "$work/extracted.ico")" = \
    "--icon --index=1 --width=16 --height=16 --bit-depth=4 --palette-size=16"
python3 "$src/tools/icon/make-icon.py" "$src/tools/icon/pellavin-icon.txt" "$work/made.ico"
want "the kept icon is the one its text form makes" cmp -s "$work/made.ico" "$src/src/windows/pellavin.ico"
icotool -x -o "$work/extracted.png" "$work/extracted.ico"
icotool -x -o "$work/made.png" "$work/made.ico"
want "the icon in the file has the pixels of its text form" cmp -s "$work/extracted.png" "$work/made.png"

# Small, and nothing of the C++ runtime's exceptions: a call that can throw (substr, at, new)
# links in their machinery and its strings, some 170 KB; the program itself is some 102 KB (43 KB
# before "status" and "debug", 62 KB before "logon", 66 KB before "physical", 74 KB before the
# reasons "status" gives for what it ignores, 89 KB before "except" and "next").
size=$(stat -c %s "$exe")
strings "$exe" | grep -E 'bad_alloc|basic_string|terminate called|__cxa_throw|out_of_range|length_error' \
    | sort -u >"$work/runtime"
want "at most 110592 bytes ($size)" test "$size" -le 110592
want "no exception machinery of the C++ runtime ($(head -5 "$work/runtime" | paste -sd'|'))" \
    test ! -s "$work/runtime"
# pellavin.com beside it, the console companion: a console program of system DLLs alone, small,
# with nothing of the runtime's exceptions either.
com=$(dirname "$exe")/pellavin.com
x86_64-w64-mingw32-objdump -p "$com" >"$work/com-headers"
want "pellavin.com: Windows console subsystem" grep -q 'Subsystem.*(Windows CUI)' "$work/com-headers"
awk '/DLL Name:/ {print toupper($3)}' "$work/com-headers" | sort >"$work/com-dlls"
want "pellavin.com: imports only system DLLs ($(tr '\n' ' ' <"$work/com-dlls"))" \
    bash -c "! grep -vxE 'KERNEL32.DLL|USER32.DLL|MSVCRT.DLL' '$work/com-dlls'"
want "pellavin.com: at most 73728 bytes ($(stat -c %s "$com"))" test "$(stat -c %s "$com")" -le 73728
want "pellavin.com: no exception machinery" \
    bash -c "! strings '$com' | grep -qE 'bad_alloc|basic_string|terminate called|__cxa_throw'"

# The size the README gives is this one, to the nearest 2 KB.
told=$(sed -n 's/.*file of about \([0-9]*\) KB.*/\1/p' "$src/README.md" | head -1)
kb=$(((size + 512) / 1024))
want "the README's size, about ${told:-no} KB, is $kb KB" \
    test -n "$told" -a "$((told - kb))" -le 2 -a "$((kb - told))" -le 2
exit $fail
