#!/bin/sh
# Packs the build tree as a .deb and holds it to Debian's policy: lintian,
# pedantic tags included, must find nothing at all.
# Usage: check-lintian.sh BUILD-DIR VERSION
set -eu
build=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
deb="$work/zanvik_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work"; echo "FAIL: cpack made no $(basename "$deb")"; exit 1; }

# Every tag is printed; any of them, down to the pedantic ones, fails the test.
status=0
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" > "$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" > "$work/findings" || true
cat "$work/findings"
if [ "$status" -ne 0 ] || [ -s "$work/findings" ]; then
    echo "FAIL: lintian (status $status) on $(basename "$deb")"
    exit 1
fi
echo "PASS: lintian finds nothing in $(basename "$deb")"
