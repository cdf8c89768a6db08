#!/usr/bin/env bash
# The main job: builds the release tree, starts the simulated board on a pseudo-terminal
# in a temporary ports folder, and runs QV71401 connected to it. The simulator stops when
# the window closes. Without a display the window opens on a virtual X screen (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release

ports=$(mktemp -d)
sim_log="$ports/boardsim.log"
build/release/tools/boardsim/qv7140-boardsim --ports-dir "$ports" --com 3 --verbose >"$sim_log" 2>&1 &
sim=$!
cleanup() {
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  rm -rf "$ports"
}
trap cleanup EXIT INT TERM

# Wait (at most 10 s) for the board's port to appear.
for _ in $(seq 100); do
  [ -e "$ports/COM3" ] && break
  kill -0 "$sim" 2>/dev/null || { cat "$sim_log"; exit 1; }
  sleep 0.1
done
[ -e "$ports/COM3" ] || { echo "the simulated board did not start" >&2; cat "$sim_log"; exit 1; }
echo "simulated board on $ports/COM3 (log: $sim_log)"

run=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "no display: QV71401 runs on a virtual X screen until it is stopped (Ctrl-C)"
  run=(xvfb-run -a)
fi
QV71401_PORTS_DIR="$ports" "${run[@]}" build/release/evalkit/QV71401
