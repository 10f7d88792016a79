#!/usr/bin/env python3
"""Time from launch to the main window's first map, for Kiravo and for a minimal Qt Widgets program
(one window, one label), in interleaved rounds on one Xvfb of its own; prints each median and the
ratio. Standard library only; needs Xvfb, xev, xprop and stdbuf. Run it beside a JACK server
(tests/support/with-jack-peer.sh) to count Kiravo's JACK client in, as a studio machine runs it.

    first_map.py KIRAVO MINIMAL [--rounds N]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time


class MapWatch:
    """Xvfb and an xev on its root window: the time of every top-level window's MapNotify."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1280x1024x24', '-nolisten',
             'tcp'], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit('Xvfb did not start')
        os.environ['DISPLAY'] = ':' + number
        self.maps = []  # (seconds, window id)
        self.lock = threading.Lock()
        self.xev = subprocess.Popen(['stdbuf', '-oL', 'xev', '-root', '-event', 'substructure'],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.5)  # xev selects its events

    def _read(self):
        mapped = None
        for line in self.xev.stdout:
            if line.startswith('MapNotify event'):
                mapped = time.monotonic()
                continue
            if mapped is not None:
                found = re.search(r'window (0x[0-9a-f]+), override (YES|NO)', line)
                if found and found.group(2) == 'NO':
                    with self.lock:
                        self.maps.append((mapped, found.group(1)))
                mapped = None

    def first_map_of(self, pid, since, timeout=30.0):
        """Seconds from `since` to the first map of a window of the process, None on timeout."""
        deadline = time.monotonic() + timeout
        checked = set()
        while time.monotonic() < deadline:
            with self.lock:
                candidates = [m for m in self.maps if m[0] >= since and m[1] not in checked]
            for seconds, xid in candidates:
                checked.add(xid)
                text = subprocess.run(['xprop', '-id', xid, '_NET_WM_PID'], capture_output=True,
                                      text=True).stdout
                found = re.search(r'= (\d+)', text)
                if found and int(found.group(1)) == pid:
                    return seconds - since
            time.sleep(0.005)
        return None

    def close(self):
        for process in (self.xev, self.xvfb):
            process.terminate()
            process.wait()


def one_run(watch, argv, environment):
    since = time.monotonic()
    process = subprocess.Popen(argv, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        seconds = watch.first_map_of(process.pid, since)
    finally:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    if seconds is None:
        raise SystemExit(f'{argv[0]} mapped no window')
    return seconds * 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('kiravo')
    parser.add_argument('minimal')
    parser.add_argument('--rounds', type=int, default=15)
    arguments = parser.parse_args()
    if arguments.rounds < 10:
        raise SystemExit('at least 10 rounds')
    watch = MapWatch()
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, XDG_CONFIG_HOME=home, QT_QPA_PLATFORM='xcb')
        times = {'kiravo': [], 'minimal': []}
        try:
            one_run(watch, [arguments.minimal], environment)  # caches warm
            one_run(watch, [arguments.kiravo], environment)
            for _ in range(arguments.rounds):
                times['minimal'].append(one_run(watch, [arguments.minimal], environment))
                times['kiravo'].append(one_run(watch, [arguments.kiravo], environment))
        finally:
            watch.close()
    kiravo = statistics.median(times['kiravo'])
    minimal = statistics.median(times['minimal'])
    for name, values in times.items():
        print(f'{name:8} median {statistics.median(values):6.1f} ms  '
              f'(min {min(values):.1f}, max {max(values):.1f}, {len(values)} rounds)')
    print(f'ratio    {kiravo / minimal:.2f} (goal: at most 1.5)')


if __name__ == '__main__':
    sys.exit(main())
