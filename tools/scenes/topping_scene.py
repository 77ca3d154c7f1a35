#!/usr/bin/python3
"""Writes the decorating scene, assets/scenes/topping.json.

The scene has many objects that follow a few patterns (tray toppings on four
menu pages, three cakes, the edit bar's buttons), so it is made here rather
than by hand:

    tools/scenes/topping_scene.py [SCENE_FILE]

It writes the loading overlay and the sound manager with the shared blocks of
overlay.py and sound_manager.py. Layout, in world units (x -7.5..7.5, y -5..5):
the cake stands in the middle with its top face around y -1.5; the side menu
is at the top right, its rows of toppings all above the cake's box, since
pages slide across the screen and a topping that passed through the box
would land on the cake; the edit bar sits along the top; "Next_Btn" comes in
at the left.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from overlay import dumps, overlay_object  # noqa: E402
from sound_manager import sound_manager_object  # noqa: E402

DIRECTOR = "Back_Ground_Topping"
CAKE_AT = [0, -1.6]
CAKE_SCALE = 1.15  # the box scales with it: world y -3.1 .. 0.24
CAKE_BOX = {"size": [4.6, 2.9], "offset": [0, 0.15]}
CREAM_AT = [CAKE_AT[0], round(CAKE_AT[1] + 0.6 * CAKE_SCALE, 3)]
MENU_AT = [5.75, 1.35]
PAGE_ROWS = [3.45, 2.2, 0.95]  # world y of the tray rows: all above the cake's box
PAGE_COLS = [5.0, 6.5]
ARROW_Y = -0.75
OUT_RIGHT, OUT_LEFT = 15, -15

# Sorting orders, bottom to top.
O_BG, O_CAKE, O_LAYER, O_CREAM, O_FINISHED = 0, 10, 11, 15, 16
O_TRAY, O_TRAY_ITEM, O_LOCK, O_ARROW = 18, 20, 25, 26
O_BURST, O_NEXT, O_CORNER, O_EDIT, O_POPUP = 150, 160, 170, 200, 300

PAGES = [
    # page 1: fruit
    [("Strawberry", 1.0), ("Cherry", 1.0), ("Blueberries", 1.0), ("Kiwi", 1.0), ("Orange", 1.0),
     ("Grapes", 1.0)],
    # page 2: sweets
    [("Candle_Pink", 1.0), ("Candle_Blue", 1.0), ("Heart", 1.0), ("Star_Candy", 1.0), ("Chocolate", 1.0),
     ("Lollipop", 1.0)],
    # page 3: treats
    [("Sprinkles", 1.0), ("Macaron", 1.0), ("Marshmallow", 1.0), ("Gummy_Bear", 1.0), ("Cookie", 1.0),
     ("Donut", 1.0)],
]
# What a free game keeps for a video: a few of the best, never on the first page.
LOCKED = {"Lollipop", "Macaron", "Gummy_Bear", "Donut"}
LAYERS = ["vanilla", "strawberry", "chocolate", "mint"]
CREAMS = ["white", "pink", "chocolate", "mint", "lemon"]


def button(operation, size, argument=None, cls="Topping_Main", target=DIRECTOR):
    b = {"class": cls, "target": target, "operation": operation, "size": size}
    if argument is not None:
        b["argument"] = argument
    return b


def burst(name, at, art, count, color=None):
    p = {"art": art, "count": count, "lifetime": 1.0, "speed": 3.2, "gravity": -3.0, "size": 0.35,
         "order": O_BURST}
    if color:
        p["color"] = color
    return {"name": name, "position": at, "particles": p}


def sound(name, clip, volume=0.9):
    return {"name": name, "audio": {"clip": clip, "volume": volume}}


def lock(topping):
    return {"name": f"Lock_{topping}", "position": [0.28, -0.28],
            "sprite": {"art": "lock_badge", "order": O_LOCK},
            "button": {"class": "DestroyRewardedVideoAdCaller", "operation": "WatchRewardedVideo",
                       "size": [1.1, 1.1]},
            "behaviours": [
                {"class": "DestroyRewardedVideoAdCaller",
                 "fields": {"isRewardAd": True, "showPopup": True, "confirmationPopup": "Video_Popup"}},
                {"class": "LockItem"}]}


def tray_topping(name, at, scale):
    t = {"name": f"Topping_{name}", "tag": "topping", "position": at, "scale": scale,
         "sprite": {"art": "topping_" + name.lower(), "order": O_TRAY_ITEM},
         "trigger": {"size": [0.95, 0.95]},
         "behaviours": [{"class": "Drag_Topping_1"}]}
    if name in LOCKED:
        t["children"] = [lock(name)]
    return t


def grid(i):
    return [PAGE_COLS[i % 2], PAGE_ROWS[i // 2] - MENU_AT[1]]


def page(number, x, children):
    # A page's own origin is at world x 0 when in view; its rows sit at the menu's place.
    return {"name": f"Rank_Right_{number}", "position": [x - MENU_AT[0], 0], "children": children}


def layer_swatch(i, name):
    return {"name": f"Layer_Btn_{i + 1}", "position": grid(i),
            "sprite": {"art": f"swatch_{name}", "order": O_TRAY_ITEM},
            "button": button("Active_Layer_Round_Cake", [1.2, 1.2], argument=i + 1)}


def arrow(name, x, right, operation, active):
    a = {"name": name, "position": [x - MENU_AT[0], ARROW_Y - MENU_AT[1]], "active": active,
         "sprite": {"art": "arrow_page", "order": O_ARROW, "flipX": not right},
         "button": button(operation, [1.3, 1.1])}
    if right:
        # The way on to more decorations: it breathes, so it is found.
        a["animator"] = {"length": 1.4, "loop": True,
                         "tracks": [{"property": "scale", "keys": [[0, 1.0], [0.7, 1.12], [1.4, 1.0]]}]}
    return a


def side_menu():
    pages = []
    for n, items in enumerate(PAGES, start=1):
        kids = [tray_topping(name, grid(i), s) for i, (name, s) in enumerate(items)]
        pages.append(page(n, 0 if n == 1 else OUT_RIGHT, kids))
    pages.append(page(4, OUT_RIGHT, [layer_swatch(i, n) for i, n in enumerate(LAYERS)]))
    arrows = [
        arrow("Right_btn_round_cake", 6.6, True, "Right_Btn_Rank", True),
        arrow("Left_btn_round_cake", 4.9, False, "Left_Btn_Rank", False),
        arrow("Right_btn_other_cake", 6.6, True, "Right_Btn_Rank_other", False),
        arrow("Left_btn_other_cake", 4.9, False, "Left_Btn_Rank_other", False),
    ]
    tray = {"name": "Menu_Tray", "sprite": {"art": "menu_tray", "order": O_TRAY}}
    return {"name": "Menu_Bar_Scale", "position": MENU_AT, "children": [tray] + pages + arrows}


def cake(kind, active):
    title = kind.capitalize()
    sprite = {"name": f"{title}_Cake_Sprite", "sprite": {"art": f"cake_top_{kind}", "order": O_CAKE},
              "trigger": dict(CAKE_BOX),
              "behaviours": [{"class": "Topping_Cake_Collider", "fields": {
                  "_template": "Bite_Mark", "TempParent": "Cake_Position", "bite": "Bite_Sound",
                  "star_1": "Cake_Star_Burst", "end_part": "Cake_End_Burst"}}]}
    if kind == "round":
        sprite["children"] = [
            {"name": f"Round_Cake_Layer_{i + 1}", "active": i == 0,
             "sprite": {"art": f"layer_round_{name}", "order": O_LAYER}}
            for i, name in enumerate(LAYERS)]
    return {"name": f"{title}_Cake", "position": CAKE_AT, "scale": CAKE_SCALE, "active": active,
            "children": [sprite]}


def cream_layers():
    kids = []
    for i, c in enumerate(CREAMS):
        kids.append({"name": f"Cake_Cone_Layer_{i + 1}", "active": False,
                     "sprite": {"art": f"cream_ring_{c}", "order": O_CREAM, "mask": "inside"}})
    for i, c in enumerate(CREAMS):
        kids.append({"name": f"After_Active_Layer_{i + 1}", "active": False,
                     "sprite": {"art": f"cream_ring_{c}", "order": O_FINISHED, "mask": "outside"}})
    return {"name": "Cream_Layers", "position": CREAM_AT, "scale": CAKE_SCALE, "children": kids}


def edit_bar():
    holds = [("Rotate_Left_Btn", "btn_turn_left", "rotate_left_Btn_Down"),
             ("Rotate_Right_Btn", "btn_turn_right", "rotate_right_Btn_Down"),
             ("Up_Btn", "btn_move_up", "Up_Btn_Down"),
             ("Down_Btn", "btn_move_down", "Down_Btn_Down")]
    kids = [{"name": "Menu_Bar_Strip", "sprite": {"art": "edit_bar", "order": O_EDIT}}]
    x = -3.0
    for name, art, press in holds:
        kids.append({"name": name, "position": [x, 0], "sprite": {"art": art, "order": O_EDIT + 1},
                     "trigger": {"size": [1.05, 1.05]},
                     "behaviours": [{"class": "Hold_Button", "fields": {
                         "target": DIRECTOR, "press": press, "release": "Up_Btn_All"}}]})
        x += 1.2
    kids.append({"name": "Del_Btn", "position": [x, 0], "sprite": {"art": "btn_delete", "order": O_EDIT + 1},
                 "button": button("Del_Btn", [1.05, 1.05])})
    kids.append({"name": "Cross_Btn", "position": [x + 1.2, 0], "sprite": {"art": "btn_close", "order": O_EDIT + 1},
                 "button": button("Croos_Menu_Btn", [1.05, 1.05])})
    return {"name": "Menu_Bar", "position": [0, 4.2], "active": False, "children": kids}


def video_popup():
    return {"name": "Video_Popup", "position": [0, 0],
            "sprite": {"art": "panel_dim", "order": O_POPUP},
            # Taps beside the panel close it and reach nothing underneath.
            "button": {"class": "Video_Popup_Buttons", "operation": "No", "size": [15, 10]},
            "behaviours": [{"class": "VideoConfirmationPopup"}, {"class": "Video_Popup_Buttons"}],
            "children": [
                {"name": "Video_Popup_Panel", "position": [0, 0.3], "scale": 0.8,
                 "sprite": {"art": "panel", "order": O_POPUP + 1}},
                {"name": "Video_Popup_Icon", "position": [0, 1.0],
                 "sprite": {"art": "video_badge", "order": O_POPUP + 2}},
                {"name": "Video_Popup_Yes", "position": [-1.2, -1.2],
                 "sprite": {"art": "btn_yes", "order": O_POPUP + 2},
                 "button": {"class": "Video_Popup_Buttons", "target": "Video_Popup", "operation": "Yes",
                            "size": [1.5, 1.5]}},
                {"name": "Video_Popup_No", "position": [1.2, -1.2],
                 "sprite": {"art": "btn_no", "order": O_POPUP + 2},
                 "button": {"class": "Video_Popup_Buttons", "target": "Video_Popup", "operation": "No",
                            "size": [1.5, 1.5]}}]}


def cone_tool():
    # Waits out of view at the right until a cream colour is picked.
    return [
        {"name": "cone_tool", "position": [10.78, 0.2], "sprite": {"art": "cream_cone", "order": 45},
         "trigger": {"size": [1.2, 2.0]},
         "children": [
             {"name": "cone_tool_col", "position": [-0.35, -0.95], "trigger": {"size": [0.3, 0.3]}},
             {"name": "hand_cone", "position": [0.5, -0.4], "sprite": {"art": "hand_pointer", "order": 46,
                                                                       "visible": False}}]},
        {"name": "Cone_Layer_White", "position": CREAM_AT, "scale": CAKE_SCALE,
         "sprite": {"art": "cream_ring_white", "order": O_CREAM - 1, "visible": False, "mask": "inside"}},
        {"name": "Cone_Layer_White_After", "position": CREAM_AT, "scale": CAKE_SCALE,
         "sprite": {"art": "cream_ring_white", "order": O_FINISHED, "color": [1, 1, 1, 0]}},
    ]


def drag_hint():
    # At the start a hand shows the way three times, from the first topping to the cake, and
    # fades; after that the toppings speak for themselves.
    start, end = [PAGE_COLS[0] + 0.35, PAGE_ROWS[0] - 0.55], [-0.3, -1.6]
    xs, ys, alpha = [], [], []
    for i in range(3):
        t = 0.6 + i * 2.2
        xs += [[t, start[0]], [t + 1.3, end[0]]]
        ys += [[t, start[1]], [t + 1.3, end[1]]]
        alpha += [[t, 0], [t + 0.2, 1], [t + 1.4, 1], [t + 1.8, 0]]
    return {"name": "Drag_Hint", "position": start, "rotation": 15,
            "sprite": {"art": "hand_pointer", "order": O_CORNER, "color": [1, 1, 1, 0]},
            "animator": {"length": 7.4, "loop": False, "tracks": [
                {"property": "x", "keys": [[0, start[0]]] + xs},
                {"property": "y", "keys": [[0, start[1]]] + ys},
                {"property": "alpha", "keys": [[0, 0]] + alpha}]}}


def director():
    fields = {
        "menu_Bar": "Menu_Bar",
        "Round_cake_Layer": [f"Round_Cake_Layer_{i + 1}" for i in range(len(LAYERS))],
        "Cake_Cone_Sprite_Mask": [f"Cake_Cone_Layer_{i + 1}" for i in range(5)],
        "Cone_tool_s": [f"cream_cone" for _ in range(5)],
        "Right_btn_round_cake": "Right_btn_round_cake", "Left_btn_round_cake": "Left_btn_round_cake",
        "Right_btn_other_cake": "Right_btn_other_cake", "Left_btn_other_cake": "Left_btn_other_cake",
        "Round_Cake": "Round_Cake", "Square_Cake": "Square_Cake", "Star_Cake": "Star_Cake",
        "Main_Bg": "Main_Bg", "Second_Bg": "Second_Bg",
        "After_Active_Layer": [f"After_Active_Layer_{i + 1}" for i in range(5)],
        "loading": "Loading", "active_layer_s": "Layer_Sound",
        "star_1": "Star_Burst", "end_p": "End_Burst",
    }
    for i in range(1, 6):
        fields[f"cone_Box_Collider_{i}"] = []
        fields["cone_SpriteMaskr_1" if i == 1 else f"cone_SpriteMask_{i}"] = []
    return {"name": DIRECTOR, "behaviours": [{"class": "Topping_Main", "fields": fields}]}


def scene():
    objects = [
        {"name": "GeneralScript", "behaviours": [{"class": "GeneralScript"}]},
        {"name": "Main_Bg", "sprite": {"art": "topping_backdrop", "order": O_BG}},
        {"name": "Second_Bg", "active": False, "sprite": {"art": "party_backdrop", "order": O_BG + 1}},
        director(),
        cake("round", True), cake("square", False), cake("star", False),
        {"name": "Cake_Position"},
        cream_layers(),
        side_menu(),
        edit_bar(),
        drag_hint(),
        {"name": "Next_Btn", "position": [-10, -1.01], "sprite": {"art": "btn_next", "order": O_NEXT},
         "button": button("Next_Btn", [1.8, 1.8]),
         "children": [{"name": "Next_Btn_Glow", "scale": 1.3, "sprite": {"art": "glow", "order": O_NEXT - 1},
                       "animator": {"length": 1.6, "loop": True, "tracks": [
                           {"property": "scale", "keys": [[0, 1.15], [0.8, 1.45], [1.6, 1.15]]}]}}]},
        {"name": "Next_Btn_2", "position": [-13.91, -1.01], "sprite": {"art": "btn_next", "order": O_NEXT}},
        {"name": "Reload_Btn", "position": [-6.75, 4.25], "sprite": {"art": "btn_reload", "order": O_CORNER},
         "button": button("reload", [1.2, 1.2])},
        {"name": "Home", "position": [-5.45, 4.25], "scale": 0.75, "sprite": {"art": "btn_home", "order": O_CORNER},
         "button": {"class": "Home_Btn", "operation": "Homee_Btn", "size": [1.6, 1.6]},
         "behaviours": [{"class": "Home_Btn"}]},
        {"name": "Tap-to-Eat-Text", "position": [2.9, 0.4], "rotation": 20,
         "sprite": {"art": "hand_pointer", "order": O_NEXT, "visible": False}},
        # Bite marks are copies of these; they wait far below the view.
        {"name": "Bite_Mark", "position": [0, -20], "mask": {"art": "mask_blob"}},
        {"name": "DepthMask", "position": [2, -20], "mask": {"art": "mask_blob"}},
        burst("Star_Burst", [0, -1.2], "star", 18),
        burst("End_Burst", [0, -1.2], "sparkle", 24),
        burst("Cake_Star_Burst", [0, -1.2], "star", 10),
        burst("Cake_End_Burst", [0, -1.2], "sparkle", 12),
        sound("Layer_Sound", "layer_swap"),
        sound("Bite_Sound", "bite"),
        sound("eatingsound", "munch"),
        {"name": "Eat_Voice", "audio": {"clip": "voice_tap_to_eat", "volume": 1.0},
         "behaviours": [{"class": "for_voic_Play", "fields": {"eating_s": "Eat_Voice"}}]},
        *cone_tool(),
        video_popup(),
        sound_manager_object(),
        # Between decorating and eating: it hides itself once full, and the cake is there to eat.
        overlay_object("LoadingScene1"),
        # On the way out to the mini game.
        overlay_object("LoadingScene", "Loading_2"),
    ]
    return {"objects": objects}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "topping.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(dumps(scene()) + "\n")


if __name__ == "__main__":
    main()
