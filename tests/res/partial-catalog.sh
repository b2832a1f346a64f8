#!/usr/bin/env bash
# A catalog with half of its texts translated: the catalog check passes it and says so, the
# build's compile takes it, each text it lacks or holds fuzzy falls back to English on its
# own, and every window and dialog shows and is found where it is drawn.
# Usage: partial-catalog.sh SOURCE_DIR SCRATCH_DIR PARTIAL_TEST SWEEP_TEST SWEEP_SCREEN
set -euo pipefail
source_dir=$1
scratch=$2
partial_test=$3
sweep_test=$4
sweep_screen=$5
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$source_dir/po" "$scratch/po"

# Every other entry of the German catalog loses its translation, but one in ten of those
# keeps it marked fuzzy, as po/update.sh marks a text whose English changed: shown in
# English all the same. German is no longer among the complete languages.
python3 - "$scratch/po/de.po" <<'PY'
import re, sys
path = sys.argv[1]
entries = open(path, encoding="utf-8").read().split("\n\n")
for i in range(1, len(entries), 2):
    if i % 10 == 1:
        flagged = re.sub(r'^#, ', '#, fuzzy, ', entries[i], count=1, flags=re.M)
        entries[i] = flagged if flagged != entries[i] else re.sub(r'^msgid ', '#, fuzzy\nmsgid ', entries[i], count=1, flags=re.M)
    else:
        entries[i] = re.sub(r'^(msgstr(\[\d+\])?) ".*"$', r'\1 ""', entries[i], flags=re.M)
open(path, "w", encoding="utf-8").write("\n\n".join(entries))
PY
sed -i '/^de$/d' "$scratch/po/COMPLETE"

bash "$source_dir/po/check.sh" "$scratch/check" "$scratch/po" | tee "$scratch/check.out"
grep -E '^de: (49|50|51)% translated \([0-9]+ of [0-9]+ texts; [1-9][0-9]* fuzzy' "$scratch/check.out"

bash "$source_dir/po/compile.sh" "$scratch/po/de.po" "$scratch/de.mo"
ZANVIK_TEST_PO=$scratch/po/de.po ZANVIK_TEST_CATALOG=$scratch/de.mo "$partial_test"
QT_QPA_PLATFORM=offscreen:configfile=$sweep_screen ZANVIK_TEST_CATALOG=$scratch/de.mo "$sweep_test"
