#!/usr/bin/env bash
# Installs what building and testing need (Debian/Ubuntu). Quiet when all is there.
set -euo pipefail

packages=(build-essential cmake ninja-build clang libclang-rt-14-dev
          libgtest-dev libbenchmark-dev libstb-dev nlohmann-json3-dev libcsv-dev python3 qt6-base-dev qt6-translations-l10n
          fonts-dejavu-core)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
