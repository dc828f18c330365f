#!/usr/bin/env python3
"""Rebuilds the pictures under assets/art from the drawing code in this folder.

    python3 tools/art/make_art.py                 # every folder
    python3 tools/art/make_art.py Foods Guests    # only these folders

Standard library only. Each module's pictures() returns {"Folder/Name": Doc}.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import cards  # noqa: E402
import chefs  # noqa: E402
import foods  # noqa: E402
import guests  # noqa: E402
import hazards  # noqa: E402
import items  # noqa: E402
import ui  # noqa: E402

MODULES = {
    "Cards": cards,
    "Foods": foods,
    "Guests": guests,
    "Hazards": hazards,
    "Items": items,
    "Chefs": chefs,
    "UI": ui,
    "Backgrounds": backgrounds,
}

ART_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art"))


def main(argv):
    wanted = argv[1:] or list(MODULES)
    count = 0
    for name in wanted:
        if name not in MODULES:
            sys.exit("make_art: no drawing module for '%s' (known: %s)" % (name, ", ".join(MODULES)))
        for path, doc in MODULES[name].pictures().items():
            file = os.path.join(ART_ROOT, path + ".svg")
            os.makedirs(os.path.dirname(file), exist_ok=True)
            with open(file, "w", encoding="utf-8") as out:
                out.write(doc.svg())
            count += 1
    print("make_art: wrote %d pictures under %s" % (count, ART_ROOT))


if __name__ == "__main__":
    main(sys.argv)
