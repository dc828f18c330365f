#!/usr/bin/env python3
"""Fails on an #include that points against the layer arrows, naming the file and the line.

Layers, lowest first: platform, data, ui, game, screens, tutorial, app. A file may include
headers of its own layer and of the layers below it. Inside game the sub-folders are ordered the
same way (rules, tray, cards, board), and only the engine layer may include SDL. Headers are
named from src/ (or, in their own folder, by their file name): a relative include that climbs out
of its folder ("../x.h") is refused wherever it points, since it would slip past the check. The engine's
tests (tests/platform) build against the engine alone and are held to it too; the other suites
drive the real game through its wiring and may include any layer.

Usage: scripts/check_layers.py [ROOT]     (default: the repository holding this script)
       scripts/check_layers.py --self-test  (plants wrong includes in a scratch tree and checks
                                            that each is reported with its file and line)
"""

import os
import pathlib
import re
import sys
import tempfile

LAYERS = ["platform", "data", "ui", "game", "screens", "tutorial", "app"]
GAME_FOLDERS = ["rules", "tray", "cards", "board"]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rank(parts):
    """(layer rank, game folder rank) of a path below src/ or tests/, or None when it is no layer."""
    if not parts or parts[0] not in LAYERS:
        return None
    layer = LAYERS.index(parts[0])
    folder = -1
    if parts[0] == "game" and len(parts) > 2:
        if parts[1] not in GAME_FOLDERS:
            return (layer, None)
        folder = GAME_FOLDERS.index(parts[1])
    return (layer, folder)


def describe(parts):
    return "/".join(parts[:2]) if parts[0] == "game" and len(parts) > 2 else parts[0]


def suggestion(path, header, root):
    """' (as ...)' with the name from src/ a climbing include stands for, when it lands in src/."""
    landed = pathlib.Path(os.path.normpath(path.parent / header.replace("\\", "/")))
    try:
        return f" (as {landed.relative_to(root / 'src').as_posix()})"
    except ValueError:
        return ""


def check_file(path, parts, problems, root):
    own = rank(parts)
    if own is None:
        return
    where = path.relative_to(root).as_posix()
    if own[1] is None:
        problems.append(f"{where}:1: game/{parts[1]} is not one of the game folders {', '.join(GAME_FOLDERS)}")
        return
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, header = match.groups()
        if ".." in re.split(r"[/\\]", header):
            problems.append(f"{where}:{number}: includes {header}: a relative include that climbs out of its "
                            f"folder; name the header from src/{suggestion(path, header, root)}")
            continue
        if bracket == "<":
            if header.split("/")[0].startswith("SDL") and parts[0] != "platform":
                problems.append(f"{where}:{number}: includes <{header}>: only the engine layer (platform) includes SDL")
            continue
        target_parts = header.split("/")
        target = rank(target_parts)
        if target is None or target[1] is None:
            continue
        if target[0] > own[0] or (target[0] == own[0] == LAYERS.index("game") and 0 <= own[1] < target[1]):
            problems.append(f"{where}:{number}: includes {header}: {describe(parts)} may not include "
                            f"{describe(target_parts)} (arrows: {' → '.join(reversed(LAYERS))}; "
                            f"game: {' → '.join(reversed(GAME_FOLDERS))})")


def find_problems(root):
    problems = []
    for top in ("src", "tests"):
        base = root / top
        for path in sorted(base.rglob("*")):
            parts = path.relative_to(base).parts
            if top == "tests" and parts[0] != "platform":
                continue
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                check_file(path, parts, problems, root)
    return problems


# (file, text, the start of the report it must produce, or None when it is allowed)
PLANTS = [
    ("src/game/rules/Planted.cpp", '#include "game/rules/PacingSystem.h"\n\n#include "game/board/MapManager.h"\n',
     "src/game/rules/Planted.cpp:3: includes game/board/MapManager.h"),
    ("src/platform/Planted.h", '#pragma once\n#include "data/UserData.h"\n',
     "src/platform/Planted.h:2: includes data/UserData.h"),
    ("src/ui/Planted.cpp", '#include "ui/Popup.h"\n#include "screens/GamePopups.h"\n',
     "src/ui/Planted.cpp:2: includes screens/GamePopups.h"),
    ("src/game/cards/Planted.cpp", '#include <vector>\n  #  include <SDL2/SDL.h>\n',
     "src/game/cards/Planted.cpp:2: includes <SDL2/SDL.h>"),
    ("src/game/misc/Planted.cpp", "", "src/game/misc/Planted.cpp:1: game/misc is not one of the game folders"),
    ("tests/platform/PlantedTest.cpp", '#include "game/cards/Card.h"\n',
     "tests/platform/PlantedTest.cpp:1: includes game/cards/Card.h"),
    ("src/ui/Climbs.cpp", '#include "ui/Popup.h"\n#include "../game/board/MapManager.h"\n',
     "src/ui/Climbs.cpp:2: includes ../game/board/MapManager.h: a relative include that climbs out of its "
     "folder; name the header from src/ (as game/board/MapManager.h)"),
    # Refused even where the header it reaches would be allowed.
    ("src/game/board/ClimbsDown.cpp", '#include "./../cards/Card.h"\n',
     "src/game/board/ClimbsDown.cpp:1: includes ./../cards/Card.h: a relative include that climbs"),
    ("tests/platform/ClimbsTest.cpp", '#include <../../src/game/cards/Card.h>\n',
     "tests/platform/ClimbsTest.cpp:1: includes ../../src/game/cards/Card.h: a relative include"),
    ("src/game/board/Allowed.cpp",
     '#include "game/cards/Card.h"\n#include "ui/Popup.h"\n#include "platform/Log.h"\n#include "BoardLocal.h"\n', None),
    ("src/app/Allowed.cpp", '#include "screens/GamePopups.h"\n#include "game/board/GameScreen.h"\n', None),
    ("tests/game/AllowedTest.cpp", '#include "app/GameWiring.h"\n', None),
]


def self_test():
    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch)
        for name, text, _ in PLANTS:
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        problems = find_problems(root)
    failures = []
    for name, _, expected in PLANTS:
        reported = [p for p in problems if p.startswith(name + ":")]
        if expected is None and reported:
            failures.append(f"{name}: reported although allowed: {reported}")
        elif expected is not None and not any(p.startswith(expected) for p in reported):
            failures.append(f"{name}: expected a report starting {expected!r}, got {reported}")
    for failure in failures:
        print(failure)
    print("self-test " + ("failed" if failures else f"passed ({len(PLANTS)} cases)"))
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = find_problems(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
