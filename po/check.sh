#!/usr/bin/env bash
# The catalog check: the template holds every text the sources mark, and every catalog of
# po/LINGUAS translates every text of it, keeps its placeholders and its one mnemonic (&).
# Usage: po/check.sh SCRATCH_DIR
set -euo pipefail
scratch=$1
po=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$scratch"

bash "$po/update.sh" "$scratch/fresh.pot"
texts() { msgcat --no-location --no-wrap --sort-output "$1" | grep -v '^"POT-Creation-Date:'; }
if ! diff -u <(texts "$po/zanvik.pot") <(texts "$scratch/fresh.pot"); then
  echo "po/zanvik.pot is out of date with the sources: run po/update.sh" >&2
  exit 1
fi

status=0
while read -r language; do
  catalog=$po/$language.po
  # Formats, header and mnemonics, by gettext's own checks.
  msgfmt --check --check-accelerators='&' --output-file=/dev/null "$catalog" || status=1
  # Every text of the template, translated and not fuzzy.
  msgcmp "$catalog" "$po/zanvik.pot" || status=1
done < <(grep -v '^#' "$po/LINGUAS")
exit $status
