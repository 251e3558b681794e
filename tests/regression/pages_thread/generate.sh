#!/bin/sh
# Writes the pages of the pages program, which stand here for web pages without their resources,
# into the folder given, beside copies of the inputs here.
set -eu
out=${1:?usage: generate.sh FOLDER}
here=$(dirname "$0")
sh "$here/../pages/generate.sh" "$out"
cp "$here"/*.html "$out"/
