#!/usr/bin/env bash
# Compiles a catalog for the program: msgfmt's checks of the header, the Plural-Forms
# expression and the placeholders (as C formats), then what the program needs beyond them:
# UTF-8 text, a file not cut short, and only the placeholders it fills in (%s, %d, or
# numbered, %1$s). Each refusal names the file and line. Usage: po/compile.sh LL.po LL.mo
set -euo pipefail
po=$1
mo=$2
awk -v file="$po" '
  function refuse(line, why) { printf "%s:%d: %s\n", file, line, why > "/dev/stderr"; failed = 1 }
  # The text between the quotes of a line of the entry.
  function quoted(text) { sub(/^[^"]*"/, "", text); sub(/"[ \t]*$/, "", text); return text }
  function placeholders(text, line,    rest, at) {
    rest = text
    while ((at = index(rest, "%")) > 0) {
      rest = substr(rest, at)
      if (match(rest, /^%([1-9][0-9]?[$])?[sd]/)) {
        if (!cformat)
          refuse(line, "a placeholder in the translation of a text that has none")
        rest = substr(rest, RLENGTH + 1)
      } else {
        if (cformat && match(rest, /^%[-+ #0-9.$]*[a-zA-Z%]?/))
          refuse(line, "\"" substr(rest, 1, RLENGTH) "\" is no placeholder the program fills in: only %s, %d, %1$s, %2$d...")
        rest = substr(rest, 2)
      }
    }
  }
  /^[ \t]*$/ { cformat = 0; part = ""; next }
  /^#,/ { cformat = $0 ~ /[ ,]c-format/; next }
  /^#/ { next }
  /^msgid / { part = "msgid"; header = !seen && quoted($0) == ""; seen = 1 }
  /^msgstr/ { part = "msgstr" }
  part == "msgstr" && /"/ {
    text = quoted($0)
    if (header) {
      if (!headerLine)
        headerLine = NR
      if (text ~ /^Content-Type:/ && text !~ /charset=UTF-8/)
        refuse(NR, "the header must say charset=UTF-8, the text the program shows")
      if (text ~ /^Content-Type:/)
        charset = 1
    } else {
      placeholders(text, NR)
    }
  }
  END {
    if (!seen || !headerLine)
      refuse(1, "no header entry (msgid \"\")")
    else if (!charset)
      refuse(headerLine, "the header lacks its Content-Type: text/plain; charset=UTF-8")
    exit failed
  }
' "$po"
# A file cut short mostly ends within a line.
if [ -s "$po" ] && [ "$(tail -c 1 "$po" | od -An -tx1 | tr -d ' ')" != 0a ]; then
  echo "$po:$(($(wc -l < "$po") + 1)): the file ends within a line: cut short?" >&2
  exit 1
fi
msgfmt --check --output-file="$mo" "$po"
