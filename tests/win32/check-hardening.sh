#!/bin/sh
# Builds zanvik.exe as released (a Release tree of the sources, without the tests) and reads
# it, as tests/install/check-hardening.sh reads the Linux program, for the same hardening:
# relocatable with a high-entropy address space (ASLR), data never executed (DEP), the stack
# protector, and no C library call of ours left unfortified.
# Usage: check-hardening.sh SOURCE-DIR RELEASE-DIR OBJDUMP NM [CMAKE-ARGUMENT...]
set -eu
source=$1
release=$2
objdump=$3
nm=$4
shift 4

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
run build.log cmake --build "$release" -j 4 --target zanvik
exe="$release/zanvik.exe"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# The libc functions that have a fortified twin, as lintian lists them.
fortifiable=/usr/share/lintian/data/binaries/hardened-functions
[ -s "$fortifiable" ] || { echo "FAIL: no list of fortifiable functions at $fortifiable"; exit 1; }

# The loader's view: relocations to move it by, and the flags that ask for ASLR and DEP.
"$objdump" -p "$exe" > "$work/headers"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -Eq "^[[:space:]]+$flag\$" "$work/headers" || fail "zanvik.exe is not marked $flag"
done
"$objdump" -h "$exe" | grep -q ' \.reloc ' || fail "zanvik.exe has no relocations: the loader cannot move it"

# The shipped exe has no symbol table: the checks libssp links in are known by their messages.
grep -aq 'stack smashing detected' "$exe" || fail "zanvik.exe holds no stack protector's check"

# Our objects, as the linker took them: what they call, and none a libc call that has a
# fortified twin, which the optimiser keeps only where it proves the size fits.
objects=$(find "$release" -name '*.obj' -path '*/CMakeFiles/*' | sort)
[ -n "$objects" ] || fail "no objects in $release"
for object in $objects; do
    "$nm" -u "$object" | awk '{ print $NF }'
done | sort -u > "$work/calls"
grep -qx __stack_chk_fail "$work/calls" || fail "no object of ours calls __stack_chk_fail: no stack protector"
unfortified=$(grep -vE '^(#|$)' "$fortifiable" | sort -u | comm -12 - "$work/calls" | tr '\n' ' ')
[ -z "$unfortified" ] || fail "zanvik.exe calls libc unfortified: $unfortified"
fortified=$(grep -E '^__.*_chk$' "$work/calls" | grep -vx __stack_chk_fail | tr '\n' ' ')
if [ -n "$fortified" ]; then
    grep -aq 'buffer overflow detected' "$exe" || fail "zanvik.exe calls $fortified but holds no check for them"
fi
echo "zanvik.exe: fortified calls: ${fortified:-none (it calls no libc function that has a fortified twin)}"

# Every compile of the program's C++ asks for the fortified calls, the stack protector and
# the format checks (the resource script is no code).
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Werror=format-security; do
    missing=$(python3 -c '
import json, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].endswith(".cpp") and sys.argv[2] not in entry["command"].split():
        print(entry["file"])' "$release/compile_commands.json" "$flag")
    [ -z "$missing" ] || fail "compiled without $flag: $missing"
done

[ $status -eq 0 ] && echo "PASS: the Release zanvik.exe is hardened"
exit $status
