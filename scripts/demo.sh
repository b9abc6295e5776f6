#!/usr/bin/env bash
# Packs the sample launcher into the bootstrap and runs it, with this script's
# arguments, in a temporary single-directory installation.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build programs >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/input" "$work/installation"
cp build/tdw-sample-launcher "$work/input/launcher"
build/tdw-pack build/tdw-launcher "$work/input" launcher 1.0.0 "$work/installation/tdw-launcher"
echo single-directory-v1 >"$work/installation/launcher-layout.txt"

status=0
"$work/installation/tdw-launcher" "$@" || status=$?
echo "The bootstrap exited with code $status."
exit "$status"
