#!/usr/bin/env bash
# Rewrites the sample database of the bundled installation (data/install/database:
# Country1.sav ... Country206.sav, Rules.sav, Without.sav, Assessment.sav) with
# "kora-db generate-world" at small scale and the fixed seed below. The install-side
# files (countries.sav, names, colours, ita/, script/) are read, never changed.
#
# Then redraws the installation's art for the new clubs (make_install_art.sh).
#
# Usage: scripts/data/make_sample_database.sh [KORA_DB [BUILD_DIR]]
#        (defaults: build/release/kora-db, build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
kora_db=${1:-build/release/kora-db}
build=${2:-build/release}
seed=2007
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$kora_db" generate-world --from data/install --out "$out" --scale small --seed "$seed" >/dev/null
cp "$out"/database/Country*.sav "$out"/database/Rules.sav "$out"/database/Without.sav \
   "$out"/database/Assessment.sav data/install/database/
echo "data/install/database: sample database of seed $seed written"
scripts/data/make_install_art.sh "$build"
