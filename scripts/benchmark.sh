#!/usr/bin/env bash
# Measures the cold and the warm extraction of a 256 MiB build against the time
# that openssl and unzip need for the same bytes. Works under TMPDIR, which
# should be on the kind of disk that is of interest.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
scripts/build.sh build programs >&2
bin=$PWD/build
rounds=${ROUNDS:-5}

work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p input/assets
head -c 128M /dev/urandom >input/run
chmod +x input/run
seq --format 'record %.0f of the compressible file' 3100000 >input/text
truncate --size 120M input/text
head -c 8M input/text | split --bytes 16K - input/assets/
"$bin/tdw-pack" "$bin/tdw-launcher" input run 1.0.0 packed
tail -c "+$(($(stat -c %s "$bin/tdw-launcher") + 1))" packed | head -c -56 >archive.zip
mapfile -t files < <(find input -type f)

# measure NAME COMMAND...: adds the microseconds to NAME.times, the output to NAME.out.
measure() {
  local name=$1
  shift
  sync
  local start=${EPOCHREALTIME/./}
  "$@" >>"$name.out"
  echo $((${EPOCHREALTIME/./} - start)) >>"$name.times"
}
median() { sort -n "$1.times" | sed -n "$(((rounds + 1) / 2))p"; }

for ((round = 0; round < rounds; ++round)); do
  rm -rf payloads unzipped
  measure cold "$bin/tdw-extract" packed payloads
  measure warm "$bin/tdw-extract" packed payloads
  measure openssl openssl dgst -sha256 archive.zip "${files[@]}"
  measure unzip unzip -q archive.zip -d unzipped
done

awk -v cold="$(median cold)" -v warm="$(median warm)" \
  -v openssl="$(median openssl)" -v unzip="$(median unzip)" \
  -v archive="$(stat -c %s archive.zip)" -v files="${#files[@]}" -v rounds="$rounds" \
  -v peak="$(sort -n cold.out warm.out | tail -n 1)" 'BEGIN {
  printf "%d files, archive %.1f MiB, medians of %d rounds\n", files, archive / 2^20, rounds
  printf "cold %d ms, warm %d ms, openssl %d ms, unzip %d ms\n",
    cold / 1000, warm / 1000, openssl / 1000, unzip / 1000
  printf "warm / openssl            %5.2f      (goal: 1.2)\n", warm / openssl
  printf "cold / (unzip + openssl)  %5.2f      (goal: 1.5)\n", cold / (unzip + openssl)
  printf "peak memory - archive     %5.1f MiB  (goal: 16)\n", peak / 2^10 - archive / 2^20
}'
