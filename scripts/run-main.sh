#!/usr/bin/env bash
# The main job: builds the three programs (corvac, QV71401, qv7140-boardsim) in the release
# tree, starts the simulated board on a pseudo-terminal in a temporary ports folder, and runs
# QV71401 connected to it. Closing the window, Ctrl-C, a TERM or a HUP (the terminal closed)
# ends the job, also during the build: the build, the window and the simulator stop and the
# temporary folders are removed; the simulator's log stays in build/boardsim.log until the next
# run. Without a display the window opens on an invisible virtual X screen (an Xvfb of the
# job's own, whose folder goes with the job) and the job runs until Ctrl-C. One job at a time
# runs in a checkout: a second one says so and ends.
set -euo pipefail
cd "$(dirname "$0")/.."

# The job's lock, held for its whole life by this shell, the build and the window. The virtual
# screen and the simulator do not inherit it, so a job that was killed outright (kill -9) leaves
# no lock behind in them. The lock file holds the job's process number, for the message of a
# second job.
mkdir -p build
lock=build/run-main.lock
exec 9<>"$lock" || { echo "cannot open $PWD/$lock, the main job's lock" >&2; exit 1; }
if ! flock -n 9; then
  holder=$(head -c 20 "$lock" | tr -cd '0-9')
  echo "a main job already runs in this checkout ($PWD${holder:+, process $holder}):" \
    "close its window or press Ctrl-C in its terminal, then start this one again" >&2
  exit 1
fi
echo $$ >"$lock"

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
elif [ -n "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  { [ -z "${QT_QPA_PLATFORM:-}" ] || [ "$QT_QPA_PLATFORM" = xcb ]; }; then
  # The window would open on this X display: try it now rather than after the build (in the
  # foreground, so that a Ctrl-C reaches the probe at once).
  if command -v xdpyinfo >/dev/null && ! timeout --foreground 20 xdpyinfo >/dev/null 2>&1; then
    echo "cannot open the X display DISPLAY=$DISPLAY: name a display that runs and admits you" \
      "(DISPLAY, XAUTHORITY), or unset DISPLAY to run the window on an invisible virtual screen" >&2
    exit 1
  fi
fi

# What the job starts and makes, ended and removed on every way out. The build, the virtual
# screen and the simulator run in sessions of their own, out of reach of the terminal's Ctrl-C
# and hang-up: the job ends them itself, the window before the screen. The window runs in the
# background (so that a signal is acted on while it runs, not after it), which also makes it
# ignore Ctrl-C.
runtime='' ports='' screen='' sim='' xvfb='' app='' build=''

# The fields of /proc/$1/stat after the command's name, in $fields (state, parent, group,
# session, ...); false when the process is gone.
proc_fields() {
  local line
  { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
  read -r -a fields <<<"${line##*) }"
}

# The processes of session $1 that have not ended (zombies have).
session_members() {
  local stat pid fields
  for stat in /proc/[0-9]*/stat; do
    pid=${stat//[^0-9]/}
    proc_fields "$pid" && [ "${fields[3]}" = "$1" ] && [ "${fields[0]}" != Z ] && echo "$pid"
  done
  return 0
}

# True while process $1, started by this job, has not ended.
runs() {
  local fields
  proc_fields "$1" && [ "${fields[0]}" != Z ] && [ "${fields[1]}" = $$ ]
}

# The ends below are watched in /proc, not with the wait builtin: after a signal has cut a wait
# short, bash may have collected a process's end without noting it, and a wait for it then blocks.

# Ends the build: a TERM to its process group (ninja passes it on to the commands it runs, each
# in a group of its own, and waits for them), then waits until no process of the build's session
# is left; what still runs after 30 s is killed.
end_build() {
  kill -TERM -- "-$build" 2>/dev/null
  local left tries
  for tries in $(seq 300) kill; do
    mapfile -t left < <(session_members "$build")
    [ ${#left[@]} -gt 0 ] || return 0
    [ "$tries" = kill ] && kill -KILL "${left[@]}" 2>/dev/null
    sleep 0.1
  done
}

# Ends one process of the job: a TERM, at most 10 s for it to end, then a KILL.
stop() {
  [ -n "$1" ] && runs "$1" || return 0
  kill "$1" 2>/dev/null
  local tries
  for tries in $(seq 100); do
    runs "$1" || return 0
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
  for tries in $(seq 50); do
    runs "$1" || return 0
    sleep 0.1
  done
}

cleanup() {
  trap '' INT TERM HUP
  set +e  # every step runs, also when the terminal has gone
  [ -z "$build" ] || end_build
  stop "$app"
  stop "$sim"
  stop "$xvfb"
  [ -z "$ports" ] || rm -rf "$ports"
  [ -z "$screen" ] || rm -rf "$screen"
  [ -z "$runtime" ] || rm -rf "$runtime"
}
# A signal ends the job with 128 + its number; a repeated Ctrl-C does not cut the cleanup short.
trap cleanup EXIT
trap "trap '' INT TERM HUP; exit 130" INT
trap "trap '' INT TERM HUP; exit 143" TERM
trap "trap '' INT TERM HUP; exit 129" HUP

echo "building corvac, QV71401 and qv7140-boardsim in build/release (the first time takes about a minute)"
setsid scripts/build.sh release corvac QV71401 qv7140-boardsim &
build=$!
built=0
wait "$build" || built=$?
build=
[ "$built" -eq 0 ] || exit "$built"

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
  setsid Xvfb -displayfd 3 -nolisten tcp -auth "$screen/Xauthority" -screen 0 1280x1024x24 \
    3>"$screen/display" >"$screen/Xvfb.log" 2>&1 9>&- &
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
setsid build/release/tools/boardsim/qv7140-boardsim --ports-dir "$ports" --com 3 --verbose >"$sim_log" 2>&1 9>&- &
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

# How a process ended, from its exit status.
how_it_ended() {
  local name
  if [ "$1" -gt 128 ] && name=$(kill -l "$(($1 - 128))" 2>/dev/null); then
    echo "killed by SIG$name (status $1)"
  else
    echo "with status $1"
  fi
}

QV71401_PORTS_DIR="$ports" build/release/evalkit/QV71401 &
app=$!
# The shell's own notices of a killed process are kept off the terminal: the job says it itself.
status=0
ended=
wait -n -p ended "$app" "$sim" 2>/dev/null || status=$?
if [ "$ended" = "$sim" ]; then
  sim=
  echo "the simulated board (qv7140-boardsim) ended while the window runs, $(how_it_ended "$status");" \
    "its log: $sim_log. The window has no board now; closing it ends the job" >&2
  status=0
  wait "$app" 2>/dev/null || status=$?
fi
app=
if [ "$status" -eq 0 ]; then
  echo "QV71401 ended; the simulator's log stays in $sim_log"
else
  echo "QV71401 ended $(how_it_ended "$status"); the simulator's log stays in $sim_log" >&2
fi
exit $status
