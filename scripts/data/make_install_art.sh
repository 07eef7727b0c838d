#!/usr/bin/env bash
# Redraws the art of the bundled installation data/install from its database:
# club badges (loose under badges/ and packed in badges.big), the generic badges,
# data/zdata_06.big, city pictures and a few photographs; the clubs' badge paths,
# city pictures and two agency picture ids are saved into the database to match.
# Run it after make_sample_database.sh.
#
# Usage: scripts/data/make_install_art.sh [BUILD_DIR]   (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
ninja -C "$build" kora-make-install-art >/dev/null
rm -rf data/install/badges data/install/city data/install/user data/install/art data/install/data data/install/badges.big
QT_QPA_PLATFORM=offscreen "$build"/ui/kora-make-install-art data/install
