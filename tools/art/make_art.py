#!/usr/bin/env python3
"""Draws the game's pictures as SVG files in assets/art.

Only what SDL2_image's SVG loader draws is used: paths, basic shapes,
strokes, linear and radial gradients (user-space units, no xlink:href) and
plain presentation attributes; no filters, masks, clip paths, text, <use> or
CSS. 1 world unit = 100 px of the view box.

    tools/art/make_art.py [OUTPUT_FOLDER]

Each scene's pictures are drawn by its own module (art_*.py) with what
art_lib shares; this writes them all out. The files are committed; an artist
may replace any of them by hand.
"""

import os
import sys

import art_baking
import art_biscuit
import art_butter
import art_cone_eating
import art_family
import art_menu
import art_mini_game
import art_mixing
import art_selection
import art_splash
import art_topping
import art_ui

SCENES = (art_ui, art_splash, art_menu, art_selection, art_biscuit, art_baking, art_butter,
          art_mixing, art_topping, art_mini_game, art_family, art_cone_eating)


def every_picture():
    """Every scene's drawing functions by file name; two scenes may not claim one name."""
    drawings = {}
    for scene in SCENES:
        for name, draw in scene.PICTURES.items():
            if name in drawings:
                raise ValueError(f"{scene.__name__} draws {name!r} again")
            drawings[name] = draw
    return drawings


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
    os.makedirs(out, exist_ok=True)
    drawings = every_picture()
    for name in sorted(drawings):
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(drawings[name]())
    print(f"make_art: wrote {len(drawings)} files to {os.path.normpath(out)}", file=sys.stderr)


if __name__ == "__main__":
    main()
