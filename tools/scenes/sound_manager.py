#!/usr/bin/python3
"""The sound manager object every scene with game code holds once.

    tools/scenes/sound_manager.py                      # print the block
    tools/scenes/sound_manager.py --into assets/scenes/baking.json

--into replaces the scene's "SoundManager" object (or appends one). The clips
are the ones assets/sound/README.md lists for each slot.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from overlay import dumps  # noqa: E402

FIELDS = {
    "partSound": ["sparkle_1", "sparkle_2", "sparkle_3"],
    "clickSound": ["click_1", "click_2", "click_3"],
    "open_dish": "dish_clink",
    "zoom": "zoom",
    "Lamp": "lamp_ding",
    "FlightSchedule": "hop",
    "CoffeePour": "success_chime",
    "walkThrougSound": "plop",
    "BagError": "bubble_glug",
    "PhotoClick": "pop",
    "flush": "whoosh",
    "Cabin": "bell_soft",
    "_click": "click_soft",
    "OxygenClick": "rattle",
    "yummy": "yummy",
}


def sound_manager_object(name="SoundManager"):
    return {"name": name, "audio": {"volume": 0.9},
            "behaviours": [{"class": "SoundManager", "fields": dict(FIELDS)}]}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--into", metavar="SCENE_FILE", help="replace or add the sound manager in this scene file")
    args = p.parse_args()
    block = sound_manager_object()
    if not args.into:
        print(dumps(block))
        return
    with open(args.into, encoding="utf-8") as f:
        scene = json.load(f)
    objects = scene.setdefault("objects", [])
    for i, o in enumerate(objects):
        if o.get("name") == block["name"]:
            objects[i] = block
            break
    else:
        objects.append(block)
    with open(args.into, "w", encoding="utf-8") as f:
        f.write(dumps(scene) + "\n")


if __name__ == "__main__":
    main()
