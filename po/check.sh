#!/usr/bin/env bash
# The catalog check: the template holds every text the sources mark; every catalog of
# po/LINGUAS keeps its placeholders and its one mnemonic (&), and says how much of the
# template it translates; those of po/COMPLETE must translate all of it, none fuzzy.
# Usage: po/check.sh SCRATCH_DIR [PO_DIR]   (PO_DIR, po/ by default, holds the catalogs)
set -euo pipefail
scratch=$1
here=$(cd "$(dirname "$0")" && pwd)
po=${2:-$here}
mkdir -p "$scratch"

bash "$here/update.sh" "$scratch/fresh.pot"
texts() { msgcat --no-location --no-wrap --sort-output "$1" | grep -v '^"POT-Creation-Date:'; }
if ! diff -u <(texts "$po/zanvik.pot") <(texts "$scratch/fresh.pot"); then
  echo "po/zanvik.pot is out of date with the sources: run po/update.sh" >&2
  exit 1
fi

languages() { grep -v '^#' "$1" | grep . || true; }
# The number before a word of msgfmt's statistics, in $stats.
count() { [[ $stats =~ ([0-9]+)\ $1 ]] && echo "${BASH_REMATCH[1]}" || echo 0; }
status=0
for language in $(languages "$po/COMPLETE"); do
  if ! languages "$po/LINGUAS" | grep -qx "$language"; then
    echo "po/COMPLETE: $language is not in po/LINGUAS" >&2
    status=1
  fi
done
for language in $(languages "$po/LINGUAS"); do
  catalog=$po/$language.po
  # Formats, header and mnemonics, by gettext's own checks.
  msgfmt --check --check-accelerators='&' --output-file=/dev/null "$catalog" || status=1
  # How much of the template it translates: fuzzy texts are not shown.
  stats=$(msgmerge --quiet --no-fuzzy-matching "$catalog" "$po/zanvik.pot" --output-file=- |
    msgfmt --statistics --output-file=/dev/null - 2>&1)
  translated=$(count translated) fuzzy=$(count fuzzy) untranslated=$(count untranslated)
  total=$((translated + fuzzy + untranslated))
  echo "$language: $((100 * translated / total))% translated ($translated of $total texts; $fuzzy fuzzy, $untranslated untranslated)"
  if languages "$po/COMPLETE" | grep -qx "$language"; then
    # Every text of the template, translated and not fuzzy.
    msgcmp "$catalog" "$po/zanvik.pot" || status=1
  fi
done
exit $status
