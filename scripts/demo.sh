#!/usr/bin/env bash
# Builds the bootstrap and runs it in a temporary single-directory installation.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build tdw-launcher

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/tdw-launcher "$work"
echo single-directory-v1 >"$work/launcher-layout.txt"
"$work/tdw-launcher" "$@"
