#!/usr/bin/env bash
# Checks that a Windows program loads only DLLs that every Windows has and, given a
# limit, that it is no bigger than that many bytes.
# Usage: check-exe.sh OBJDUMP EXE [MAX_BYTES]
set -euo pipefail
objdump=$1
exe=$2
max=${3:-}

dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
echo "$(basename "$exe") loads:" $dlls
foreign=$(grep -viE '^(kernel32|user32|gdi32|comctl32|shell32|advapi32|msvcrt)\.dll$' <<<"$dlls" || true)
if [ -n "$foreign" ]; then
  echo "not a DLL that comes with Windows:" $foreign
  exit 1
fi

if [ -n "$max" ]; then
  size=$(stat -c %s "$exe")
  echo "$(basename "$exe") is $size bytes (at most $max)"
  [ "$size" -le "$max" ]
fi
