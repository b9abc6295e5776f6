#!/usr/bin/env bash
# Runs the whole suite twice: as shipped, and under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

run_suite() {
  local directory=$1
  shift
  scripts/build.sh "$directory" all -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
  ctest --test-dir "$directory" --parallel "$(nproc)" --output-on-failure --no-tests=error
}

run_suite build
run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTDW_SANITIZE=ON
