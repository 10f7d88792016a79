#!/usr/bin/env python3
"""Measures Kiravo beside VMPK on one JACK server and one Xvfb and prints the ratios (standard library
only): start to the main window, resident memory without JACK's shared segments, private anonymous
memory, idle CPU and context switches with the synth open, and what shows first without any audio
output.

Run it through compare_with_vmpk.sh, which builds Kiravo and starts it inside
tests/support/with-jack-peer.sh; this file expects that server in JACK_DEFAULT_SERVER.
"""
import argparse
import ctypes
import ctypes.util
import os
import queue
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, field

FLUIDR3 = '/usr/share/sounds/sf2/FluidR3_GM.sf2'
TIMGM6MB = '/usr/share/sounds/sf2/TimGM6mb.sf2'
SOUNDFONT_SUFFIXES = ('.sf2', '.sf3', '.dls')
# A JACK server name nobody runs: the clients of the runs without audio find no server.
SILENT_JACK_SERVER = 'kiravo-bench-no-server'
# A dialog that keeps the main window back is answered after this long, as a user would.
DIALOG_GRACE_S = 3.0
MAIN_WINDOW_TIMEOUT_S = 60.0
STOP_GRACE_S = 5.0


def log(text):
    print(text, file=sys.stderr, flush=True)


@dataclass
class Setup:
    """One way both programs are started: a soundfont (None: each program's own choice) and audio."""
    label: str
    soundfont: str | None
    audio: bool = True


@dataclass
class Window:
    """A top-level window that was mapped, with the properties read right after."""
    seconds: float
    xid: str
    pid: int | None = None
    kind: str = ''
    title: str = ''


@dataclass
class Run:
    program: str
    start_ms: float | None = None
    steps: list = field(default_factory=list)     # (what, title, ms, counted from the answer)
    rss_kib: int | None = None
    pss_anon_kib: int | None = None
    cpu_percent: float | None = None
    switches_per_s: float | None = None
    terminal_lines: int | None = None
    soundfonts: dict = field(default_factory=dict)  # path -> polls it was seen open
    jack_ports: dict = field(default_factory=dict)  # client -> {port type: count}
    jack_clients: list = field(default_factory=list)
    failure: str | None = None
    signalled: bool = False  # it did not end when its main window was closed


class Display:
    """Our own Xvfb and a watcher that notes the time every top-level window is mapped."""

    def __init__(self, folder):
        self.windows = []
        self._lock = threading.Lock()
        self._pending = queue.Queue()
        self._listening = threading.Event()
        self.xvfb = self.xev = None
        try:
            self._start(folder)
        except BaseException:
            self.close()
            raise

    def _start(self, folder):
        read_end, write_end = os.pipe()
        with open(os.path.join(folder, 'xvfb.log'), 'w') as xvfb_log:
            self.xvfb = subprocess.Popen(
                ['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1280x1024x24', '-nolisten',
                 'tcp'], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=xvfb_log)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit('Xvfb did not start: ' + read_text(os.path.join(folder, 'xvfb.log'))[-300:])
        self.name = ':' + number
        # xprop, xdotool and the window closer all talk to this display.
        os.environ['DISPLAY'] = self.name
        # Without a window manager every top-level window is a child of the root window.
        self.xev = subprocess.Popen(['stdbuf', '-oL', 'xev', '-root', '-event', 'substructure'],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read_events, daemon=True).start()
        threading.Thread(target=self._read_properties, daemon=True).start()
        # xev listens once a window we map ourselves shows up in its output; a window mapped
        # before it listened goes unseen, so map one again until one is seen.
        for _ in range(20):
            marker = subprocess.Popen(['xmessage', 'ready'],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            listening = self._listening.wait(0.5)
            stop_process(marker)
            if listening:
                break
        else:
            raise SystemExit('xev saw no window being mapped on our Xvfb')

    def _read_events(self):
        mapping = None
        for line in self.xev.stdout:
            if line.startswith('MapNotify event'):
                mapping = time.monotonic()
                continue
            if mapping is not None:
                found = re.search(r'window (0x[0-9a-f]+), override (YES|NO)', line)
                if found and found.group(2) == 'NO':
                    self._pending.put(Window(mapping, found.group(1)))
                    self._listening.set()
                mapping = None

    def _read_properties(self):
        while True:
            window = self._pending.get()
            text = x_tool(['xprop', '-id', window.xid, '_NET_WM_PID',
                           '_NET_WM_WINDOW_TYPE', '_NET_WM_NAME', 'WM_NAME'])
            pid = re.search(r'^_NET_WM_PID\(CARDINAL\) = (\d+)', text, re.M)
            kind = re.search(r'^_NET_WM_WINDOW_TYPE\(ATOM\) = _NET_WM_WINDOW_TYPE_(\w+)', text, re.M)
            title = re.search(r'^(?:_NET_WM_NAME|WM_NAME)\([A-Z0-9_]+\) = "(.*)"$', text, re.M)
            window.pid = int(pid.group(1)) if pid else None
            window.kind = kind.group(1).lower() if kind else 'normal'
            window.title = title.group(1) if title else ''
            with self._lock:
                self.windows.append(window)

    def windows_of(self, pid, since):
        with self._lock:
            return sorted((w for w in self.windows if w.pid == pid and w.seconds >= since),
                          key=lambda w: w.seconds)

    def close(self):
        for process in (self.xev, self.xvfb):
            if process:
                stop_process(process)


def x_tool(argv):
    try:
        return subprocess.run(argv, capture_output=True, text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:
        return ''


class _ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong),
                ('message_type', ctypes.c_ulong), ('format', ctypes.c_int),
                ('data', ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [('xclient', _ClientMessage), ('pad', ctypes.c_long * 24)]


def close_window(xid):
    """Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW)."""
    try:
        x11 = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
    except OSError:
        return False
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        return False
    event = _Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(xid, 16)
    event.xclient.message_type = x11.XInternAtom(display, b'WM_PROTOCOLS', 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
    sent = x11.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    return bool(sent)


def stop_process(process, grace=STOP_GRACE_S):
    """Ends a process we started by its pid: SIGTERM, then SIGKILL after the grace period."""
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def jack_ports(server):
    """{port: type} of every port on the server."""
    text = x_tool(['jack_lsp', '-s', server, '-t'])
    ports, name = {}, None
    for line in text.splitlines():
        if line.startswith(('\t', ' ')):
            if name:
                ports[name] = 'midi' if 'midi' in line else 'audio' if 'audio' in line else line.strip()
        else:
            name = line.strip()
    return ports


def jack_clients(pid, server):
    """The JACK clients whose semaphores the process maps: its own clients and those it runs
    beside in the graph (the clients that were there before it started are told apart by the
    caller), ports or not."""
    pattern = re.compile(r'/dev/shm/jack_sem\.\d+_' + re.escape(server) + r'_(.+)$')
    names = set()
    for line in read_text(f'/proc/{pid}/maps').splitlines():
        found = pattern.search(line)
        if found:
            names.add(found.group(1))
    return names


def jack_server_running(server):
    return x_tool(['jack_wait', '-c', '-s', server]).strip() == 'running'


def tasks(pid):
    try:
        return os.listdir(f'/proc/{pid}/task')
    except OSError:
        return []


def read_text(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ''


def cpu_ns(pid):
    """{thread: nanoseconds on a CPU}."""
    times = {}
    for tid in tasks(pid):
        fields = read_text(f'/proc/{pid}/task/{tid}/schedstat').split()
        if fields:
            times[tid] = int(fields[0])
    return times


def context_switches(pid):
    """{thread: voluntary and involuntary context switches}."""
    counts = {}
    for tid in tasks(pid):
        found = re.findall(r'^(?:non)?voluntary_ctxt_switches:\s+(\d+)',
                           read_text(f'/proc/{pid}/task/{tid}/status'), re.M)
        if found:
            counts[tid] = sum(int(n) for n in found)
    return counts


def growth(before, after):
    """What the threads added between two readings; a thread started in between counts whole."""
    return sum(value - before.get(tid, 0) for tid, value in after.items())


def memory_kib(pid):
    """(resident without JACK's shared segments, Pss_Anon) in KiB."""
    rss = jack = 0
    name = ''
    for line in read_text(f'/proc/{pid}/smaps').splitlines():
        head = line.split(None, 5)
        if len(head) >= 5 and '-' in head[0] and not head[0].endswith(':'):
            name = head[5].strip() if len(head) > 5 else ''
        elif head and head[0] == 'Rss:':
            rss += int(head[1])
            if name.startswith('/dev/shm/jack'):
                jack += int(head[1])
    rollup = read_text(f'/proc/{pid}/smaps_rollup')
    pss_anon = re.search(r'^Pss_Anon:\s+(\d+)', rollup, re.M)
    return rss - jack, int(pss_anon.group(1)) if pss_anon else None


class FdWatch:
    """Notes the soundfont files a process holds open, polling its descriptors every 2 ms."""

    def __init__(self, pid):
        self.seen = {}
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._poll, args=(pid,), daemon=True)
        self._thread.start()

    def _poll(self, pid):
        folder = f'/proc/{pid}/fd'
        while not self._stop.wait(0.002):
            try:
                names = os.listdir(folder)
            except OSError:
                return
            for fd in names:
                try:
                    target = os.readlink(os.path.join(folder, fd))
                except OSError:
                    continue
                if target.lower().endswith(SOUNDFONT_SUFFIXES):
                    self.seen[target] = self.seen.get(target, 0) + 1

    def finish(self):
        self._stop.set()
        self._thread.join()
        return self.seen


@dataclass
class Program:
    name: str
    argv: list

    def prepare(self, config_home, setup):
        """Writes the program's settings for the setup into a fresh config home; returns extra env."""
        return {}


class KiravoProgram(Program):
    def prepare(self, config_home, setup):
        return {'KIRAVO_SOUNDFONT': setup.soundfont} if setup.soundfont else {}


class VmpkProgram(Program):
    def prepare(self, config_home, setup):
        # VMPK's own defaults but the FluidSynth output on JACK, the audio system both share here.
        lines = ['[Connections]', 'OutputDriver=FluidSynth', '', '[FluidSynth]', 'AudioDriver=jack']
        if setup.soundfont:
            lines.append(f'InstrumentsDefinition={setup.soundfont}')
        folder = os.path.join(config_home, 'vmpk.sourceforge.net')
        os.makedirs(folder)
        with open(os.path.join(folder, 'VMPK.conf'), 'w') as f:
            f.write('\n'.join(lines) + '\n')
        return {}


class Bench:
    def __init__(self, options, scratch, display):
        self.options = options
        self.scratch = scratch
        self.display = display
        self.server = os.environ['JACK_DEFAULT_SERVER']
        self.cache = os.path.join(scratch, 'cache')
        self.no_alsa = os.path.join(scratch, 'alsa-without-devices.conf')
        open(self.no_alsa, 'w').close()
        self.count = 0

    def environment(self, home, setup, extra):
        """Only what we choose: our display, our JACK server, no user settings, no session bus,
        no PulseAudio or PipeWire; without audio also no JACK server and no ALSA device."""
        folders = {name: os.path.join(home, name) for name in ('config', 'data', 'state', 'runtime')}
        for path in folders.values():
            os.makedirs(path, mode=0o700, exist_ok=True)
        env = {
            'PATH': os.environ.get('PATH', '/usr/bin:/bin'),
            'LANG': 'C.UTF-8',
            'HOME': home,
            'XDG_CONFIG_HOME': folders['config'],
            'XDG_DATA_HOME': folders['data'],
            'XDG_STATE_HOME': folders['state'],
            'XDG_RUNTIME_DIR': folders['runtime'],
            'XDG_CACHE_HOME': self.cache,
            'DISPLAY': self.display.name,
            'QT_QPA_PLATFORM': 'xcb',
            'DBUS_SESSION_BUS_ADDRESS': 'unix:path=' + os.path.join(home, 'no-bus'),
            'PULSE_SERVER': 'unix:' + os.path.join(home, 'no-pulse'),
            'JACK_NO_START_SERVER': '1',
            'JACK_DEFAULT_SERVER': self.server if setup.audio else SILENT_JACK_SERVER,
        }
        if not setup.audio:
            env['ALSA_CONFIG_PATH'] = self.no_alsa
        env.update(extra)
        return env

    def run(self, program, setup, probe=False):
        """One start of the program. A probe run notes the soundfonts and JACK clients it opens
        and measures nothing else."""
        if self.display.xvfb.poll() is not None:
            raise SystemExit('our Xvfb ended')
        self.count += 1
        home = os.path.join(self.scratch, f'run-{self.count}')
        config_home = os.path.join(home, 'config')
        os.makedirs(config_home)
        env = self.environment(home, setup, program.prepare(config_home, setup))
        result = Run(program.name)
        before = jack_ports(self.server)
        log_path = os.path.join(home, 'terminal.log')
        with open(log_path, 'w') as terminal:
            start = time.monotonic()
            process = subprocess.Popen(program.argv, env=env, cwd=home, stdin=subprocess.DEVNULL,
                                       stdout=terminal, stderr=subprocess.STDOUT)
        watch = FdWatch(process.pid) if probe else None
        try:
            answered = self.await_main_window(process, start, result)
            if result.failure is None and setup.audio:
                if probe:
                    time.sleep(self.options.settle)
                else:
                    self.measure_idle(process, result)
                for name, kind in jack_ports(self.server).items():
                    if name not in before:
                        counts = result.jack_ports.setdefault(name.split(':', 1)[0], {})
                        counts[kind] = counts.get(kind, 0) + 1
                present = {name.split(':', 1)[0] for name in before} | {'freewheel'}
                result.jack_clients = sorted(jack_clients(process.pid, self.server) - present)
            elif result.failure is None:
                time.sleep(self.options.after)
            # Also what showed after the main window, such as an error box over it.
            self.note_steps(process, start, answered, result)
            result.terminal_lines = len(read_text(log_path).splitlines())
        finally:
            if watch:
                result.soundfonts = watch.finish()
            self.end(process, start, result)
        self.await_jack_clients_gone(result.jack_ports)
        shutil.rmtree(home, ignore_errors=True)
        return result

    def end(self, process, start, result):
        """Closes the main window as a user does, so that the program leaves JACK in order; a
        signal ends it when that does not."""
        main = [w for w in self.display.windows_of(process.pid, start) if w.kind == 'normal']
        if main and process.poll() is None and close_window(main[0].xid):
            try:
                process.wait(STOP_GRACE_S)
                return
            except subprocess.TimeoutExpired:
                pass
        if process.poll() is None:
            result.signalled = True
        stop_process(process)

    def await_main_window(self, process, start, result):
        """Waits for the main window and notes when it came; a dialog that keeps it back is
        answered with Return. Returns when the dialog was answered, or None."""
        answered = None
        deadline = start + MAIN_WINDOW_TIMEOUT_S
        while time.monotonic() < deadline:
            windows = self.display.windows_of(process.pid, start)
            main = [w for w in windows if w.kind == 'normal']
            if main:
                if answered is None:
                    result.start_ms = (main[0].seconds - start) * 1000
                return answered
            if process.poll() is not None:
                result.failure = f'ended with status {process.returncode} before its main window'
                return answered
            dialogs = [w for w in windows if w.kind != 'normal']
            if dialogs and answered is None and time.monotonic() - dialogs[0].seconds > DIALOG_GRACE_S:
                # Noted before the key goes out: the main window may come before xdotool returns.
                answered = time.monotonic()
                x_tool(['xdotool', 'windowfocus', '--sync', str(int(dialogs[0].xid, 16))])
                x_tool(['xdotool', 'key', 'Return'])
            time.sleep(0.01)
        result.failure = f'no main window within {MAIN_WINDOW_TIMEOUT_S:.0f} s'
        return answered

    def note_steps(self, process, start, answered, result):
        """The windows in the order they showed: (what, title, ms, whether counted from the answer)."""
        result.steps = []
        for w in self.display.windows_of(process.pid, start):
            what = 'main window' if w.kind == 'normal' else w.kind
            after_answer = answered is not None and w.seconds >= answered
            ms = (w.seconds - (answered if after_answer else start)) * 1000
            result.steps.append((what, w.title, ms, after_answer))

    def measure_idle(self, process, result):
        time.sleep(self.options.settle)
        cpu0, switches0, t0 = cpu_ns(process.pid), context_switches(process.pid), time.monotonic()
        time.sleep(self.options.idle)
        cpu1, switches1, t1 = cpu_ns(process.pid), context_switches(process.pid), time.monotonic()
        if process.poll() is not None:
            result.failure = f'ended with status {process.returncode} while idle'
            return
        seconds = t1 - t0
        result.cpu_percent = growth(cpu0, cpu1) / 1e9 / seconds * 100
        result.switches_per_s = growth(switches0, switches1) / seconds
        result.rss_kib, result.pss_anon_kib = memory_kib(process.pid)

    def await_jack_clients_gone(self, clients):
        for _ in range(50):
            ports = jack_ports(self.server)
            if not any(name.split(':', 1)[0] in clients for name in ports):
                return
            time.sleep(0.1)
        log(f'warning: JACK clients {", ".join(clients)} still listed after the program ended')


# --- The report.

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def spread(values, digits):
    values = [v for v in values if v is not None]
    if len(values) < 2:
        return ''
    return f'{min(values):.{digits}f}-{max(values):.{digits}f}'


def figure(value, digits):
    return '-' if value is None else f'{value:.{digits}f}'


def ratio(kiravo, vmpk):
    if kiravo is None or vmpk is None or vmpk == 0:
        return None
    return kiravo / vmpk


def soundfont_used(runs):
    """The soundfont the probe run held open longest, or what it says when none was seen."""
    seen = {}
    for run in runs:
        for path, polls in run.soundfonts.items():
            seen[path] = seen.get(path, 0) + polls
    if not seen:
        return 'none opened'
    return max(seen, key=seen.get)


def jack_summary(runs):
    """'Client (2 audio), Other (no port)' for the first run that opened JACK clients."""
    for run in runs:
        if run.jack_clients or run.jack_ports:
            parts = []
            for client in sorted(set(run.jack_clients) | set(run.jack_ports)):
                kinds = run.jack_ports.get(client, {})
                ports = ', '.join(f'{n} {kind}' for kind, n in sorted(kinds.items())) or 'no port'
                parts.append(f'{client} ({ports})')
            return ', '.join(parts)
    return 'none'


# Format: (row label, Run attribute, scale from the stored unit, digits, goal for the ratio or None
# on setups with the default soundfont, goal with the same soundfont).
ROWS = (
    ('start to main window (ms)', 'start_ms', 1, 0, None, 0.5),
    ('resident memory without JACK (MiB)', 'rss_kib', 1 / 1024, 1, None, 0.5),
    ('private anonymous memory, Pss_Anon (MiB)', 'pss_anon_kib', 1 / 1024, 1, None, 0.5),
    ('idle CPU with the synth open (%)', 'cpu_percent', 1, 2, 1.0, 1.0),
    ('idle context switches (per s)', 'switches_per_s', 1, 0, 1.0, 1.0),
    ('lines on the terminal', 'terminal_lines', 1, 0, None, None),
)


def print_setup(setup, runs, probes, out):
    by_program = {name: [r for r in runs if r.program == name] for name in ('Kiravo', 'VMPK')}
    print(f'\n{setup.label}', file=out)
    for name in ('Kiravo', 'VMPK'):
        mine = [p for p in probes if p.program == name]
        print(f'  {name}: soundfont {soundfont_used(mine)}; JACK clients {jack_summary(mine)}',
              file=out)
    header = f'  {"":42} {"Kiravo":>7} {"":15} {"VMPK":>7} {"":15} {"ratio":>6}  goal'
    print(header, file=out)
    for label, attribute, scale, digits, goal_default, goal_same in ROWS:
        values = {name: [getattr(r, attribute) for r in rs] for name, rs in by_program.items()}
        scaled = {name: [v * scale if v is not None else None for v in vs]
                  for name, vs in values.items()}
        medians = {name: median(vs) for name, vs in scaled.items()}
        cells = []
        for name in ('Kiravo', 'VMPK'):
            text = figure(medians[name], digits)
            span = spread(scaled[name], digits)
            cells.append(f'{text:>7} {"(" + span + ")" if span else "":15}')
        r = ratio(medians['Kiravo'], medians['VMPK'])
        goal = goal_same if setup.soundfont else goal_default
        verdict = ''
        if goal is not None and r is not None:
            verdict = f'<= {goal:.1f} {"met" if r <= goal else "not met"}'
        print(f'  {label:42} {cells[0]} {cells[1]} {figure(r, 2):>6}  {verdict}', file=out)
    dialogs = {}
    for run in runs:
        for what, title, _, _ in run.steps:
            if what != 'main window':
                key = (run.program, what, title)
                dialogs[key] = dialogs.get(key, 0) + 1
    for program, rs in by_program.items():
        signalled = sum(r.signalled for r in rs)
        if signalled:
            print(f'  note: {program} did not end on closing its main window in {signalled} of '
                  f'{len(rs)} runs and was ended by a signal', file=out)
    for (program, what, title), count in dialogs.items():
        total = len(by_program[program])
        print(f'  note: {program} showed a {what} window "{title}" in {count} of {total} runs', file=out)


def describe_steps(steps):
    parts = []
    for what, title, ms, answered in steps:
        name = f'{what} "{title}"' if what != 'main window' else what
        when = f'{ms:.0f} ms after the dialog was answered' if answered else f'at {ms:.0f} ms'
        parts.append(f'{name} {when}')
    return ', then '.join(parts) if parts else 'nothing'


def print_silent(setup, runs, probes, out):
    print(f'\n{setup.label}', file=out)
    firsts, shown, soundfonts = {}, {}, {}
    for name in ('Kiravo', 'VMPK'):
        mine = [r for r in runs if r.program == name and r.failure is None]
        soundfont = soundfonts[name] = soundfont_used([p for p in probes if p.program == name])
        if not mine:
            print(f'  {name}: no run reached its main window', file=out)
            continue
        # The order of what showed, and the median time of each step over the runs that agree.
        shapes = {}
        for run in mine:
            shapes.setdefault(tuple((w, t, a) for w, t, _, a in run.steps), []).append(run)
        shape, agreeing = max(shapes.items(), key=lambda item: len(item[1]))
        steps = [(w, t, median([r.steps[i][2] for r in agreeing]), a)
                 for i, (w, t, a) in enumerate(shape)]
        firsts[name] = steps[0][2] if steps else None
        shown[name] = steps
        print(f'  {name}: {describe_steps(steps)} (soundfont {soundfont})', file=out)
        if len(shapes) > 1:
            print(f'  {name}: {len(mine) - len(agreeing)} of {len(mine)} runs showed another order',
                  file=out)
    main = {name: median([r.start_ms for r in runs if r.program == name]) for name in firsts}
    print(f'  first thing on screen, ratio {figure(ratio(firsts.get("Kiravo"), firsts.get("VMPK")), 2)};'
          f' main window without answering a dialog, ratio '
          f'{figure(ratio(main.get("Kiravo"), main.get("VMPK")), 2)}', file=out)
    steps = shown.get('Kiravo', [])
    met = (bool(steps) and steps[0][0] == 'main window' and not steps[0][3]
           and any(what != 'main window' for what, *_ in steps[1:])
           and soundfonts.get('Kiravo') == 'none opened')
    print('  goal for Kiravo: the main window first, the error box over it, no soundfont opened: '
          f'{"met" if met else "not met"}', file=out)


def describe_program(path):
    """The program's path and, inside a git checkout, the commit it was built from."""
    path = os.path.abspath(path)
    commit = x_tool(['git', '-C', os.path.dirname(path), 'describe', '--always', '--dirty'])
    return f'{path} ({commit.strip()})' if commit.strip() else path


def package_version(name):
    return x_tool(['dpkg-query', '-W', '-f', '${Version}', name]).strip() or 'unknown'


def machine():
    model = re.search(r'^model name\s*:\s*(.*)$', read_text('/proc/cpuinfo'), re.M)
    return f'{model.group(1) if model else "unknown CPU"}, {os.cpu_count()} CPUs, Linux {os.uname().release}'


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--kiravo', required=True, help='the Kiravo program to measure')
    parser.add_argument('--rounds', type=int, default=5, help='measured rounds (default 5)')
    parser.add_argument('--settle', type=float, default=3.0,
                        help='seconds from the main window to the idle reading (default 3)')
    parser.add_argument('--idle', type=float, default=5.0,
                        help='seconds of the idle reading (default 5)')
    parser.add_argument('--after', type=float, default=2.0,
                        help='seconds to watch for windows after the main window without audio '
                             '(default 2)')
    options = parser.parse_args()
    vmpk = shutil.which('vmpk')
    if not vmpk:
        print('VMPK is not installed (Debian package vmpk); this script installs nothing.',
              file=sys.stderr)
        return 77
    if options.rounds < 1 or options.settle < 0 or options.idle <= 0 or options.after < 0:
        parser.error('--rounds must be at least 1, --idle above 0, --settle and --after not negative')
    if 'JACK_DEFAULT_SERVER' not in os.environ or not jack_server_running(os.environ['JACK_DEFAULT_SERVER']):
        print('no JACK server: run me through tests/support/with-jack-peer.sh', file=sys.stderr)
        return 1
    if jack_server_running(SILENT_JACK_SERVER):
        print(f'a JACK server named {SILENT_JACK_SERVER} runs; the runs without audio need it gone',
              file=sys.stderr)
        return 1

    setups = [Setup('each with its default soundfont', None)]
    for label, path, package in (('FluidR3', FLUIDR3, 'fluid-soundfont-gm'),
                                 ('TimGM6mb', TIMGM6MB, 'timgm6mb-soundfont')):
        if os.path.isfile(path):
            setups.append(Setup(f'both with {label} ({path})', path))
        else:
            log(f'{path} is missing (Debian package {package}): its rows are left out')
    setups.append(Setup('without any audio output (no JACK server, ALSA without devices, '
                        'no PulseAudio)', None, audio=False))
    programs = [KiravoProgram('Kiravo', [os.path.abspath(options.kiravo)]),
                VmpkProgram('VMPK', [vmpk])]

    scratch = tempfile.mkdtemp(prefix='kiravo-vmpk.')
    display = None
    runs, probes = [], []
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        display = Display(scratch)
        bench = Bench(options, scratch, display)
        # One run of each first: it warms the page cache and names the soundfont each one opens.
        for setup in setups:
            for program in programs:
                log(f'probe: {setup.label}: {program.name}')
                probes.append((setup, bench.run(program, setup, probe=True)))
        for round_number in range(options.rounds):
            order = programs if round_number % 2 == 0 else programs[::-1]
            for setup in setups:
                for program in order:
                    log(f'round {round_number + 1}/{options.rounds}: {setup.label}: {program.name}')
                    run = bench.run(program, setup)
                    if run.failure:
                        log(f'  {program.name}: {run.failure}')
                    runs.append((setup, run))
    finally:
        if display:
            display.close()
        shutil.rmtree(scratch, ignore_errors=True)

    out = sys.stdout
    print('Kiravo against VMPK, medians of '
          f'{options.rounds} alternating rounds (min-max in brackets); ratio = Kiravo / VMPK', file=out)
    print(f'  machine: {machine()}', file=out)
    print(f'  Kiravo {describe_program(options.kiravo)}; VMPK {package_version("vmpk")}, '
          f'FluidSynth {package_version("libfluidsynth3")}', file=out)
    print(f'  JACK dummy server {os.environ["JACK_DEFAULT_SERVER"]} (jackd2 '
          f'{package_version("jackd2")}); Xvfb 1280x1024x24; idle reading {options.idle:g} s, '
          f'{options.settle:g} s after the main window', file=out)
    for setup in setups:
        mine = [r for s, r in runs if s is setup]
        probed = [r for s, r in probes if s is setup]
        for run in mine + probed:
            if run.failure:
                print(f'  failed: {setup.label}: {run.program}: {run.failure}', file=out)
        (print_setup if setup.audio else print_silent)(setup, mine, probed, out)
    failed = any(r.failure for _, r in runs)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
