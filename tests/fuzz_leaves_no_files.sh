#!/usr/bin/env bash
# Runs a fuzz target briefly, in one process and with forked workers, and fails when it leaves
# anything in the temp folder. Where a private mount namespace can be had, the target gets an
# empty /tmp of its own, so that a path written out as /tmp is checked too. Elsewhere (a target
# under /tmp, no user namespaces) only the folder named by TMPDIR is checked, and a run that
# passes that weaker check ends with status 77, which the test's registration counts as skipped.
# Usage: tests/fuzz_leaves_no_files.sh FUZZ_TARGET
set -euo pipefail
fuzzer=$(realpath "$1")
outer_namespace=${2:-}  # given only to the run in the private namespace
if [ -z "$outer_namespace" ] && [[ "$fuzzer" != /tmp/* ]] &&
  unshare --mount --propagation private --map-root-user true 2>/dev/null; then
  exec unshare --mount --propagation private --map-root-user \
    bash "$0" "$fuzzer" "$(readlink /proc/self/ns/mnt)"
fi

temp=
if [ -n "$outer_namespace" ] && [ "$(readlink /proc/self/ns/mnt)" != "$outer_namespace" ] &&
  mount -t tmpfs -o mode=1777 qv-private-tmp /tmp; then
  temp=/tmp  # gone with the namespace
  echo "checking a private /tmp"
fi
work=$(mktemp -d)  # the current folder, for libFuzzer's own logs and artifacts
skipped=77
private=yes
if [ -z "$temp" ]; then
  private=
  temp=$(mktemp -d)
  echo "no private /tmp for the target: checking only TMPDIR=$temp"
fi
trap 'rm -rf "$work"; [ "$temp" = /tmp ] || rm -rf "$temp"' EXIT
cd "$work"

for mode in "-runs=500" "-fork=2 -max_total_time=2"; do
  # shellcheck disable=SC2086 # the mode is a list of flags
  if ! TMPDIR=$temp "$fuzzer" $mode >run.log 2>&1; then
    echo "$fuzzer $mode failed:"
    tail -40 run.log
    exit 1
  fi
  left=$(ls -A "$temp" | grep -vxF "$(basename "$work")" || true)
  if [ -n "$left" ]; then
    echo "$fuzzer $mode left in the temp folder: $left"
    exit 1
  fi
done
if [ -z "$private" ]; then
  echo "skipped: paths written out as /tmp were not checked"
  exit $skipped
fi
