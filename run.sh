#!/usr/bin/env bash
# Builds the client and starts it with the given switches.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

"$root/scripts/install-packages.sh" client
[[ -f $root/build/release/build.ninja ]] || cmake -S "$root" --preset release
cmake --build "$root/build/release" --target client
exec "$root/build/release/client/tovek" "$@"
