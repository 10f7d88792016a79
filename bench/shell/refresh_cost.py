#!/usr/bin/env python3
"""CPU and repaint per key change, chord type, digit key and trigger: the probe of each tree run in
interleaved rounds (the order turned each round) beside one JACK server; prints the median of each
measure per tree and the ratio of the first tree to each other one. Standard library only.

    refresh_cost.py [--rounds N] NAME=PROBE NAME=PROBE...
"""
import argparse
import statistics
import subprocess
import sys

# The probe's measures, in the order shown, with their units.
ACTIONS = [('key_change', 'key change'), ('chord_type', 'chord type'),
           ('digit_key', 'digit key'), ('trigger', 'trigger')]
MEASURES = [('gui_cpu_us', 'GUI thread CPU, us'), ('process_cpu_us', 'process CPU, us'),
            ('paint_px', 'painted, px'), ('paint_events', 'paint events')]


def one_run(probe):
    result = subprocess.run([probe], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise SystemExit(f'{probe} failed ({result.returncode}): {result.stderr.strip()}')
    values = {}
    for line in result.stdout.splitlines():
        name, _, value = line.partition(' ')
        if value and not name.startswith('#'):
            values[name] = float(value)
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--rounds', type=int, default=10)
    parser.add_argument('trees', nargs='+', metavar='NAME=PROBE')
    arguments = parser.parse_args()
    trees = [tree.split('=', 1) for tree in arguments.trees]
    if any(len(tree) != 2 for tree in trees) or len(trees) < 2:
        raise SystemExit('give at least two trees as NAME=PROBE')
    runs = {name: [] for name, _ in trees}
    for probe in (probe for _, probe in trees):
        one_run(probe)  # caches warm
    for round_number in range(arguments.rounds):
        turn = round_number % len(trees)
        for name, probe in trees[turn:] + trees[:turn]:
            runs[name].append(one_run(probe))
        print(f'round {round_number + 1} of {arguments.rounds}', file=sys.stderr)

    names = [name for name, _ in trees]
    first = names[0]
    header = f'{"":34}' + ''.join(f'{name:>16}' for name in names)
    header += ''.join(f'{first + " / " + name:>26}' for name in names[1:])
    print(f'median of {arguments.rounds} rounds')
    print(header)
    for action, action_title in ACTIONS:
        for measure, measure_title in MEASURES:
            key = f'{action}_{measure}'
            medians = [statistics.median(run[key] for run in runs[name]) for name in names]
            line = f'{action_title + ": " + measure_title:34}'
            line += ''.join(f'{value:16.1f}' for value in medians)
            line += ''.join(f'{medians[0] / value:26.2f}' if value else f'{"-":>26}'
                            for value in medians[1:])
            print(line)


if __name__ == '__main__':
    main()
