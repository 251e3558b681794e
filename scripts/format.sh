#!/usr/bin/env bash
# Formats the sources in place; with --check it only fails when one is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[[ ${1:-} == --check ]] && mode=(--dry-run --Werror)
git ls-files -z --cached --others --exclude-standard '*.h' '*.cpp' |
  xargs -0 -n 32 -P "$(nproc)" clang-format "${mode[@]}"
