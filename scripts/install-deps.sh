#!/usr/bin/env bash
# Installs whichever of the project's Debian packages are missing.
set -euo pipefail

packages=(
  cmake g++ ninja-build
  libicu-dev libsodium-dev libssl-dev nlohmann-json3-dev zlib1g-dev
  libzip-dev                       # the packing tool
  libgmock-dev libgtest-dev strace # the tests
  openssl unzip                    # the benchmark's yardsticks
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ $status == installed* ]] || missing+=("$package")
done
((${#missing[@]} > 0)) || exit 0

apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
((EUID == 0)) || apt=(sudo "${apt[@]}")
"${apt[@]}" update
"${apt[@]}" install --yes --no-install-recommends "${missing[@]}"
