#!/usr/bin/env python3
"""Checks that every German text of the sources has a finished English translation.

check_translations.py LUPDATE TS SOURCE_ROOT WORK_DIR

Runs lupdate over the sources into a copy of the committed .ts, as the update_translations target
would, and fails naming each text that the copy has without a translation (new in the sources, or
left unfinished) and each translation that lost its text in the sources.
"""
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def main() -> int:
    lupdate, ts, root, work = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])
    work.mkdir(parents=True, exist_ok=True)
    copy = work / ts.name
    shutil.copyfile(ts, copy)

    committed = messages(ET.parse(ts))
    subprocess.run(
        [lupdate, "-silent", "-I", str(root), "-locations", "none", "-source-language", "de",
         "-target-language", "en", str(root / "shell"), str(root / "app"), "-ts", str(copy)],
        check=True)
    updated = messages(ET.parse(copy))

    problems = []
    for (context, source), (kind, text) in updated.items():
        if kind in ("vanished", "obsolete"):
            problems.append(f"{context}: {source!r} is no longer in the sources; drop it")
        elif kind == "unfinished" or not text:
            problems.append(f"{context}: {source!r} has no English translation")
    for key in committed:
        if key not in updated:
            problems.append(f"{key[0]}: {key[1]!r} vanished from the .ts")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} texts to look at in {ts}; "
              "cmake --build <dir> --target update_translations adds new ones")
        return 1
    print(f"{len(updated)} texts, each with its English translation")
    return 0


def messages(tree):
    found = {}
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            text = "".join(translation.itertext()) if translation is not None else ""
            found[(name, message.findtext("source"))] = (kind, text.strip())
    return found


if __name__ == "__main__":
    sys.exit(main())
