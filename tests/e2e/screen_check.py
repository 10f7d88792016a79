#!/usr/bin/env python3
"""Reads Kiravo's screenshots and MIDI monitor output for the end-to-end test (standard library only).

  screen_check.py board SHOT.png FORM_X FORM_Y STATE   the ten panels as STATE has them
  screen_check.py find SHOT.png X0 Y0 X1 Y1 RRGGBB     prints "x y" of the first pixel of that colour
  screen_check.py about SHOT.png X Y                   the About picture with its corner at X, Y
  screen_check.py midi DUMP.txt FROM_LINE              the note messages from that line on, one a line
  screen_check.py balanced DUMP.txt                    every note-on has its note-off
  screen_check.py rounds DUMP.txt FROM_LINE ROUNDS CHORD...
                                                       the chords (notes apart by dots, 60.64.67)
                                                       struck in this order, round after round,
                                                       at least ROUNDS times from that line on

Each check prints what it saw and exits 1 when it differs from what it expected.
"""
import re
import struct
import sys
import zlib


def read_png(path):
    """Returns (width, height, rows) with rows of (r, g, b) tuples; 8-bit RGB or RGBA only."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit(f'{path}: not a PNG file')
    pos, idat = 8, b''
    width = height = colour = None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f'{path}: PNG of depth {depth}, colour type {colour} not read')
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def du_rect(x, y):
    """A control's top-left in form pixels from dialog units (base units 6 x 13, halves away from zero)."""
    def half_up(v):
        return int(v + 0.5)
    return half_up(x * 6 / 4), half_up(y * 13 / 8)


# Panel id: top-left in dialog units.
PANELS = {
    1002: (72, 17), 1003: (72, 53), 1004: (207, 17), 1005: (207, 53),
    1019: (72, 106), 1020: (267, 106), 1007: (72, 159), 1008: (267, 159),
    1031: (72, 218), 1032: (267, 218),
}

# Marked keys per panel: letter (lower case the white keys, upper case the black key above that
# letter) and octave (0 lower, 1 upper); "frame" when the panel carries the red frame.
START = {
    1002: 'c0 e0 g0 frame', 1003: 'c0 D0 g0', 1004: 'c0 d0 e0 f0 g0 a0 b0',
    1005: 'c0 d0 D0 f0 g0 G0 A0', 1019: 'f0 a0 c1', 1020: 'A0 d1 f1', 1007: 'g0 b0 d1',
    1008: 'd0 F0 a0', 1031: 'a0 c1 e1', 1032: 'a0 b0 c1 d1 e1 f1 g1 a1',
}
STATES = {
    'start': START,
    'F': {1002: 'f0 a0 c1 frame', 1003: 'f0 G0 c1'},
}

WHITE = 'cdefgab'
BLACK = {'C': 9, 'D': 23, 'F': 51, 'G': 65, 'A': 79}


def red(pixel):
    r, g, b = pixel
    return r > 200 and g < 70 and b < 70


def panel_marks(rows, x, y):
    marks = []
    for octave in (0, 1):
        for k, letter in enumerate(WHITE):
            w = 7 * octave + k
            if red(rows[y + 40][x + 14 * w + 7]):
                marks.append(f'{letter}{octave}')
        for letter, x0 in BLACK.items():
            if red(rows[y + 14][x + x0 + 98 * octave + 5]):
                marks.append(f'{letter}{octave}')
    if red(rows[y + 40][x + 194]) and red(rows[y + 40][x + 195]):
        marks.append('frame')
    return marks


def check_board(shot, form_x, form_y, state):
    _, _, rows = read_png(shot)
    wrong = []
    for panel, expected in STATES[state].items():
        px, py = du_rect(*PANELS[panel])
        seen = panel_marks(rows, form_x + px, form_y + py)
        if sorted(seen) != sorted(expected.split()):
            wrong.append(f'panel {panel} shows [{" ".join(seen)}], expected [{expected}]')
    if wrong:
        print(f'{shot}, board "{state}":\n  ' + '\n  '.join(wrong))
        return 1
    print(f'{shot}: board "{state}" as expected')
    return 0


def find_colour(shot, x0, y0, x1, y1, colour):
    _, _, rows = read_png(shot)
    want = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
    for y in range(y0, y1):
        for x in range(x0, x1):
            if all(abs(a - b) <= 8 for a, b in zip(rows[y][x], want)):
                print(x, y)
                return 0
    print(f'{shot}: no pixel of #{colour} in ({x0},{y0})-({x1},{y1})')
    return 1


def check_about(shot, x, y):
    _, _, rows = read_png(shot)
    def at(px, py):
        return rows[y + py][x + px]
    def black(p):
        return max(p) < 40
    def white(p):
        return min(p) > 240
    def olive(p):
        return 80 < p[0] < 140 and 100 < p[1] < 150 and p[2] < 40
    wrong = []
    if not (black(at(17, 100)) and white(at(30, 170)) and black(at(58, 60))):
        wrong.append(f'no keys at the left: {at(17, 100)} {at(30, 170)} {at(58, 60)}')
    name = sum(olive(at(px, py)) for px in range(165, 465) for py in range(20, 95))
    if name < 500:
        wrong.append(f'{name} olive pixels where the name should be')
    text = sum(black(at(px, py)) for px in range(172, 422) for py in range(116, 176))
    if text < 60:
        wrong.append(f'{text} black pixels where the three lines should be')
    if wrong:
        print(f'{shot}: About box at {x},{y}: ' + '; '.join(wrong))
        return 1
    print(f'{shot}: About picture at {x},{y} as expected ({name} olive, {text} text pixels)')
    return 0


MESSAGE = re.compile(r'^\s*\d+:\s+((?:[0-9a-f]{2} ?)+)')


def note_messages(dump, first_line=0):
    messages = []
    with open(dump) as f:
        for number, line in enumerate(f):
            found = MESSAGE.match(line)
            if number >= first_line and found:
                data = found.group(1).split()
                if int(data[0], 16) & 0xE0 == 0x80:
                    messages.append(' '.join(data))
    return messages


def print_midi(dump, first_line):
    for message in note_messages(dump, first_line):
        print(message)
    return 0


def check_balanced(dump):
    sounding = {}
    for message in note_messages(dump):
        status, note, velocity = (int(b, 16) for b in message.split())
        key = (status & 0x0F, note)
        on = status & 0xF0 == 0x90 and velocity > 0
        sounding[key] = sounding.get(key, 0) + (1 if on else -1)
    stuck = {k: v for k, v in sounding.items() if v != 0}
    if stuck:
        print('unmatched notes (channel, note): count of note-ons minus note-offs: ' +
              ', '.join(f'{k}: {v}' for k, v in sorted(stuck.items())))
        return 1
    print(f'{dump}: every note-on has its note-off')
    return 0


def chord_onsets(dump, first_line):
    """The chords struck from that line on: the notes switched on together, in order."""
    chords, current, sounding = [], set(), set()
    for message in note_messages(dump, first_line):
        status, note, velocity = (int(b, 16) for b in message.split())
        if status & 0x0F == 9:
            continue  # the click
        if status & 0xF0 == 0x90 and velocity > 0:
            if not sounding and current:
                chords.append(current)
                current = set()
            current.add(note)
            sounding.add(note)
        else:
            sounding.discard(note)
    if current:
        chords.append(current)
    return chords


def check_rounds(dump, first_line, rounds, chords):
    wanted = [set(int(n) for n in chord.split('.')) for chord in chords]
    struck = chord_onsets(dump, first_line)
    shown = ' '.join('.'.join(str(n) for n in sorted(c)) for c in struck)
    for i, chord in enumerate(struck):
        if chord != wanted[i % len(wanted)]:
            print(f'chord {i + 1} of [{shown}] differs from the progression {" ".join(chords)}')
            return 1
    if len(struck) < rounds * len(wanted):
        print(f'{len(struck)} chords struck [{shown}], fewer than {rounds} rounds')
        return 1
    print(f'{len(struck)} chords in order: {len(struck) / len(wanted):.2f} rounds')
    return 0


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    command, args = argv[1], argv[2:]
    if command == 'board':
        return check_board(args[0], int(args[1]), int(args[2]), args[3])
    if command == 'find':
        return find_colour(args[0], *map(int, args[1:5]), args[5])
    if command == 'about':
        return check_about(args[0], int(args[1]), int(args[2]))
    if command == 'midi':
        return print_midi(args[0], int(args[1]))
    if command == 'balanced':
        return check_balanced(args[0])
    if command == 'rounds':
        return check_rounds(args[0], int(args[1]), int(args[2]), args[3:])
    print(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
