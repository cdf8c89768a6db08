#!/usr/bin/env bash
# The main job: builds the three programs (corvac, QV71401, qv7140-boardsim) in the release
# tree, starts the simulated board on a pseudo-terminal in a temporary ports folder, and runs
# QV71401 connected to it. Closing the window, Ctrl-C or a TERM ends the job: the window and the
# simulator stop and the temporary folders are removed; the simulator's log stays in
# build/boardsim.log. Without a display the window opens on an invisible virtual X screen (an
# Xvfb of the job's own, whose folder goes with the job) and the job runs until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."

headless=
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<'TEXT'
No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the window of QV71401 cannot
be seen. It will run on an invisible virtual screen (Xvfb) until you press Ctrl-C.
To see it, run this script in a terminal of a desktop session, over ssh with X forwarding
(ssh -X), or with a display named, e.g.  DISPLAY=:0 bash scripts/run-main.sh
TEXT
  command -v Xvfb >/dev/null && command -v xauth >/dev/null ||
    { echo "Xvfb and xauth are needed for that: bash scripts/setup-debian.sh installs them" >&2; exit 1; }
  headless=1
fi

echo "building corvac, QV71401 and qv7140-boardsim in build/release (the first time takes about a minute)"
scripts/build.sh release corvac QV71401 qv7140-boardsim

# What the job starts and makes, ended and removed on every way out. The window and the virtual
# screen are started in the background (so a TERM is acted on while they run, not after them),
# which also makes them ignore Ctrl-C: they are ended here.
runtime= ports= screen= sim= xvfb= app=
stop() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  trap '' INT TERM
  stop "$app"
  stop "$xvfb"
  stop "$sim"
  [ -z "$ports" ] || rm -rf "$ports"
  [ -z "$screen" ] || rm -rf "$screen"
  [ -z "$runtime" ] || rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Qt wants a private runtime folder; root and some sessions have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/qv71401-runtime.XXXXXX")
  chmod 0700 "$runtime"
  export XDG_RUNTIME_DIR="$runtime"
fi

if [ -n "$headless" ]; then
  # Xvfb picks a free display itself and writes its number to fd 3 once it takes connections. It
  # admits only holders of the cookie in the job's own authority file; it takes the cookie from the
  # file whatever display the entry names, and the window finds it under the display's number.
  screen=$(mktemp -d "${TMPDIR:-/tmp}/qv71401-screen.XXXXXX")
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  : >"$screen/Xauthority"
  xauth -q -f "$screen/Xauthority" add :0 . "$cookie"
  Xvfb -displayfd 3 -nolisten tcp -auth "$screen/Xauthority" -screen 0 1280x1024x24 \
    3>"$screen/display" >"$screen/Xvfb.log" 2>&1 &
  xvfb=$!
  # Wait (at most 10 s) for the display's number.
  for _ in $(seq 100); do
    grep -q '^[0-9][0-9]*$' "$screen/display" && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^[0-9][0-9]*$' "$screen/display" ||
    { echo "the virtual screen (Xvfb) did not start" >&2; cat "$screen/Xvfb.log" >&2; exit 1; }
  display=":$(cat "$screen/display")"
  xauth -q -f "$screen/Xauthority" add "$display" . "$cookie"
  export DISPLAY="$display" XAUTHORITY="$screen/Xauthority"
fi

ports=$(mktemp -d)
sim_log="$PWD/build/boardsim.log"
build/release/tools/boardsim/qv7140-boardsim --ports-dir "$ports" --com 3 --verbose >"$sim_log" 2>&1 &
sim=$!

# Wait (at most 10 s) for the board's port to appear.
for _ in $(seq 100); do
  [ -e "$ports/COM3" ] && break
  kill -0 "$sim" 2>/dev/null || { cat "$sim_log"; exit 1; }
  sleep 0.1
done
[ -e "$ports/COM3" ] || { echo "the simulated board did not start" >&2; cat "$sim_log"; exit 1; }
echo "simulated board on $ports/COM3; its log (every command and answer): $sim_log"
if [ -n "$headless" ]; then
  echo "starting QV71401 on the virtual screen; Ctrl-C ends the job"
else
  echo "starting QV71401; closing its window ends the simulator"
fi

status=0
QV71401_PORTS_DIR="$ports" build/release/evalkit/QV71401 &
app=$!
wait "$app" || status=$?
app=
echo "QV71401 ended; the simulator's log stays in $sim_log"
exit $status
