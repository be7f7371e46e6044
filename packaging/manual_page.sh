#!/bin/sh
# Writes the manual page zepra(1), gzipped, from the program's own help:
# `zepra --help` gives the synopsis and the description, each command's
# --help a subsection of COMANDOS; manual_page.man adds what the help does
# not say (environment, files).
# Usage: manual_page.sh ZEPRA VERSION EXTRA.man OUT.gz
set -eu
zepra=$1 version=$2 extra=$3 out=$4

# Help text (without its "Uso:" line) as roff: headings such as "Opções:" in
# bold, "  term   text" items as tagged paragraphs (deeper lines go on with
# the text), blank lines as paragraph breaks, the rest as running text.
roff() {
  sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\([.']\)/\\\\\&\1/" | awk '
    /^$/           { paragraph = 1; next }
    /^[^ ].*:$/    { print ".PP"; print "\\fB" $0 "\\fR"; paragraph = 0; next }
    paragraph      { print ".PP"; paragraph = 0 }
    /^  [^ ]/      { line = substr($0, 3); gap = index(line, "  ")
                     print ".TP"
                     if (gap) { text = substr(line, gap); sub(/^ +/, "", text); print "\\fB" substr(line, 1, gap - 1) "\\fR"; print text }
                     else print "\\fB" line "\\fR"
                     next }
    /^   /         { sub(/^ +/, ""); print; next }
                   { print }'
}

usage() { "$zepra" "$@" --help | sed -n 's/^Uso: //p'; }
commands=$("$zepra" --help | sed -n 's/^  zepra \([a-z]*\) .*/\1/p')
summary=$("$zepra" --help | sed -n '3p' | sed 's/\.$//')

{
  echo ".TH ZEPRA 1 \"\" \"zepra $version\" \"Comandos do usuário\""
  echo ".SH NOME"
  echo "zepra \\- $summary" | sed 's/\\- C/\\- c/'
  echo ".SH SINOPSE"
  for command in $commands; do echo ".B $(usage "$command" | sed 's/-/\\-/g')"; echo ".br"; done
  echo ".B zepra \\-\\-help | \\-\\-version"
  echo ".SH DESCRIÇÃO"
  "$zepra" --help | sed '1,2d' | roff
  echo ".SH COMANDOS"
  for command in $commands; do
    echo ".SS \"zepra $command\""
    "$zepra" "$command" --help | sed '1d' | roff
  done
  cat "$extra"
} | gzip -9n >"$out"
