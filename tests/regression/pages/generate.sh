#!/bin/sh
# Writes the pages that are too big to keep here into the folder given, beside copies of the others.
set -eu
out=${1:?usage: generate.sh FOLDER}
here=$(dirname "$0")
mkdir -p "$out"
cp "$here"/*.html "$out"/
head -c 1000000 /dev/zero | tr '\0' x > "$out/word-1mb.html"
head -c 7000000 /dev/zero | tr '\0' x > "$out/word-7mb.html"
yes 'lorem ipsum dolor sit amet' | head -c 8000000 > "$out/words-8mb.html"
