#!/usr/bin/env bash
# Installs what is missing of the named groups of packages.txt: install-packages.sh client tests
set -euo pipefail

if ! command -v dpkg-query >/dev/null; then
  echo "This is not Debian: install the equivalents of scripts/packages.txt yourself." >&2
  exit 0
fi

missing=()
while read -r group packages; do
  [[ " $* " == *" $group "* ]] || continue
  for package in $packages; do
    status=$(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$package")
  done
done <"$(dirname "$0")/packages.txt"
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
install="apt-get update &&
  DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends ${missing[*]}"
if ((EUID == 0)); then
  sh -c "$install"
elif command -v sudo >/dev/null; then
  sudo sh -c "$install"
else
  # Debian comes without sudo when root has a password.
  echo "This needs root's password."
  su --login --command "$install"
fi
