#!/usr/bin/env bash
# Installs what is needed, builds, and opens the bundled installation in the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"

install_dir="$PWD/data/install"
if [ -x build/release/ui/kora-editor ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  KORA_INSTALL_DIR="$install_dir" exec build/release/ui/kora-editor "$@"
fi

if [ ! -x build/release/ui/kora-editor ]; then
  echo "run.sh: the desktop editor was not built (Qt 6 Widgets missing); showing the installation with kora-db instead." >&2
else
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the desktop editor cannot open;" >&2
  echo "run.sh: showing the installation with kora-db instead. With a display, run.sh opens build/release/ui/kora-editor on $install_dir." >&2
fi
build/release/kora-db info "$install_dir"
exec build/release/kora-db check "$install_dir"
