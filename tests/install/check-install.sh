#!/bin/sh
# Installs the build tree into a scratch prefix and checks that every file is
# where the desktop looks for it, and that nothing else is installed.
# Usage: check-install.sh BUILD-DIR APP-ID ICON-SIZES   (ICON-SIZES: "16 24 ...")
set -eu
build=$1
id=$2
sizes=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

{
    echo games/zanvik
    echo share/man/man6/zanvik.6.gz
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    for n in $sizes; do echo "share/icons/hicolor/${n}x$n/apps/$id.png"; done
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    echo share/doc/zanvik/copyright
    echo share/doc/zanvik/changelog.gz
    echo share/lintian/overrides/zanvik
} | sort > "$work/expected"
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) > "$work/found"

status=0
if ! diff -u "$work/expected" "$work/found" > "$work/diff"; then
    echo "FAIL: installed files differ from the expected list (- missing, + unexpected):"
    tail -n +3 "$work/diff" | grep '^[-+]'
    status=1
fi

check_type() { # FILE PATTERN
    [ -e "$prefix/$1" ] || return 0
    kind=$(file -b "$prefix/$1")
    # shellcheck disable=SC2254 # the pattern is a glob on purpose
    case $kind in
        $2) ;;
        *) echo "FAIL: $1 is \"$kind\""; status=1 ;;
    esac
}
check_type games/zanvik "ELF *executable*"
[ ! -e "$prefix/games/zanvik" ] || [ -x "$prefix/games/zanvik" ] || { echo "FAIL: games/zanvik is not executable"; status=1; }
check_type share/man/man6/zanvik.6.gz "gzip compressed data, max compression*"
check_type share/doc/zanvik/changelog.gz "gzip compressed data, max compression*"
for n in $sizes; do
    check_type "share/icons/hicolor/${n}x$n/apps/$id.png" "PNG image data, $n x $n,*"
done
check_type "share/icons/hicolor/scalable/apps/$id.svg" "SVG Scalable Vector Graphics image*"

# The AppStream data must find its desktop entry in the installed tree.
if ! appstreamcli validate-tree --no-net "$prefix" > "$work/tree.log" 2>&1 || grep -q '^ *[EW]: ' "$work/tree.log"; then
    cat "$work/tree.log"
    echo "FAIL: appstreamcli validate-tree"
    status=1
fi

[ $status -eq 0 ] && echo "PASS: $(wc -l < "$work/found") files in place"
exit $status
