#!/usr/bin/python3
"""The pause button and its panel that every kitchen scene holds.

Scene files cannot include each other, so this script writes the two objects,
the same in every scene:

    tools/scenes/pause.py                                   # print the block
    tools/scenes/pause.py --into assets/scenes/baking.json  # put it into a scene
    tools/scenes/pause.py --corner right --into ...         # the button top right
    tools/scenes/pause.py --at -4.15 4.25 --into ...        # or wherever the top row is free

--into replaces the scene's "Pause_Btn" and "Pause_Panel" objects (or appends
them) and writes the file back.

The button sits in a top corner, clear of the banner strip at the bottom. It
opens the panel: a dimmed screen that takes every tap, a card with a resume
button (the play arrow) and a home button (the scene's ordinary way home). The
panel carries the pause ad placement, which acts each time the panel opens.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from overlay import BASE_ORDER, dumps  # noqa: E402

# Above every scene's own things, under the loading overlay.
PANEL_ORDER = BASE_ORDER - 50
BUTTON_ORDER = PANEL_ORDER - 10


def pause_objects(corner="left", at=None):
    position = list(at) if at else [-6.75 if corner == "left" else 6.75, 4.25]
    button = {
        "name": "Pause_Btn",
        "position": position,
        "scale": 0.62,
        "sprite": {"art": "btn_pause", "order": BUTTON_ORDER},
        "button": {"class": "Pause_Menu", "operation": "Pause_Btn", "size": [1.6, 1.6]},
        "behaviours": [{"class": "Pause_Menu", "fields": {"panel": "Pause_Panel"}}],
    }
    panel = {
        "name": "Pause_Panel",
        "active": False,
        "modal": True,
        "position": [0, 0],
        "image": {"art": "panel_dim", "size": [15, 10], "order": PANEL_ORDER},
        "button": {"size": [15, 10]},
        "behaviours": [{"class": "AdCaller", "fields": {"AdsType": "GamePause"}}],
        "children": [
            {"name": "Pause_Card", "position": [0, 0.3],
             "image": {"art": "pause_card", "size": [7.2, 4.8], "order": PANEL_ORDER + 1}},
            {"name": "Pause_Resume_Btn", "position": [1.5, 0.1], "scale": 1.3,
             "sprite": {"art": "btn_play", "order": PANEL_ORDER + 3},
             "button": {"class": "Pause_Menu", "target": "Pause_Btn", "operation": "Resume_Btn",
                        "size": [1.6, 1.6]},
             "children": [
                 {"name": "Pause_Resume_Glow", "scale": 0.95,
                  "sprite": {"art": "glow", "order": PANEL_ORDER + 2},
                  "animator": {"length": 1.2, "loop": True,
                               "tracks": [{"property": "scale",
                                           "keys": [[0, 0.85], [0.6, 1.05], [1.2, 0.85]]}]}}]},
            {"name": "Pause_Home_Btn", "position": [-1.5, 0.1], "scale": 1.1,
             "sprite": {"art": "btn_home", "order": PANEL_ORDER + 3},
             "button": {"class": "Home_Btn", "operation": "Homee_Btn", "size": [1.6, 1.6]},
             "behaviours": [{"class": "Home_Btn"}]},
        ],
    }
    return [button, panel]


def put_into(path, blocks):
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    objects = scene.setdefault("objects", [])
    for block in blocks:
        for i, o in enumerate(objects):
            if o.get("name") == block["name"]:
                objects[i] = block
                break
        else:
            objects.append(block)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(scene) + "\n")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--corner", choices=["left", "right"], default="left",
                   help="which top corner the button sits in (default left)")
    p.add_argument("--at", nargs=2, type=float, metavar=("X", "Y"),
                   help="the button's place in world units, instead of a corner")
    p.add_argument("--into", metavar="SCENE_FILE", help="replace or add the block in this scene file")
    args = p.parse_args()
    if args.at and not (abs(args.at[0]) <= 6.9 and -3.0 <= args.at[1] <= 4.4):
        p.error("--at: keep the button on screen and above the banner strip (|x| <= 6.9, -3 <= y <= 4.4)")
    blocks = pause_objects(args.corner, args.at)
    if args.into:
        put_into(args.into, blocks)
    else:
        print(dumps(blocks))


if __name__ == "__main__":
    main()
