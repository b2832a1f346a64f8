#!/usr/bin/env bash
# Extracts the program's texts into po/zanvik.pot and merges them into every catalog.
# Usage: po/update.sh [POT]   with POT, only writes the template there (the catalog check).
set -euo pipefail
cd "$(dirname "$0")/.."
pot=${1:-po/zanvik.pot}
xgettext --language=C++ --from-code=UTF-8 --files-from=po/POTFILES.in --output="$pot" \
  --keyword=Translate --keyword=TranslateCount:1,2 --keyword=Translatable --keyword=ZANVIK_TRANSLATABLE \
  --add-comments=Translators: --add-location=file --sort-by-file --no-wrap \
  --package-name=Zanvik --msgid-bugs-address=zanvik@example.org
# The desktop entry's Name, GenericName, Comment and Keywords, and AppStream's texts.
xgettext --join-existing --output="$pot" --add-location=file --sort-by-file --no-wrap \
  --package-name=Zanvik --msgid-bugs-address=zanvik@example.org \
  res/linux/example.zanvik.clock.desktop res/linux/example.zanvik.clock.metainfo.xml.in
# Dates in the header would change the template on every run.
sed -i '/^"POT-Creation-Date:/d' "$pot"
[ $# -eq 0 ] || exit 0
# A text whose English changed keeps its old translation marked fuzzy, for the translator to
# review; the program shows no fuzzy text. Texts gone from the sources go from the catalogs.
while read -r language; do
  msgmerge --quiet --update --backup=none --previous --no-wrap "po/$language.po" "$pot"
  msgattrib --no-obsolete --no-wrap --output-file="po/$language.po" "po/$language.po"
done < <(grep -v '^#' po/LINGUAS)
