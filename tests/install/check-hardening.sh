#!/bin/sh
# Builds the program as released (a Release tree of the sources, without the tests), packs
# it as a .deb and reads the program, in the tree and as packaged, for Debian's default
# hardening: position-independent, full RELRO (RELRO with BIND_NOW), no executable stack,
# the stack protector, no libc call left unfortified, and control-flow protection.
# Usage: check-hardening.sh SOURCE-DIR RELEASE-DIR VERSION [CMAKE-ARGUMENT...]
set -eu
source=$1
release=$2
version=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # LOG COMMAND...: shows the output only when the command fails
    log=$1
    shift
    if ! "$@" > "$work/$log" 2>&1; then
        cat "$work/$log"
        echo "FAIL: $*"
        exit 1
    fi
}
run configure.log cmake -S "$source" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANVIK_TESTS=OFF "$@"
run build.log cmake --build "$release" -j 4
run cpack.log cpack -G DEB --config "$release/CPackConfig.cmake" -B "$work"
deb="$work/zanvik_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work"; echo "FAIL: cpack made no $(basename "$deb")"; exit 1; }
dpkg-deb -x "$deb" "$work/root"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# The libc functions that have a fortified twin, as lintian lists them.
fortifiable=/usr/share/lintian/data/binaries/hardened-functions
[ -s "$fortifiable" ] || { echo "FAIL: no list of fortifiable functions at $fortifiable"; exit 1; }

# read_program NAME FILE: what FILE, the program, shows of its hardening.
read_program() {
    name=$1
    program=$2
    readelf -hW "$program" | grep -q 'Type: *DYN' || fail "$name is not position-independent"
    readelf -lW "$program" | grep -q '^ *GNU_RELRO ' || fail "$name has no RELRO segment"
    readelf -dW "$program" | grep -Eq '\((FLAGS|FLAGS_1)\) .*\b(BIND_NOW|NOW)\b' || fail "$name is not bound at start (BIND_NOW)"
    readelf -lW "$program" | grep -Eq '^ *GNU_STACK .* RW  ' || fail "$name has no stack segment, or an executable one"
    readelf -W --dyn-syms "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' | sort -u > "$work/imports"
    grep -qx __stack_chk_fail "$work/imports" || fail "$name imports no __stack_chk_fail: no stack protector"
    unfortified=$(grep -vE '^(#|$)' "$fortifiable" | sort -u | comm -12 - "$work/imports" | tr '\n' ' ')
    [ -z "$unfortified" ] || fail "$name calls libc unfortified: $unfortified"
    fortified=$(grep -E '^__.*_chk$' "$work/imports" | grep -vx __stack_chk_fail | tr '\n' ' ')
    echo "$name: fortified calls: ${fortified:-none (it calls no libc function that has a fortified twin)}"
}
read_program "the Release tree's program" "$release/zanvik"
read_program "the packaged program" "$work/root/usr/games/zanvik"

# A call that cannot be fortified is not one either: every compile of the program
# asks for the fortified calls, the stack protector and the format checks.
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Werror=format-security; do
    missing=$(python3 -c '
import json, sys
for entry in json.load(open(sys.argv[1])):
    if sys.argv[2] not in entry["command"].split():
        print(entry["file"])' "$release/compile_commands.json" "$flag")
    [ -z "$missing" ] || fail "compiled without $flag: $missing"
done

# Control-flow protection (x86): each object of ours carries the IBT and SHSTK property.
# The linker keeps it on the program only when every object carries it, the C library's
# start files too; Debian 12's do not, and there the program cannot show it.
case $(dpkg --print-architecture) in
amd64 | i386)
    objects=$(find "$release" -name '*.o' | sort)
    [ -n "$objects" ] || fail "no objects in $release"
    for object in $objects; do
        readelf -nW "$object" | grep -q 'x86 feature: IBT, SHSTK' || fail "$object is built without -fcf-protection"
    done
    compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$release/CMakeCache.txt")
    startfiles=$(for file in Scrt1.o crti.o crtn.o; do "$compiler" -print-file-name="$file"; done)
    if readelf -nW $startfiles | grep -c 'x86 feature: IBT, SHSTK' | grep -qx 3; then
        for program in "$release/zanvik" "$work/root/usr/games/zanvik"; do
            readelf -nW "$program" | grep -q 'x86 feature: IBT, SHSTK' || fail "$program lost the IBT and SHSTK property"
        done
    else
        echo "the C library's start files carry no IBT and SHSTK property: the program cannot either"
    fi
    ;;
esac

[ $status -eq 0 ] && echo "PASS: the Release program and $(basename "$deb") are hardened"
exit $status
