#!/usr/bin/env bash
# Installs what is needed, builds, and opens the bundled installation.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"
# Until the desktop editor's main window lands, show what the bundled installation holds.
build/release/kora-db info data/install
exec build/release/kora-db check data/install
