#!/usr/bin/env bash
# Builds the release and the sanitizer trees, runs every test in both, then runs
# each fuzz target for a bounded time. Fails on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${QV_FUZZ_SECONDS:-60}
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

scripts/build.sh release
ctest --test-dir build/release --output-on-failure -j "$jobs"

scripts/build.sh sanitize
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# Fuzz targets run side by side, each on its own corpus folder.
mapfile -t fuzzers < <(find build/sanitize -type f -name 'fuzz_*' -perm -u+x | sort)
pids=()
for f in "${fuzzers[@]}"; do
  name=$(basename "$f")
  corpus=build/sanitize/corpus/$name
  mkdir -p "$corpus"
  seeds=$(find tests -type d -path "*/seeds/${name#fuzz_}" | head -1)
  [ -n "$seeds" ] && [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  echo "fuzzing $name for ${fuzz_seconds}s"
  "$f" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 "$corpus" \
    >"build/sanitize/$name.log" 2>&1 &
  pids+=("$!:$name")
done
status=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}; name=${entry#*:}
  if wait "$pid"; then echo "$name: no crash"; else echo "$name: FAILED"; tail -40 "build/sanitize/$name.log"; status=1; fi
done
exit $status
