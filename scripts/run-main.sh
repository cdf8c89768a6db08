#!/usr/bin/env bash
# The main job: builds corvac and assembles every example, showing one listing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release
out=$(mktemp -d)
for src in examples/*.src; do
  cp "$src" "$out/"
  build/release/assembler/corvac "$out/$(basename "$src")"
done
first=$(ls "$out"/*.lst | head -1)
echo "---- $(basename "$first") ----"
cat "$first"
