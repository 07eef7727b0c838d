#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds
# (default 20) from its seed corpus. New inputs go to a scratch folder, so the
# seeds in the repository stay as they are. A finding fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
only=${2:-}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORA_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$(nproc)"

status=0
for bin in build/fuzz/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin"); name=${name#fuzz_}
  [ -z "$only" ] || [ "$only" = "$name" ] || continue
  seeds="fuzz/corpus/$name"
  work="build/fuzz/work/$name"
  mkdir -p "$work" "$seeds"
  echo "-- fuzz $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="build/fuzz/$name-" "$work" "$seeds" >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz target $name found a fault:"; tail -n 40 "build/fuzz/$name.log"; status=1
  else
    grep -E '^Done [0-9]+ runs' "build/fuzz/$name.log" || true
  fi
done
exit $status
