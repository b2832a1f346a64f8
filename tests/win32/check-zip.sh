#!/usr/bin/env bash
# Packs the Windows ZIP of a build tree and checks what a Windows user unpacks: zanvik.exe,
# the licence, README.md and README.txt, the latter with Windows line ends and the "On
# Windows" section first; and that the DLLs the README names are those the exe loads.
# Usage: check-zip.sh CPACK OBJDUMP BUILD_DIR README_MD VERSION
set -euo pipefail
cpack=$1
objdump=$2
build=$3
readme=$4
version=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-zip: $*" >&2
    exit 1
}

"$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed"; }
zip="$work/zanvik-$version-windows-x64.zip"
[ -f "$zip" ] || fail "cpack made no $(basename "$zip")"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
root="$work/unpacked/zanvik-$version-windows-x64"
files=$(cd "$root" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
[ "$files" = "LICENSE README.md README.txt zanvik.exe " ] || fail "the ZIP holds: $files"

txt="$root/README.txt"
lines=$(wc -l <"$txt")
crlf=$(grep -c $'\r$' "$txt" || true)
[ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "README.txt: $crlf of $lines lines end in CR LF"
first=$(tr -d '\r' <"$txt" | grep -m 1 '^## ' || true)
[ "$first" = "## On Windows" ] || fail "README.txt's first section is \"$first\""
cmp -s <(tr -d '\r' <"$txt" | sort) <(sort "$readme") || fail "README.txt does not hold README.md's lines"
cmp -s "$root/README.md" "$readme" || fail "README.md in the ZIP is not the README"

# "needs only the DLLs that come with Windows (A, B and c)": the list as lower-case file names.
named=$(tr '\n' ' ' <"$readme" | sed -n 's/.*DLLs that come with Windows (\([^)]*\)).*/\1/p' \
    | sed 's/ and /, /' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep . | tr 'A-Z' 'a-z' | sed 's/$/.dll/' | sort)
[ -n "$named" ] || fail "the README names no DLLs"
loaded=$("$objdump" -p "$root/zanvik.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
[ "$named" = "$loaded" ] || fail "the README names $(echo $named), the exe loads $(echo $loaded)"
echo "check-zip: $(basename "$zip") holds $files; README.txt in CR LF, Windows first; DLLs:" $loaded
