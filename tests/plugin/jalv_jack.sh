#!/usr/bin/env bash
# The LV2 bundle in a real host: jalv runs it as a JACK client; the seven trigger notes from the
# JACK sender come out of jalv's MIDI output as the board's chords at the monitor, on the start-up
# board and with `-c key=7` on G's board. Run through tests/support/with-jack-peer.sh.
#
#   jalv_jack.sh LV2_DIR JACK_MIDI_SEND BOARD_CHORDS
set -euo pipefail
lv2_dir=$1 send=$2 board_chords=$3
dump=${KIRAVO_MIDI_DUMP:?run me through tests/support/with-jack-peer.sh}
work=${KIRAVO_JACK_PEER_DIR:?}
if ! command -v jalv >/dev/null; then
  [[ -n ${CI:-} ]] && { echo "jalv is missing (Debian package jalv)" >&2; exit 1; }
  echo "jalv is missing: skipped" >&2
  exit 77
fi
export LV2_PATH=$lv2_dir
client=kiravo-akkorde

jalv_pid=
cleanup() {
  # jalv's console ends at the end of its input; the kill is for a jalv that hangs.
  exec 3>&-
  if [[ -n $jalv_pid ]]; then
    for ((i = 0; i < 50; i++)); do kill -0 "$jalv_pid" 2>/dev/null || break; sleep 0.1; done
    kill -TERM "$jalv_pid" 2>/dev/null || true
    wait "$jalv_pid" 2>/dev/null || true
  fi
  jalv_pid=
}
trap cleanup EXIT

fail() {
  echo "$*" >&2
  [[ -f $work/jalv.out ]] && tail -n 20 "$work/jalv.out" >&2
  exit 1
}

# The dump's note messages from line `from` on: note-ons with their velocity, note-offs without.
notes_from() {
  tail -n "+$(($1 + 1))" "$dump" | sed -nE 's/^ *[0-9]+: ([0-9a-f]{2}) ([0-9a-f]{2}) ([0-9a-f]{2}) .*/\1 \2 \3/p' |
    awk '{ kind = substr($1, 1, 1) } kind == "9" && $3 != "00" { print; next }
         kind == "8" || kind == "9" { print "8" substr($1, 2) " " $2 }'
}

# play KEY [JALV OPTIONS...]: one jalv, the seven triggers, the board of KEY at the monitor.
play() {
  local key=$1
  shift
  rm -f "$work/jalv.in"
  mkfifo "$work/jalv.in"
  # A sanitized plugin needs the sanitizers' runtime loaded before jalv's own libraries.
  env LD_PRELOAD="${KIRAVO_JALV_PRELOAD:-}" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    jalv -n "$client" -x "$@" urn:org.example.kiravo:akkorde <"$work/jalv.in" >"$work/jalv.out" 2>&1 &
  jalv_pid=$!
  exec 3>"$work/jalv.in"
  for ((i = 0; ; i++)); do
    jack_lsp -s "$JACK_DEFAULT_SERVER" 2>/dev/null | grep -qxF "$client:lv2_events_out" && break
    ((i < 100)) || fail "jalv's MIDI output did not appear within 10 s"
    kill -0 "$jalv_pid" 2>/dev/null || fail "jalv ended"
    sleep 0.1
  done
  jack_connect -s "$JACK_DEFAULT_SERVER" "$client:lv2_events_out" midi-monitor:input
  local lines messages=() expected
  lines=$(wc -l <"$dump")
  for note in 24 25 26 27 28 29 2a; do messages+=("90 $note 64" wait:60 "80 $note 00" wait:60); done
  "$send" "$client:lv2_events_in" "${messages[@]}" || fail "the sender could not play into jalv"
  expected=$("$board_chords" "$key")
  local count
  count=$(wc -l <<<"$expected")
  for ((i = 0; i < 100; i++)); do
    [[ $(notes_from "$lines" | wc -l) -ge $count ]] && break
    sleep 0.1
  done
  [[ $(notes_from "$lines") == "$expected" ]] ||
    fail "key $key: the monitor got [$(notes_from "$lines" | paste -sd ',')], the board plays [$(paste -sd ',' <<<"$expected")]"
  cleanup
}

play 0
play 7 -c key=7
echo "jalv played the start-up board and G's board"
