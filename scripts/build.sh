#!/usr/bin/env bash
# Configures and builds one tree. Usage: scripts/build.sh release|sanitize
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=$(nproc)
case "$kind" in
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/release -j "$jobs" ;;
  sanitize)
    cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_COMPILER=clang++ -DQV_SANITIZE=ON -DQV_FUZZ=ON >/dev/null
    cmake --build build/sanitize -j "$jobs" ;;
  *) echo "usage: $0 release|sanitize" >&2; exit 2 ;;
esac
