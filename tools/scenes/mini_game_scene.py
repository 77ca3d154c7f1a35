#!/usr/bin/python3
"""Writes the fruit-catching game, assets/scenes/mini_game.json.

    tools/scenes/mini_game_scene.py [SCENE_FILE]

It writes the loading overlay, the sound manager and the pause block with the
shared scripts beside this one. Layout, in world units (x -7.5..7.5, y -5..5):
the fruit hang in three rows in the tree's crown at the top, well above the
baskets, so that no basket passes under a fruit while the baskets change
places; the three baskets stand in a row on the grass, each with its fruit's
picture on its front and its fill bar below it.

The countdown stays off (a four-year-old plays without a clock); its text is
kept empty so that no number stands still on the screen.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from overlay import dumps, overlay_object  # noqa: E402
from pause import pause_objects  # noqa: E402
from sound_manager import sound_manager_object  # noqa: E402

DIRECTOR = "Back_Ground"
LEFT, CENTRE, RIGHT, BASKET_Y = -4.474, 0.401, 5.174, -2.134
# The places the shuffle leaves them in at the end of a cycle, so the first move is a real one.
START = {"plum": LEFT, "pear": CENTRE, "apple": RIGHT}
KINDS = {  # tag: (basket behaviour, picture, picture scale)
    "apple": ("basket_Collider", "apple", 0.9),
    "pear": ("basket_Collider_Pear", "pear", 0.85),
    "plum": ("basket_Collider_Plum", "plum", 0.9),
}
FRUIT_ROWS = [3.55, 2.35, 1.15]
FRUIT_COLS = [-5.4 + 1.8 * i for i in range(7)]
# Seven of each kind, mixed so that every row holds all three.
ROW_KINDS = [
    ["apple", "pear", "plum", "apple", "pear", "plum", "apple"],
    ["pear", "plum", "apple", "pear", "plum", "apple", "pear"],
    ["plum", "apple", "pear", "plum", "apple", "pear", "plum"],
]

# Sorting orders, bottom to top.
O_BG, O_BACK, O_INSIDE, O_FRONT, O_LABEL, O_BAR, O_FRUIT, O_STARS = 0, 10, 11, 12, 13, 14, 20, 60
O_HINT, O_SUCCESS, O_PANEL = 70, 300, 320


def btn(operation, size, cls="Mini_Game_Main", target=DIRECTOR):
    return {"class": cls, "target": target, "operation": operation, "size": size}


def pulse(lo, hi, length=1.2):
    return {"length": length, "loop": True,
            "tracks": [{"property": "scale", "keys": [[0, lo], [length / 2, hi], [length, lo]]}]}


def basket(kind):
    cls, picture, scale = KINDS[kind]
    cap = kind.capitalize()
    inside = [[-0.7, 0.95], [0.7, 0.95], [0.0, 1.1], [-0.05, 0.85]]
    front = {
        "name": f"{kind}_basket_front",
        "sprite": {"art": "basket_front", "order": O_FRONT},
        "trigger": {"size": [2.7, 1.5], "offset": [0, 0.35]},
        "behaviours": [{"class": cls, "fields": {
            "active_fruit": [f"{cap}_In_{i + 1}" for i in range(4)],
            "bar": f"{cap}_Bar",
            "End_p": f"{cap}_Done_Stars",
            "Star_p": f"{cap}_Stars",
            "not_this_one": "Not_This_One_Sound"}}],
        "children": [
            {"name": f"{kind}_basket_back_part", "position": [0, 0.78],
             "sprite": {"art": "basket_back", "order": O_BACK}},
            *[{"name": f"{cap}_In_{i + 1}", "active": False, "position": p, "scale": scale * 0.85,
               "rotation": [-14, 12, 4, -4][i], "sprite": {"art": picture, "order": O_INSIDE}}
              for i, p in enumerate(inside)],
            {"name": f"{cap}_Label", "position": [0, -0.18], "scale": scale * 0.78,
             "sprite": {"art": picture, "order": O_LABEL}},
        ],
    }
    bar_w = 2.4
    return {
        "name": f"{kind}_basket",
        "position": [START[kind], BASKET_Y],
        "children": [
            front,
            {"name": f"{cap}_Bar_Frame", "position": [0, -1.35], "scale": [bar_w / 6, 0.45],
             "sprite": {"art": "bar_bg", "order": O_BAR}},
            # Scaled along x from its left end as fruit come in.
            {"name": f"{cap}_Bar", "position": [-bar_w / 2, -1.35], "scale": [0, 1, 1],
             "children": [{"name": f"{cap}_Bar_Fill", "position": [bar_w / 2, 0], "scale": [bar_w / 6, 0.45],
                           "sprite": {"art": "bar_fill", "order": O_BAR + 1}}]},
            {"name": f"{cap}_Stars", "position": [0, 0.5],
             "particles": {"art": "star", "count": 12, "lifetime": 0.8, "speed": 3.5, "gravity": -4,
                           "size": 0.35, "order": O_STARS}},
            {"name": f"{cap}_Done_Stars", "position": [0, 0.8],
             "particles": {"art": "sparkle", "count": 30, "lifetime": 1.4, "speed": 6.0, "gravity": -3,
                           "size": 0.5, "color": "#FFF0BE", "order": O_STARS}},
        ],
    }


def fruits():
    out = []
    counts = {k: 0 for k in KINDS}
    for row, y in enumerate(FRUIT_ROWS):
        for col, x in enumerate(FRUIT_COLS):
            kind = ROW_KINDS[row][col]
            counts[kind] += 1
            _, picture, scale = KINDS[kind]
            out.append({"name": f"{kind.capitalize()}_{counts[kind]}", "tag": kind,
                        "position": [round(x + (0.15 if row % 2 else -0.15), 2), y], "scale": scale,
                        "rotation": [-8, 6, 0, 10, -5, 4, -10][(col + row) % 7],
                        "sprite": {"art": picture, "order": O_FRUIT},
                        "trigger": {"size": [1.0, 1.0]},
                        "behaviours": [{"class": "Drag1"}]})
    return out


def hint():
    # A hand that carries the first apple down to the baskets three times, then goes away.
    ax, ay = FRUIT_COLS[0] - 0.15 + 0.3, FRUIT_ROWS[0] - 0.55
    keys_x, keys_y, keys_a = [], [], []
    for n in range(3):
        t = n * 3.0
        keys_x += [[t, ax], [t + 0.6, ax], [t + 2.2, CENTRE], [t + 3.0, CENTRE]]
        keys_y += [[t, ay], [t + 0.6, ay], [t + 2.2, BASKET_Y - 0.2], [t + 3.0, BASKET_Y - 0.2]]
        keys_a += [[t, 0], [t + 0.3, 1], [t + 2.4, 1], [t + 2.9, 0]]
    return {"name": "Hint_Hand", "position": [ax, ay],
            "sprite": {"art": "hand_pointer", "order": O_HINT, "color": "#FFFFFF00"},
            "animator": {"length": 9.0, "loop": False,
                         "tracks": [{"property": "x", "keys": keys_x}, {"property": "y", "keys": keys_y},
                                    {"property": "alpha", "keys": keys_a}]}}


def panels():
    success = {
        "name": "Pop_Up_Success", "active": False, "position": [0, 2.35],
        "children": [
            {"name": "Success_Burst", "scale": 1.75, "sprite": {"art": "sunburst", "order": O_SUCCESS},
             "animator": {"length": 8, "loop": True,
                          "tracks": [{"property": "rotation", "keys": [[0, 0], [8, 360]]}]}},
            *[{"name": f"Success_Star_{i + 1}", "position": [x, y], "scale": s,
               "sprite": {"art": "star", "order": O_SUCCESS + 2}, "animator": pulse(s * 0.9, s * 1.1, 1.0 + i * 0.2)}
              for i, (x, y, s) in enumerate([(-1.4, 0.0, 0.8), (0, 0.35, 1.05), (1.4, 0.0, 0.8)])],
        ],
    }
    completion = {
        "name": "Completition_Pop_Up", "active": False, "position": [0, 0],
        # Takes every tap that misses its button, so nothing behind it can be dragged.
        "image": {"art": "panel_dim", "size": [15, 10], "order": O_PANEL - 30},
        "button": {"size": [15, 10]},
        "behaviours": [{"class": "AdCaller", "fields": {"AdsType": "GameEnd"}}],
        "children": [
            {"name": "Completion_Card", "position": [0, -1.7], "image": {"art": "pause_card", "size": [6.0, 3.6],
                                                                          "order": O_PANEL}},
            *[{"name": f"Completion_{kind.capitalize()}", "position": [x, -1.15], "scale": 0.8,
               "rotation": r, "sprite": {"art": KINDS[kind][1], "order": O_PANEL + 1}}
              for kind, x, r in (("apple", -1.5, -10), ("pear", -0.6, 6), ("plum", 0.3, -4))],
            {"name": "Next_Btn", "position": [1.6, -1.9], "scale": 0.9,
             "sprite": {"art": "btn_next", "order": O_PANEL + 3}, "button": btn("Next_Btn", [1.8, 1.8]),
             "children": [{"name": "Next_Btn_Glow", "sprite": {"art": "glow", "order": O_PANEL + 2},
                           "animator": pulse(0.95, 1.2)},
                          # a hand on its right points at it, as at every kitchen's OK button
                          {"name": "Next_Btn_Hint", "position": [1.75, 0.13], "rotation": 90, "scale": 1.1,
                           "sprite": {"art": "hand_pointer", "order": O_PANEL + 4},
                           "animator": {"length": 1.0, "loop": True, "tracks": [
                               {"property": "x", "keys": [[0, 1.8], [0.5, 1.5], [1.0, 1.8]]}]}}]},
        ],
    }
    replay = {
        "name": "Re_Play", "active": False, "position": [0, 0],
        "image": {"art": "panel_dim", "size": [15, 10], "order": O_PANEL - 30},
        "button": {"size": [15, 10]},
        "children": [
            {"name": "Replay_Card", "position": [0, 0.2], "image": {"art": "pause_card", "size": [6.0, 4.0],
                                                                     "order": O_PANEL}},
            {"name": "Replay_Btn", "position": [0, 0.2], "scale": 1.6,
             "sprite": {"art": "btn_reload", "order": O_PANEL + 3}, "button": btn("Replay_Btn", [1.9, 1.9]),
             "children": [{"name": "Replay_Btn_Glow", "scale": 1.2, "sprite": {"art": "glow", "order": O_PANEL + 2},
                           "animator": pulse(0.95, 1.2)}]},
        ],
    }
    return [success, completion, replay]


def scene():
    objects = [
        {"name": "GeneralScript", "behaviours": [{"class": "GeneralScript"}]},
        {"name": DIRECTOR, "sprite": {"art": "orchard_backdrop", "order": O_BG},
         "behaviours": [{"class": "Mini_Game_Main", "fields": {
             "apple_basket": "apple_basket", "plum_basket": "plum_basket", "pear_basket": "pear_basket",
             "timeLeft": 60, "stop": True, "text": "Countdown_Text",
             "Completition_Pop_Up": "Completition_Pop_Up", "Re_Play": "Re_Play",
             "loading": "Loading", "pop_up_Success": "Pop_Up_Success"}}]},
        {"name": "Countdown_Text", "position": [0, 4.35],
         "text": {"text": "", "size": 0.7, "color": "#6B4430", "order": O_HINT}},
        *[basket(k) for k in ("apple", "pear", "plum")],
        # A wrong fruit: a soft "uh-oh" with the basket's shake, for a desktop that cannot buzz.
        {"name": "Not_This_One_Sound", "audio": {"clip": "not_this_one"}},
        *fruits(),
        hint(),
        *panels(),
        *pause_objects(),
        sound_manager_object(),
        overlay_object(),
    ]
    return {"objects": objects}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "mini_game.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(dumps(scene()) + "\n")


if __name__ == "__main__":
    main()
