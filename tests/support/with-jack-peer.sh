#!/usr/bin/env bash
# Runs a command beside a JACK server of its own (dummy driver, no sound card needed) and one
# jack_midi_dump per monitor, then ends them by their pids, also when the command fails.
#
#   with-jack-peer.sh [-m MONITOR]... -- COMMAND [ARGS...]
#
# MONITOR is a JACK client name (default midi-monitor); its port MONITOR:input is listed before
# the command starts. The command sees JACK_DEFAULT_SERVER (the server's name),
# KIRAVO_JACK_PEER_DIR (where MONITOR.txt gets one line per event) and KIRAVO_MIDI_DUMP (the
# first monitor's file) and KIRAVO_JACK_SERVER_CONTROL (a script: `bash "$KIRAVO_JACK_SERVER_CONTROL"
# stop` ends the server, `... start` starts it again under the same name; the monitors do not
# come back). Without jackd it exits 77 (a skip for CTest), unless CI is set.
set -euo pipefail

usage() {
  echo "usage: $0 [-m MONITOR]... -- COMMAND [ARGS...]" >&2
  exit 2
}

monitors=()
while [[ $# -gt 0 ]]; do
  case $1 in
    -m) [[ $# -ge 2 ]] || usage; monitors+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) usage ;;
  esac
done
[[ $# -gt 0 ]] || usage
[[ ${#monitors[@]} -gt 0 ]] || monitors=(midi-monitor)

for tool in jackd jack_midi_dump jack_lsp jack_wait; do
  if ! command -v "$tool" >/dev/null; then
    if [[ -n ${CI:-} ]]; then
      echo "$tool is missing (Debian package jackd2)" >&2
      exit 1
    fi
    echo "$tool is missing: skipped" >&2
    exit 77
  fi
done

# One peer at a time on this machine. JACK names the socket of a client that is opening after the
# client alone, not its server, so clients of the same name (midi-monitor, Kiravo) opening on two
# servers at once break each other; JACK also keeps at most eight servers. Children do not inherit
# the lock (9>&-).
if command -v flock >/dev/null; then
  exec 9>"${TMPDIR:-/tmp}/kiravo-jack-peer.lock"
  if ! flock -w 900 9; then
    echo "another JACK peer held the lock for 15 minutes" >&2
    exit 1
  fi
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/kiravo-jack.XXXXXX")
pids=()

# Sends the signal to the processes by their pids and gives each `seconds` to end before it is
# killed.
stop() {
  local signal=$1 seconds=$2 pid tick
  shift 2
  for pid in "$@"; do kill "-$signal" "$pid" 2>/dev/null || true; done
  for pid in "$@"; do
    for ((tick = 0; tick < seconds * 10; tick++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

cleanup() {
  local status=$?
  trap - EXIT
  # Monitors first (SIGINT lets jack_midi_dump close its client), the server last. A server whose
  # client vanished, or that is killed, can keep its place in JACK's registry of at most eight
  # servers, and later servers then fail to start.
  if [[ ${#pids[@]} -gt 1 ]]; then stop INT 10 "${pids[@]:1}"; fi
  if [[ ${#pids[@]} -gt 0 ]]; then stop TERM 30 "${pids[0]}"; fi
  # A server the command started again through the control script.
  if [[ -s $dir/jackd.pid ]]; then stop TERM 30 "$(cat "$dir/jackd.pid")"; fi
  if [[ $status -ne 0 && $status -ne 77 ]]; then
    for log in "$dir"/*.log; do
      [[ -s $log ]] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; } >&2
    done
  fi
  rm -rf "$dir"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

fail() {
  echo "$*" >&2
  exit 1
}

export JACK_NO_START_SERVER=1
export KIRAVO_JACK_PEER_DIR=$dir
export KIRAVO_MIDI_DUMP=$dir/${monitors[0]}.txt

# A few fixed server names rather than a new one each run: JACK reclaims the registry place of a
# dead server only when a server of the same name starts, so fresh names would fill its eight
# places after a few killed runs. Under the lock the first name is normally free; a later one
# serves when a stray server still holds it.
server=
for candidate in kiravo-peer-1 kiravo-peer-2 kiravo-peer-3 kiravo-peer-4; do
  [[ $(jack_wait -c -s "$candidate" 2>/dev/null) == running ]] && continue
  # Sync mode: a monitor that is late makes the server wait instead of missing that period's events.
  jackd -n "$candidate" --no-realtime --sync -d dummy -r 48000 -p 256 >"$dir/jackd.log" 2>&1 9>&- &
  pid=$!
  for ((i = 0; i < 100; i++)); do
    if [[ $(jack_wait -c -s "$candidate" 2>/dev/null) == running ]] && kill -0 "$pid" 2>/dev/null; then
      server=$candidate
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -n $server ]]; then
    pids+=("$pid")
    break
  fi
  stop TERM 5 "$pid"
done
[[ -n $server ]] || fail "jackd did not start under any of its names (see jackd.log)"
export JACK_DEFAULT_SERVER=$server

# The server's stop and a new start under the same name, for tests of a server restart. The pid of
# a server started there goes to jackd.pid, which the cleanup ends.
cat >"$dir/server.sh" <<CONTROL
#!/usr/bin/env bash
set -euo pipefail
server=$server
first=${pids[0]}
pidfile=$dir/jackd.pid
CONTROL
cat >>"$dir/server.sh" <<'CONTROL'
running() { [[ $(jack_wait -c -s "$server" 2>/dev/null) == running ]]; }
case ${1:-} in
  stop)
    if [[ -s $pidfile ]]; then pid=$(cat "$pidfile"); else pid=$first; fi
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    : >"$pidfile"
    ! running ;;
  start)
    jackd -n "$server" --no-realtime --sync -d dummy -r 48000 -p 256 >>"${pidfile%.pid}.log" 2>&1 9>&- &
    echo $! >"$pidfile"
    for ((i = 0; i < 100; i++)); do running && exit 0; sleep 0.1; done
    exit 1 ;;
  *) echo "usage: $0 stop|start" >&2; exit 2 ;;
esac
CONTROL
export KIRAVO_JACK_SERVER_CONTROL=$dir/server.sh

for name in "${monitors[@]}"; do
  stdbuf -oL jack_midi_dump "$name" >"$dir/$name.txt" 2>"$dir/$name.log" 9>&- &
  pids+=($!)
done
for name in "${monitors[@]}"; do
  for ((i = 0; ; i++)); do
    jack_lsp -s "$server" 2>/dev/null | grep -qxF "$name:input" && break
    ((i < 100)) || fail "$name:input did not appear within 10 s"
    sleep 0.1
  done
done

"$@" 9>&-
