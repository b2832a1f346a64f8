#!/usr/bin/env bash
# Damaged catalogs are refused where the build compiles them (po/compile.sh), each with the
# file and the line of the damage; the catalog as it is compiles.
# Usage: bad-catalogs.sh SOURCE_DIR SCRATCH_DIR
set -uo pipefail
source_dir=$1
scratch=$2
mkdir -p "$scratch"
catalog=$source_dir/po/pl.po
compile() { bash "$source_dir/po/compile.sh" "$1" "$scratch/out.mo"; }

# The number of the first line matching the pattern.
line_of() { grep -n -m1 -E "$1" "$catalog" | cut -d: -f1; }
header=$(( $(line_of '^msgid ""$') + 1 ))
plain_text=$(( $(line_of '^msgid "Reset"$') + 1 ))

status=0
if ! compile "$catalog" 2> "$scratch/intact.err"; then
  echo "FAIL: the intact catalog is refused:"; cat "$scratch/intact.err"
  status=1
fi

# damage | the line damaged | how (a sed command for that line) | what the refusal says | the line it names
while IFS='|' read -r damage line how says named; do
  [ -n "$damage" ] || continue
  at=$(eval "echo $line")
  damaged=$scratch/damaged.po
  if [ "$how" = cut-in-a-letter ]; then
    # The line's first letter of two bytes loses its second byte.
    python3 -c 'import sys; b = open(sys.argv[1], "rb").read().split(b"\n"); i = int(sys.argv[2]) - 1
j = next(k for k, c in enumerate(b[i]) if c >= 0xc0); b[i] = b[i][:j + 1] + b[i][j + 2:]
open(sys.argv[3], "wb").write(b"\n".join(b))' "$catalog" "$at" "$damaged"
  elif [ "$how" = cut-here ]; then
    { head -n $((at - 1)) "$catalog"; head -n "$at" "$catalog" | tail -n 1 | head -c 12; } > "$damaged"
  else
    sed "${at}${how}" "$catalog" > "$damaged"
  fi
  expected=$(eval "echo $named")
  if compile "$damaged" 2> "$scratch/err"; then
    echo "FAIL: $damage: compiled"
    status=1
  elif ! grep -q -E "^$damaged:$expected(:[0-9]+)?: " "$scratch/err" || ! grep -q -E "$says" "$scratch/err"; then
    echo "FAIL: $damage: expected $damaged:$expected: ... $says, got:"; cat "$scratch/err"
    status=1
  else
    echo "ok: $damage: $(head -n 1 "$scratch/err")"
  fi
done <<'CASES'
no charset in the header|$(line_of '^"Content-Type:')|s/; charset=UTF-8//|charset=UTF-8|$at
another charset|$(line_of '^"Content-Type:')|s/UTF-8/ISO-8859-2/|charset=UTF-8|$at
no Content-Type|$(line_of '^"Content-Type:')|d|lacks its Content-Type|$header
no header at all|$((header - 1))|,/^$/d|no header entry|1
no Plural-Forms|$(line_of '^"Plural-Forms:')|d|plural=EXPRESSION|$header
an expression cut short|$(line_of '^"Plural-Forms:')|s/plural=(.*);/plural=(n==1 ? 0 : );/|invalid plural expression|$header
an expression dividing by zero|$(line_of '^"Plural-Forms:')|s/plural=(.*);/plural=(n%(n-1));/|division by zero|$header
an expression past the forms|$(line_of '^"Plural-Forms:')|s/plural=(.*);/plural=(n%10);/|can produce values as large as|$header
nplurals not a number|$(line_of '^"Plural-Forms:')|s/nplurals=3/nplurals=three/|nplurals|$header
%d as %s|$(line_of '^msgstr "[^"]*%d')|s/%d/%s/|format specif|$at
%s left out|$(line_of '^msgstr "[^"]*%s')|s/%s//|format specif|$at
%i for %d|$(line_of '^msgstr "[^"]*%d')|s/%d/%i/|no placeholder the program fills in|$at
a width|$(line_of '^msgstr "[^"]*%d')|s/%d/%5d/|no placeholder the program fills in|$at
a placeholder added to a plain text|$plain_text|s/"$/ %s"/|a placeholder in the translation of a text that has none|$at
a file cut within a string|$(line_of '^msgstr "[^"]*%d')|cut-here|ends within a line|$at
a letter cut short|$(line_of '^msgstr ".*[ąęółśżźćń]')|cut-in-a-letter|invalid multibyte sequence|$at
CASES
exit $status
