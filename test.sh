#!/usr/bin/env bash
# Builds everything with the sanitizers and runs the tests. Arguments go to CTest: ./test.sh -R Menu
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh client tests
cmake --preset check
cmake --build --preset check
ctest --preset check --parallel "$(nproc)" --no-tests=error "$@"
