"""Reads Kiravo's window as a screen reader does, over the desktop accessibility bus, and fails on
a control Tab reaches that has nothing to announce or announces trailing blanks."""
import sys
import time

import pyatspi

# Lists are announced by their chosen item and say what they choose in their description.
ANNOUNCED = {
    ("list", "Grundton"),
    ("push button", "Tonika, Dur"),
    ("push button", "Tonikaparallele"),
    ("push button", "Nach F modulieren"),
    ("push button", "Zurück: keine Tonart"),
    ("push button", "ALLES AUS"),
    ("combo box", "Kanal"),
    ("combo box", "Oktave"),
    ("combo box", "Akkord der Tonika"),
    ("combo box", "Funktion der Dominante, rechts"),
    ("check box", "Immer im Vorderung"),
}
SKIPPED_ROLES = {"list item", "menu item", "menu", "menu bar", "filler", "tool bar"}


def find_app(name, seconds):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def controls(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from controls(child)


def main():
    app = find_app("Kiravo", 30)
    if app is None:
        print("accessibility: Kiravo is not on the bus", file=sys.stderr)
        return 1
    failures = []
    seen = set()
    focusable = 0
    for node in controls(app):
        role = node.getRoleName()
        if role in SKIPPED_ROLES or not node.getState().contains(pyatspi.STATE_FOCUSABLE):
            continue
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        focusable += 1
        said = node.description if role == "combo box" else node.name
        print(f"{role}: {node.name!r} ({node.description!r})")
        if not said.strip():
            failures.append(f"a {role} with nothing to announce ({node.name!r})")
        elif node.name != node.name.rstrip() or said != said.rstrip():
            failures.append(f"a {role} announces trailing blanks: {node.name!r}")
        seen.add((role, said))
        if role == "push button" and node.name.startswith("Tonika"):
            action = node.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            if "press" not in [n.lower() for n in names]:
                failures.append(f"the panel {node.name!r} offers no Press ({names})")
    for wanted in sorted(ANNOUNCED - seen):
        failures.append(f"nobody announces {wanted}")
    print(f"{focusable} focusable controls read")
    for failure in failures:
        print("accessibility: " + failure, file=sys.stderr)
    return 1 if failures else 0


sys.exit(main())
