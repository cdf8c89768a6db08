#!/usr/bin/env bash
# The main job: builds the three programs (corvac, QV71401, qv7140-boardsim) in the release
# tree, starts the simulated board on a pseudo-terminal in a temporary ports folder, and runs
# QV71401 connected to it. Closing the window ends the simulator and removes the folder; the
# simulator's log stays in build/boardsim.log. Without a display the window opens on an
# invisible virtual X screen (xvfb-run) and the job runs until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."

run=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<'TEXT'
No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the window of QV71401 cannot
be seen. It will run on an invisible virtual screen (xvfb-run) until you press Ctrl-C.
To see it, run this script in a terminal of a desktop session, over ssh with X forwarding
(ssh -X), or with a display named, e.g.  DISPLAY=:0 bash scripts/run-main.sh
TEXT
  run=(xvfb-run -a)
fi

echo "building corvac, QV71401 and qv7140-boardsim in build/release (the first time takes about a minute)"
scripts/build.sh release corvac QV71401 qv7140-boardsim

# Qt wants a private runtime folder; root and some sessions have none.
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/qv71401-runtime.XXXXXX")
  chmod 0700 "$runtime"
  export XDG_RUNTIME_DIR="$runtime"
fi

ports=$(mktemp -d)
sim_log="$PWD/build/boardsim.log"
build/release/tools/boardsim/qv7140-boardsim --ports-dir "$ports" --com 3 --verbose >"$sim_log" 2>&1 &
sim=$!
cleanup() {
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  rm -rf "$ports"
  [ -z "$runtime" ] || rm -rf "$runtime"
}
trap cleanup EXIT INT TERM

# Wait (at most 10 s) for the board's port to appear.
for _ in $(seq 100); do
  [ -e "$ports/COM3" ] && break
  kill -0 "$sim" 2>/dev/null || { cat "$sim_log"; exit 1; }
  sleep 0.1
done
[ -e "$ports/COM3" ] || { echo "the simulated board did not start" >&2; cat "$sim_log"; exit 1; }
echo "simulated board on $ports/COM3; its log (every command and answer): $sim_log"
echo "starting QV71401; closing its window ends the simulator"

status=0
QV71401_PORTS_DIR="$ports" "${run[@]}" build/release/evalkit/QV71401 || status=$?
echo "QV71401 ended; the simulator's log stays in $sim_log"
exit $status
