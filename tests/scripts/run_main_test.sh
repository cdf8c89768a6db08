#!/usr/bin/env bash
# Runs scripts/run-main.sh as a user runs it, as a process in a session of its own (a terminal's
# Ctrl-C and hang-up are a signal to its process group), from a temporary checkout: the script
# itself, the built window and simulator linked in place, and a stand-in scripts/build.sh. The
# stand-in either ends at once or builds "forever" as ninja does: a driver that runs its command
# in a process group of its own, passes INT, TERM and HUP on to it and waits for it; the command
# takes a while to stop. The window runs on the job's own virtual screen.
# Each case checks the job's status and messages, and that nothing it started still runs and
# nothing it made is left in its temp folder or in /tmp.
# Usage: run_main_test.sh RUN_MAIN_SCRIPT QV71401 QV7140_BOARDSIM
set -uo pipefail
run_main=$(realpath "$1") window=$(realpath "$2") boardsim=$(realpath "$3")
deadline_s=120  # for every wait on a condition; only a broken job runs into it

top=$(mktemp -d)
jobs_started=()
finish() {
  # Whatever a failed case left running is ended here.
  local pid left
  mapfile -t left < <(leftovers "$top")
  end_all "${left[@]}"
  for pid in "${jobs_started[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$top"
}
trap finish EXIT

failures=0 skipped=0
fail() {
  echo "FAIL [$case_name]: $*"
  failures=$((failures + 1))
  case_ok=0
}

# True while process $1 runs (a zombie has ended).
alive() {
  local line
  { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
  line=${line##*) }
  [ "${line%% *}" != Z ]
}

ended() { ! alive "$1"; }

# Process $1's command line.
describe() {
  local args=()
  { mapfile -d '' args <"/proc/$1/cmdline"; } 2>/dev/null
  echo "$1 ${args[*]}"
}

# The processes that run in folder $1 or name it on their command line, but not this test.
leftovers() {
  local dir=$1 proc pid cwd args
  for proc in /proc/[0-9]*; do
    pid=${proc#/proc/}
    [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] || ! alive "$pid" && continue
    cwd=$(readlink "$proc/cwd" 2>/dev/null) || continue
    args=()
    { mapfile -d '' args <"$proc/cmdline"; } 2>/dev/null
    if [[ "$cwd/" == "$dir"/* ]] || [[ "${args[*]}" == *"$dir"* ]]; then
      echo "$pid"
    fi
  done
}

# Ends the processes given: a TERM, so that a virtual screen removes its files in /tmp, then a
# KILL for those that still run after 10 s.
end_all() {
  [ $# -gt 0 ] || return 0
  kill -TERM "$@" 2>/dev/null
  local end=$((SECONDS + 10)) pid
  for pid in "$@"; do
    while alive "$pid" && [ "$SECONDS" -lt "$end" ]; do sleep 0.05; done
  done
  kill -KILL "$@" 2>/dev/null
}

# Waits until the command given succeeds; false after the deadline.
wait_for() {
  local end=$((SECONDS + deadline_s))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# Waits for job $1 to end and sets $job_status; false (the job killed) after the deadline.
wait_job() {
  if ! wait_for ended "$1"; then
    local left
    mapfile -t left < <(leftovers "$c")
    end_all "${left[@]}"
    wait "$1" 2>/dev/null
    return 1
  fi
  wait "$1" 2>/dev/null
  job_status=$?
}

# A fresh checkout for one case in $c: the job's script, the stand-in build and the programs.
make_checkout() {
  c=$top/$case_name
  mkdir -p "$c/checkout/scripts" "$c/checkout/build/release/evalkit" \
    "$c/checkout/build/release/tools/boardsim" "$c/tmp" "$c/records"
  cp "$run_main" "$c/checkout/scripts/run-main.sh"
  ln -s "$window" "$c/checkout/build/release/evalkit/QV71401"
  ln -s "$boardsim" "$c/checkout/build/release/tools/boardsim/qv7140-boardsim"
  cat >"$c/checkout/scripts/build.sh" <<EOF
#!/usr/bin/env bash
records='$c/records'
echo "\$*" >>"\$records/builds"
echo \$\$ >>"\$records/pids"
[ "\${STAND_IN_BUILD:-}" = forever ] || exit 0
bash "\$records/ninja.sh"
EOF
  cat >"$c/records/ninja.sh" <<EOF
records='$c/records'
echo \$\$ >>"\$records/pids"
trap 'kill -TERM -- "-\$command"; wait "\$command"; exit 1' TERM INT HUP
set -m
bash "\$records/command.sh" &
command=\$!
set +m
wait "\$command"
EOF
  cat >"$c/records/command.sh" <<EOF
records='$c/records'
trap 'sleep 1; exit 1' TERM INT HUP  # stops slowly, as a compiler that writes its output first
echo \$\$ >>"\$records/pids"
echo \$\$ >"\$records/command"
sleep 100000 &
wait
EOF
  chmod +x "$c/checkout/scripts/build.sh"
}

# Starts the job of checkout $c in a session of its own, with the environment given (on top of
# one without a display, a Qt platform or a runtime folder); its number in $job.
start_job() {
  local out=$1
  shift
  setsid env --default-signal -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
    TMPDIR="$c/tmp" "$@" bash "$c/checkout/scripts/run-main.sh" >"$c/$out.out" 2>"$c/$out.err" </dev/null &
  job=$!
  jobs_started+=("$job")
}

# The window is up and has found the board: the simulator has answered its probe.
window_up() {
  grep -qF -- '\r -> ?\r' "$c/checkout/build/boardsim.log" 2>/dev/null &&
    display=$(cat "$c"/tmp/qv71401-screen.*/display 2>/dev/null) && [ -n "$display" ]
}

build_running() { [ -s "$c/records/command" ]; }

# The process group of process $1.
group_of() {
  local line fields
  { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
  read -r -a fields <<<"${line##*) }"  # state, parent, group, ...
  echo "${fields[2]}"
}

# The virtual screen and the simulator run outside the process group of job $1, out of reach of
# the terminal's Ctrl-C and hang-up.
check_out_of_reach() {
  local pid name found=0
  for pid in $(leftovers "$c"); do
    name=$(cat "/proc/$pid/comm" 2>/dev/null)
    [ "$name" = Xvfb ] || [ "$name" = qv7140-boardsim ] || continue
    found=$((found + 1))
    [ "$(group_of "$pid")" != "$1" ] || fail "$name runs in the job's process group"
  done
  [ "$found" = 2 ] || fail "found $found of the virtual screen and the simulator"
}

# After the job's end: nothing of it runs, its temp folder is empty, its screen's files in /tmp
# are gone, and the window saw no broken X connection.
check_nothing_left() {
  local pid left
  if [ -s "$c/records/pids" ]; then
    while read -r pid; do alive "$pid" && fail "a process of the build still runs: $(describe "$pid")"; done \
      <"$c/records/pids"
  fi
  for pid in $(leftovers "$c"); do fail "still running: $(describe "$pid")"; done
  left=$(ls -A "$c/tmp")
  [ -z "$left" ] || fail "left in the job's temp folder: $left"
  if [ -n "${display:-}" ]; then
    [ ! -e "/tmp/.X$display-lock" ] && [ ! -e "/tmp/.X11-unix/X$display" ] ||
      fail "the virtual screen's files for :$display are left in /tmp"
  fi
  ! grep -q "X11 connection broke" "$c"/*.err || fail "the window lost its X connection: $(cat "$c"/*.err)"
}

begin() {
  case_name=$1 case_ok=1 display=
  make_checkout
}

end_case() {
  [ "$case_ok" = 1 ] && echo "ok   [$case_name]"
  return 0
}

# --- A signal during the build or while the window runs ends the whole job. ------------------
# phase  signal  sent to          status
signal_cases=(
  "build   TERM    process   143"
  "build   INT     group     130"
  "build   HUP     group     129"
  "window  TERM    process   143"
  "window  INT     group     130"
  "window  HUP     group     129"
)
for entry in "${signal_cases[@]}"; do
  read -r phase signal target expected <<<"$entry"
  begin "$signal-$target-during-$phase"
  if [ "$phase" = build ]; then
    start_job job STAND_IN_BUILD=forever
    wait_for build_running || fail "the stand-in build did not start: $(cat "$c/job.err")"
  else
    start_job job
    wait_for window_up || fail "the window did not come up: $(cat "$c/job.err")"
    check_out_of_reach "$job"
  fi
  if [ "$target" = group ]; then
    # As a terminal does it; a Ctrl-C pressed twice.
    kill "-$signal" -- "-$job"
    [ "$signal" = INT ] && kill -INT -- "-$job" 2>/dev/null
  else
    kill "-$signal" "$job"
  fi
  if wait_job "$job"; then
    [ "$job_status" = "$expected" ] || fail "status $job_status, not $expected: $(cat "$c/job.err")"
  else
    fail "the job did not end after the $signal"
  fi
  check_nothing_left
  end_case
done

# --- A second job in the same checkout is refused before it builds or touches the log. -------
begin second-job-refused
start_job first
first=$job
if wait_for window_up; then
  cp "$c/checkout/build/boardsim.log" "$c/log-before"
  start_job second
  second=$job
  if wait_job "$second"; then
    [ "$job_status" = 1 ] || fail "the second job ended with status $job_status, not 1"
    grep -q "already runs in this checkout" "$c/second.err" || fail "the second job's message: $(cat "$c/second.err")"
    [ ! -s "$c/second.out" ] || fail "the second job printed: $(cat "$c/second.out")"
  else
    fail "the second job did not end"
  fi
  [ "$(wc -l <"$c/records/builds")" = 1 ] || fail "the second job ran the build"
  cmp -s -n "$(stat -c %s "$c/log-before")" "$c/log-before" "$c/checkout/build/boardsim.log" ||
    fail "the first job's simulator log was overwritten"
  alive "$(cat "$c/checkout/build/run-main.lock")" || fail "the lock file does not name the first job"
else
  fail "the first job's window did not come up: $(cat "$c/first.err")"
fi
kill -TERM "$first" 2>/dev/null
wait_job "$first" || fail "the first job did not end after a TERM"
check_nothing_left
end_case

# --- A job killed outright holds no lock once its window is gone. ----------------------------
# Its screen and simulator run on in sessions of their own; they must not keep the next job out.
begin killed-job-leaves-no-lock
start_job first
first=$job
if wait_for window_up; then
  kill -KILL "$first"
  wait_job "$first"
  for pid in $(leftovers "$c"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = QV71401 ] && end_all "$pid"
  done
  start_job second STAND_IN_BUILD=forever
  second=$job
  wait_for build_running || fail "the next job did not build: $(cat "$c/second.err")"
  kill -TERM "$second" 2>/dev/null
  wait_job "$second" || fail "the next job did not end after a TERM"
else
  fail "the first job's window did not come up: $(cat "$c/first.err")"
fi
mapfile -t left < <(leftovers "$c")
end_all "${left[@]}"
end_case

# --- A display that cannot be opened is named before the build. ------------------------------
begin display-cannot-be-opened
if command -v xdpyinfo >/dev/null; then
  number=987
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  start_job job DISPLAY=":$number"
  if wait_job "$job"; then
    [ "$job_status" = 1 ] || fail "status $job_status, not 1"
    [ "$(wc -l <"$c/job.err")" = 1 ] && grep -q "cannot open the X display DISPLAY=:$number:" "$c/job.err" ||
      fail "not one line that names the display: $(cat "$c/job.err")"
    [ ! -e "$c/records/builds" ] || fail "the job built before it tried the display"
  else
    fail "the job did not end"
  fi
  check_nothing_left
  end_case
else
  echo "skip [$case_name]: xdpyinfo (x11-utils) is not installed"
  skipped=1
fi

# --- A simulator that ends while the window runs is reported, and the job goes on. -----------
begin simulator-killed
start_job job
if wait_for window_up; then
  sim=
  for pid in $(leftovers "$c"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = qv7140-boardsim ] && sim=$pid
  done
  if [ -n "$sim" ]; then
    kill -KILL "$sim"
    reported() { grep -q "ended while the window runs" "$c/job.err"; }
    if wait_for reported; then
      grep -qF "killed by SIGKILL (status 137)" "$c/job.err" &&
        grep -qF "$c/checkout/build/boardsim.log" "$c/job.err" ||
        fail "the report lacks the status or the log: $(cat "$c/job.err")"
    else
      fail "no report of the simulator's end: $(cat "$c/job.err")"
    fi
    alive "$job" || fail "the job ended with the simulator"
  else
    fail "no simulator found"
  fi
else
  fail "the window did not come up: $(cat "$c/job.err")"
fi
kill -HUP -- "-$job"  # the terminal closed: the window and the job get the HUP together
if wait_job "$job"; then
  [ "$job_status" = 129 ] || fail "status $job_status after a HUP, not 129"
else
  fail "the job did not end after a HUP"
fi
check_nothing_left
end_case

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
[ "$skipped" = 0 ] || exit 77
echo "all cases passed"
