#!/bin/sh
# Writes the pages that are too big to keep here into the folder given, beside copies of the others.
set -eu
out=${1:?usage: generate.sh FOLDER}
here=$(dirname "$0")
mkdir -p "$out"
cp "$here"/*.html "$out"/
# repeat COUNT TEXT: the text, COUNT times over.
repeat() {
  yes "$2" | head -n "$1" | tr -d '\n'
}
head -c 1000000 /dev/zero | tr '\0' x > "$out/word-1mb.html"
head -c 7000000 /dev/zero | tr '\0' x > "$out/word-7mb.html"
yes 'lorem ipsum dolor sit amet' | head -c 8000000 > "$out/words-8mb.html"
repeat 9999 '<li><p>' > "$out/nested-list-items.html"
repeat 20000 '<input>' > "$out/nested-inputs.html"
{ echo '<style>'; repeat 100000 'p.a b { color: red }'; echo '</style>x'; } > "$out/style-2mb.html"
for tag in img option area col colgroup embed param source track wbr; do
  repeat 19999 "<$tag>" > "$out/tag-$tag.html"
done
for tag in xmp textarea; do
  { echo "<$tag>"; head -c 2000000 /dev/zero | tr '\0' x; } > "$out/word-in-$tag.html"
done
{ echo '<script>'; repeat 9999 '<ul><li>'; echo '</script>'; } > "$out/lists-in-script.html"
{ echo '<style>'; repeat 9999 '<ul><li>'; } > "$out/lists-in-style.html"
repeat 6666 '<table/><tr/><td/>' > "$out/closed-tables.html"
repeat 262000 '&' > "$out/ampersands.html"
