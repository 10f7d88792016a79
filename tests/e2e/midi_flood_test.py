#!/usr/bin/env python3
"""The real program under a MIDI input flood: a seeded stream of random and malformed messages into
Kiravo:in, then the endings of every note and pedal on all channels. Checks what leaves Kiravo:out
(as the sender records it, and at the monitor when the monitor skipped nothing) that the output
goes quiet soon after the last message and that no note and no pedal is left down; checks that the
resident memory stays bounded and that SIGTERM ends the program at once with status 0.

Runs inside tests/support/with-jack-peer.sh, which provides the JACK server and the monitor.

  midi_flood_test.py PROGRAM FLOOD_SENDER CONTROLLER WORK_FOLDER [--seed N] [--count N] [--rate N]

The same seed sends the same bytes (the sender prints their checksum); pass the seed of a failed
run to see it again.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

# How long after the last input message the output may still run (the sender records until the
# output has been still for 2 s, or for at most a minute). The flood's own backlog is at
# most what the bounded input queue holds, which the player works off in well under a second.
QUIET_WITHIN_S = 3.0
# Growth of the resident memory from before the flood to its highest point during and after it.
# The input queue, the output ring and the note table are fixed in size; what may grow is the
# allocator's pool and Qt's caches (about 1 MB here). A backlog of 100,000 queued events would
# take more than the limit.
RSS_GROWTH_LIMIT_KIB = 10 * 1024
# Under AddressSanitizer freed memory waits in a quarantine before it is used again, so the resident
# memory follows what was allocated, not what is kept: the quarantine is made small for the test
# and its size is allowed for.
SANITIZER_QUARANTINE_MB = 16
SANITIZER_GROWTH_LIMIT_KIB = RSS_GROWTH_LIMIT_KIB + 4 * SANITIZER_QUARANTINE_MB * 1024
SIGTERM_WITHIN_S = 1.0

# A monitor line: the event's frame in its period, then its bytes and what they are.
LEADING_BYTES = re.compile(r"^\s*(?:\d+:\s*)?((?:[0-9a-f]{2}(?: |$))+)")


def say(text):
    print(f"flood: {text}", flush=True)


class Failure(Exception):
    pass


def rss_kib(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure(f"no VmRSS for pid {pid}")


def jack_lsp(*options):
    result = subprocess.run(["jack_lsp", *options], capture_output=True, text=True, check=False)
    return result.stdout.splitlines()


def connected(source, destination):
    lines = jack_lsp("-c", source)
    return any(line.strip() == destination for line in lines[1:])


def within(seconds, predicate, program=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        if program is not None and program.poll() is not None:
            raise Failure(f"kiravo ended with status {program.returncode}")
        time.sleep(0.1)
    return predicate()


def messages(dump, start):
    """The byte messages of the monitor's lines from byte offset `start` on."""
    with open(dump, encoding="utf-8", errors="replace") as lines:
        lines.seek(start)
        found = []
        for line in lines:
            match = LEADING_BYTES.match(line)
            if match:
                found.append([int(byte, 16) for byte in match.group(1).split()])
        return found


def monitor_skips():
    log = os.path.join(os.environ.get("KIRAVO_JACK_PEER_DIR", ""), "midi-monitor.log")
    if not os.path.exists(log):
        return 0
    with open(log, encoding="utf-8", errors="replace") as lines:
        return sum(1 for line in lines if "ringbuffer was full" in line)


def check_endings(where, output):
    """Every note-on answered by a note-off on its channel and note, every pedal up at the end."""
    sounding = {}  # (channel, note) -> note-ons not yet ended
    pedal = {}  # channel -> last value of control 64
    note_ons = note_offs = most = 0
    for message in output:
        if len(message) < 3:
            continue
        kind, channel = message[0] & 0xF0, message[0] & 0x0F
        key = (channel, message[1])
        if kind == 0x90 and message[2] > 0:
            note_ons += 1
            sounding[key] = sounding.get(key, 0) + 1
            most = max(most, sum(sounding.values()))
        elif kind == 0x80 or kind == 0x90:
            note_offs += 1
            if sounding.get(key, 0) > 0:
                sounding[key] -= 1
        elif kind == 0xB0 and message[1] == 64:
            pedal[channel] = message[2]
    stuck = sorted((key, count) for key, count in sounding.items() if count > 0)
    down = sorted(channel for channel, value in pedal.items() if value >= 64)
    say(f"{where}: {len(output)} messages, {note_ons} note-ons, {note_offs} note-offs, "
        f"at most {most} notes sounding at once, pedal on channels {sorted(pedal)}")
    if stuck:
        shown = ", ".join(f"channel {c} note {n} ({k}x)" for (c, n), k in stuck[:10])
        raise Failure(f"{len(stuck)} notes still sound after the endings: {shown}")
    if down:
        raise Failure(f"the pedal is still down on channels {down}")
    say(f"{where}: every note-on has its note-off, every pedal is up")


def uses_address_sanitizer(program):
    with open(program, "rb") as binary:
        return b"__asan_init" in binary.read()


def growth_limit_kib(program):
    return SANITIZER_GROWTH_LIMIT_KIB if uses_address_sanitizer(program) else RSS_GROWTH_LIMIT_KIB


def run(args, work):
    dump = os.environ.get("KIRAVO_MIDI_DUMP")
    if not dump:
        raise Failure("run me through tests/support/with-jack-peer.sh")

    env = dict(os.environ)
    env.pop("NSM_URL", None)
    for name in ("home", "config", "data", "cache", "runtime"):
        os.makedirs(os.path.join(work, name), mode=0o700)
    env.update(HOME=os.path.join(work, "home"), XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"), QT_QPA_PLATFORM="offscreen")
    if uses_address_sanitizer(args.program):
        options = env.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (options + ":" if options else "") + \
            f"quarantine_size_mb={SANITIZER_QUARANTINE_MB}:thread_local_quarantine_size_kb=256"
    log = open(os.path.join(work, "kiravo.log"), "wb")
    program = subprocess.Popen([args.program, "--midi-out", "midi-monitor"], env=env,
                               stdout=log, stderr=subprocess.STDOUT)
    try:
        return measure(args, program, dump)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        log.close()


def measure(args, program, dump):
    if not within(30, lambda: "Kiravo:in" in jack_lsp(), program):
        raise Failure("Kiravo:in did not appear within 30 s")
    if not within(10, lambda: connected("Kiravo:out", "midi-monitor:input"), program):
        raise Failure("Kiravo:out is not connected to the monitor within 10 s")

    # A passed-on note shows the way from Kiravo:in to the monitor before the flood.
    start = os.path.getsize(dump)
    probe = subprocess.run([args.controller, "Kiravo:in", "90 3c 40", "wait:100", "80 3c 00"],
                           capture_output=True, text=True, check=False)
    if probe.returncode != 0:
        raise Failure(f"the controller could not play into Kiravo:in: {probe.stderr.strip()}")
    probed = lambda: any(m[0] & 0xF0 == 0x80 and m[1] == 0x3C for m in messages(dump, start))
    if not within(5, probed, program):
        raise Failure(f"the probe note did not reach the monitor: {messages(dump, start)}")
    time.sleep(1.0)

    rss_before = rss_kib(program.pid)
    start = os.path.getsize(dump)
    say(f"seed {args.seed}, {args.count} events at {args.rate} a second; "
        f"VmRSS before {rss_before} KiB")
    recording = os.path.join(args.work, "kiravo-out.txt")
    sender = subprocess.Popen([args.sender, "Kiravo:in", str(args.seed), str(args.count),
                               str(args.rate), "Kiravo:out", recording],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    rss_high = rss_before
    deadline = time.monotonic() + args.count / args.rate + 120
    while sender.poll() is None:
        if program.poll() is not None:
            sender.kill()
            raise Failure(f"kiravo ended during the flood with status {program.returncode}")
        if time.monotonic() > deadline:
            sender.kill()
            raise Failure("the flood sender did not finish")
        rss_high = max(rss_high, rss_kib(program.pid))
        time.sleep(0.2)
    out, err = sender.communicate()
    for line in out.splitlines():
        if not line.startswith("last-sent "):
            say(line)
    if sender.returncode != 0:
        raise Failure(f"the flood sender failed ({sender.returncode}): {err.strip()}")
    last_sent = float(next(line.split()[1] for line in out.splitlines()
                           if line.startswith("last-sent ")))

    recorded = []  # (seconds, bytes) of each event that left Kiravo:out
    with open(recording, encoding="ascii") as lines:
        for line in lines:
            fields = line.split()
            recorded.append((float(fields[0]), [int(byte, 16) for byte in fields[1:]]))
    rss_after = rss_kib(program.pid)
    rss_high = max(rss_high, rss_after)
    quiet_after = max(0.0, recorded[-1][0] - last_sent) if recorded else 0.0
    say(f"quiet {quiet_after:.2f} s after the last input message")
    say(f"VmRSS after {rss_after} KiB, highest {rss_high} KiB: "
        f"growth {rss_high - rss_before} KiB (limit {growth_limit_kib(args.program)} KiB)")

    failures = []
    if quiet_after > QUIET_WITHIN_S:
        failures.append(f"the output ran {quiet_after:.2f} s past the last input message "
                        f"(limit {QUIET_WITHIN_S} s)")
    try:
        check_endings("recorded", [message for _, message in recorded])
    except Failure as failure:
        failures.append(str(failure))
    # jack_midi_dump passes events to its printer through a ring of its own and skips what does
    # not fit, as in the burst of endings; its lines are checked only when it skipped none.
    at_monitor = messages(dump, start)
    skipped = monitor_skips()
    say(f"the monitor printed {len(at_monitor)} events and skipped {skipped}")
    if skipped == 0:
        try:
            check_endings("at the monitor", at_monitor)
        except Failure as failure:
            failures.append(f"at the monitor: {failure}")
    if rss_high - rss_before > growth_limit_kib(args.program):
        failures.append(f"the resident memory grew by {rss_high - rss_before} KiB")

    began = time.monotonic()
    program.send_signal(signal.SIGTERM)
    try:
        status = program.wait(timeout=SIGTERM_WITHIN_S)
        say(f"SIGTERM answered in {time.monotonic() - began:.3f} s with status {status}")
        if status != 0:
            failures.append(f"kiravo ended with status {status} on SIGTERM, expected 0")
    except subprocess.TimeoutExpired:
        failures.append(f"kiravo still runs {SIGTERM_WITHIN_S} s after SIGTERM")
    if failures:
        raise Failure("; ".join(failures))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("sender")
    parser.add_argument("controller")
    parser.add_argument("work")
    parser.add_argument("--seed", type=int, default=19)
    parser.add_argument("--count", type=int, default=100_000)
    parser.add_argument("--rate", type=int, default=10_000)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    try:
        run(args, args.work)
    except Failure as failure:
        say(f"FAILED: {failure}")
        log = os.path.join(args.work, "kiravo.log")
        if os.path.exists(log):
            with open(log, encoding="utf-8", errors="replace") as lines:
                tail = lines.readlines()[-20:]
            sys.stderr.write("--- kiravo.log\n" + "".join(tail))
        return 1
    say("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
