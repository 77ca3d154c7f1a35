#!/usr/bin/python3
"""The loading overlay every scene shows before it loads the next one.

Scene files cannot include each other, so this script writes the overlay's
object block, the same in every scene:

    tools/scenes/overlay.py                      # print the block
    tools/scenes/overlay.py --class LoadingScene1
    tools/scenes/overlay.py --into assets/scenes/main.json

--into replaces the scene's object of that name (or appends the overlay) and
writes the file back. Other scripts can import overlay_object() and add
behaviours (an interstitial caller) or children (a promotion panel) to it.

The overlay starts inactive; a director shows it by activating the object
its `loading` field names. Its behaviour fills the bar in 5 s and writes the
percentage. A full-screen tap target on the panel keeps taps from reaching
the scene underneath while it is up.
"""

import argparse
import json
import sys

# Above anything a scene draws.
BASE_ORDER = 500


def overlay_object(behaviour="LoadingScene", name="Loading", extra_behaviours=(), extra_children=()):
    """The overlay as a scene-file object: name, name_Bar, name_Percent, ..."""
    def child(suffix, **parts):
        return {"name": f"{name}_{suffix}", **parts}

    def twinkle(delay, length=1.4, period=3.2):
        keys = [[0, 0.7]] + [[round(t, 2), v] for t, v in
                             ((delay, 0.7), (delay + length / 2, 1.15), (delay + length, 0.7)) if t > 0]
        keys.append([period, 0.7])
        return {"length": period, "loop": True, "tracks": [{"property": "scale", "keys": keys}]}

    bar_y = -2.3
    children = [
        child("Glow", position=[0, 1.0],
              image={"art": "glow", "size": [4.6, 4.6], "order": BASE_ORDER + 1},
              animator={"length": 2.4, "loop": True,
                        "tracks": [{"property": "scale", "keys": [[0, 0.92], [1.2, 1.06], [2.4, 0.92]]}]}),
        child("Cupcake", position=[0, 1.0],
              image={"art": "cupcake", "size": [2.3, 2.99], "order": BASE_ORDER + 2},
              animator={"length": 1.2, "loop": True,
                        "tracks": [{"property": "y", "keys": [[0, 0.9], [0.6, 1.2], [1.2, 0.9]]},
                                   {"property": "rotation", "keys": [[0, -4], [0.6, 4], [1.2, -4]]}]}),
        child("Sparkle_1", position=[-2.2, 2.2],
              image={"art": "sparkle", "size": [0.7, 0.7], "order": BASE_ORDER + 3}, animator=twinkle(0.0)),
        child("Sparkle_2", position=[2.3, 1.6],
              image={"art": "star", "size": [0.5, 0.5], "order": BASE_ORDER + 3}, animator=twinkle(0.9)),
        child("Sparkle_3", position=[-1.7, -0.3],
              image={"art": "star", "size": [0.55, 0.55], "order": BASE_ORDER + 3}, animator=twinkle(1.6)),
        child("Bar_Frame", position=[0, bar_y],
              image={"art": "loading_bar_frame", "size": [8.0, 1.0], "order": BASE_ORDER + 10}),
        child("Bar", position=[0, bar_y],
              image={"art": "loading_bar_fill", "size": [8.0, 1.0], "fill": 0, "method": "horizontal",
                     "order": BASE_ORDER + 11}),
        # The number alone, right-aligned, so the sign beside it stays put as it grows.
        child("Percent", position=[0.12, round(bar_y - 1.15, 2)],
              text={"text": "0", "size": 0.7, "color": "#6B4430", "align": "right", "order": BASE_ORDER + 12}),
        child("Percent_Sign", position=[0.22, round(bar_y - 1.15, 2)],
              text={"text": "%", "size": 0.7, "color": "#6B4430", "align": "left", "order": BASE_ORDER + 12}),
    ]
    children.extend(extra_children)
    behaviours = [{"class": behaviour,
                   "fields": {"Loading": name, "LoadingBar": f"{name}_Bar",
                              "percentageText": f"{name}_Percent"}}]
    behaviours.extend(extra_behaviours)
    return {
        "name": name,
        "active": False,
        # Covers the game: the engine holds back every tap and drag meant for what lies under it.
        "modal": True,
        "position": [0, 0],
        "image": {"art": "loading_backdrop", "size": [15, 10], "order": BASE_ORDER},
        "button": {"size": [15, 10]},
        "behaviours": behaviours,
        "children": children,
    }


def dumps(value, indent=0):
    """JSON with short lists and small objects on one line, as the scene files are written."""
    pad = "  " * indent
    inline = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or (len(inline) <= 96 and "{" not in inline[1:]
                                                   and "[{" not in inline):
        return inline
    if isinstance(value, list):
        items = [pad + "  " + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [pad + "  " + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def put_into(path, block):
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    objects = scene.setdefault("objects", [])
    for i, o in enumerate(objects):
        if o.get("name") == block["name"]:
            # Keep what a scene added to its own overlay (an ad caller, a promotion panel).
            block["behaviours"] += [b for b in o.get("behaviours", [])
                                    if b.get("class") not in ("LoadingScene", "LoadingScene1")]
            ours = {c["name"] for c in block["children"]}
            block["children"] += [c for c in o.get("children", []) if c.get("name") not in ours]
            objects[i] = block
            break
    else:
        objects.append(block)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(scene) + "\n")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--class", dest="cls", default="LoadingScene", choices=["LoadingScene", "LoadingScene1"],
                   help="the bar's behaviour: LoadingScene stays up, LoadingScene1 hides when full")
    p.add_argument("--name", default="Loading", help="the overlay object's name (children are NAME_...)")
    p.add_argument("--into", metavar="SCENE_FILE", help="replace or add the overlay in this scene file")
    args = p.parse_args()
    block = overlay_object(args.cls, args.name)
    if args.into:
        put_into(args.into, block)
    else:
        print(dumps(block))


if __name__ == "__main__":
    main()
