#!/usr/bin/env bash
# Configures and builds one tree: every target, or only the targets named.
# Usage: scripts/build.sh release|sanitize [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
[ $# -gt 0 ] && shift
targets=("$@")
jobs=$(nproc)
case "$kind" in
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/release -j "$jobs" ${targets[@]+--target "${targets[@]}"} ;;
  sanitize)
    cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_COMPILER=clang++ -DQV_SANITIZE=ON -DQV_FUZZ=ON >/dev/null
    cmake --build build/sanitize -j "$jobs" ${targets[@]+--target "${targets[@]}"} ;;
  *) echo "usage: $0 release|sanitize [TARGET...]" >&2; exit 2 ;;
esac
