#!/usr/bin/env bash
# Usage: scripts/build.sh DIRECTORY TARGET [CMAKE-OPTION...]
# Installs the dependencies, then configures DIRECTORY and builds TARGET in it.
set -euo pipefail
cd "$(dirname "$0")/.."
directory=$1 target=$2
shift 2

scripts/install-deps.sh
# Through the environment, so that an existing directory keeps its generator.
CMAKE_GENERATOR=Ninja cmake -S . -B "$directory" "$@"
cmake --build "$directory" --target "$target" --parallel "$(nproc)"
