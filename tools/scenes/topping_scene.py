#!/usr/bin/python3
"""Writes the decorating scene, assets/scenes/topping.json.

The scene has many objects that follow a few patterns (tray toppings on four
menu pages, three cakes, the edit bar's buttons), so it is made here rather
than by hand:

    tools/scenes/topping_scene.py [SCENE_FILE]

It writes the loading overlay, the sound manager and the pause block with the shared
blocks of overlay.py, sound_manager.py and pause.py. Layout, in world units (x -7.5..7.5, y -5..5):
the cake stands in the middle with its top face around y -1.5; the side menu
is at the top right, its rows of toppings all above the cake's box, since
pages slide across the screen and a topping that passed through the box
would land on the cake; the edit bar sits along the top; "Next_Btn" comes in
at the left.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))
import cake_tops  # noqa: E402  the cakes' top faces, shared with their pictures
from overlay import dumps, overlay_object  # noqa: E402
from pause import pause_objects  # noqa: E402
from sound_manager import sound_manager_object  # noqa: E402

DIRECTOR = "Back_Ground_Topping"
CAKE_AT = [0, -1.6]
CAKE_SCALE = 1.15  # the box scales with it: world y -3.1 .. 0.24
CAKE_BOX = {"size": [4.6, 2.9], "offset": [0, 0.15]}
MENU_AT = [5.75, 1.35]
PAGE_ROWS = [3.6, 2.65, 1.7]  # world y of the tray rows: all above the cake's box
CREAM_ROW = 0.75  # the cream buttons' row under them, on pages 1 to 3
TRAY_SCALE = 0.9  # so that four rows fit the tray
PAGE_COLS = [5.0, 6.5]
ARROW_Y = -0.75
OUT_RIGHT, OUT_LEFT = 15, -15

# Sorting orders, bottom to top. Cream colour n is drawn at O_CREAM + n - 1, inside its own
# spots' masks; what is eaten (cake, layer, finished cream, toppings) lies in BITTEN; the
# plate lies under it all and stays when the cake is eaten.
O_PLATE = 8
O_BG, O_PIPING_GLOW, O_CAKE, O_LAYER, O_CREAM, O_FINISHED, O_FINISH_TOP = 0, 9, 10, 11, 12, 17, 18
O_TRAY, O_TRAY_ITEM, O_LOCK, O_ARROW = 19, 20, 25, 26
O_CONE = 45
O_BURST, O_NEXT, O_CORNER, O_EDIT, O_POPUP = 150, 160, 170, 200, 300
BITTEN = [O_PIPING_GLOW, O_BURST - 1]
TRIMMED = [O_FINISHED, O_FINISH_TOP]  # cut to the top of the cake in view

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
CREAMS_ON_PAGE = {1: [1, 2], 2: [3, 4], 3: [5]}  # cone colours, from 1, under each page's toppings
KINDS = ["round", "square", "star"]
SPOTS = 25  # per colour and cake: piped all, they cover its top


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
    name = f"Lock_{topping}"
    return {"name": name, "position": [0.28, -0.28],
            "sprite": {"art": "lock_badge", "order": O_LOCK},
            "button": {"class": "DestroyRewardedVideoAdCaller", "operation": "WatchRewardedVideo",
                       "size": [1.1, 1.1]},
            "behaviours": [
                {"class": "DestroyRewardedVideoAdCaller",
                 "fields": {"isRewardAd": True, "showPopup": True, "confirmationPopup": "Video_Popup"}},
                {"class": "LockItem"},
                {"class": "LockWiggle", "fields": {"play": f"{name}_Play"}}],
            "children": [
                {"name": f"{name}_Play", "position": [0.02, -0.14],
                 "sprite": {"art": "lock_play", "order": O_LOCK + 1}},
                # The locked topping itself, under the padlock (which wins where they overlap):
                # a tap on it wiggles the padlock. It goes with the lock when the topping opens.
                {"name": f"{name}_Item", "position": [-0.28, 0.28],
                 "button": {"class": "LockWiggle", "target": name, "operation": "Wiggle", "size": [0.95, 0.95]}}]}


def next_hint(name):
    # The next buttons come in at the left: a hand on their right points at them, as at
    # every kitchen's OK button.
    return {"name": name, "position": [1.55, 0.12], "rotation": 90,
            "sprite": {"art": "hand_pointer", "order": O_NEXT + 1},
            "animator": {"length": 1.0, "loop": True, "tracks": [
                {"property": "x", "keys": [[0, 1.6], [0.5, 1.35], [1.0, 1.6]]}]}}


def tray_topping(name, at, scale):
    t = {"name": f"Topping_{name}", "tag": "topping", "position": at, "scale": round(scale * TRAY_SCALE, 3),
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


def cone_button(cone):
    slot = CREAMS_ON_PAGE[next(p for p, cones in CREAMS_ON_PAGE.items() if cone in cones)].index(cone)
    return {"name": f"Cone_Btn_{cone}", "position": [PAGE_COLS[slot], CREAM_ROW - MENU_AT[1]],
            "sprite": {"art": f"cone_btn_{CREAMS[cone - 1]}", "order": O_TRAY_ITEM},
            "button": button("Cone_Tool_Btn", [1.1, 1.0], argument=cone)}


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
        kids += [cone_button(c) for c in CREAMS_ON_PAGE.get(n, [])]
        pages.append(page(n, 0 if n == 1 else OUT_RIGHT, kids))
    pages.append(page(4, OUT_RIGHT, [layer_swatch(i, n) for i, n in enumerate(LAYERS)]))
    arrows = [
        arrow("Right_btn_round_cake", 6.6, True, "Right_Btn_Rank", True),
        arrow("Left_btn_round_cake", 4.9, False, "Left_Btn_Rank", False),
        arrow("Right_btn_other_cake", 6.6, True, "Right_Btn_Rank_other", False),
        arrow("Left_btn_other_cake", 4.9, False, "Left_Btn_Rank_other", False),
    ]
    tray = {"name": "Menu_Tray", "sprite": {"art": "menu_tray", "order": O_TRAY}}
    return {"name": "Menu_Bar_Scale", "position": MENU_AT, "children": [tray] + pages + arrows + [cone_tool()]}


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
    trim = {"name": f"{title}_Cream_Trim", "mask": {"art": f"mask_trim_{kind}", "orders": TRIMMED}}
    plate = {"name": f"{title}_Cake_Plate", "sprite": {"art": f"cake_plate_{kind}", "order": O_PLATE}}
    return {"name": f"{title}_Cake", "position": CAKE_AT, "scale": CAKE_SCALE, "active": active,
            "children": [plate, sprite, trim, cone_spots(kind)]}


def spot_name(kind, cone, i):
    return f"{kind.capitalize()}_Spot_{cone}_{i + 1:02d}"


def cone_spots(kind):
    # The same 25 places for each colour; a colour's spots reveal only its own cream.
    centres, reach = cake_tops.spot_centres(kind, SPOTS)
    scale = round(reach / 100 * 1.1 / 0.44, 3)  # the dollop mask's inner radius is 0.44
    kids = []
    for cone in range(1, 6):
        order = O_CREAM + cone - 1
        for i, (x, y) in enumerate(centres):
            kids.append({"name": spot_name(kind, cone, i), "tag": "cone_layer",
                         "position": list(cake_tops.to_local(x, y)), "scale": scale,
                         "mask": {"art": "mask_cream_spot", "enabled": False, "orders": [order, order]},
                         "trigger": {"size": [0.7, 0.7], "enabled": False}})
    return {"name": f"{kind.capitalize()}_Cone_Spots", "children": kids}


def cream_layers():
    # On the cakes' canvas: a field of piped cream per colour, cut to shape by the spots while
    # piping and by the cake's trim once finished.
    kids = []
    for i, c in enumerate(CREAMS):
        kids.append({"name": f"Cake_Cone_Layer_{i + 1}", "active": False,
                     "sprite": {"art": f"cream_field_{c}", "order": O_CREAM + i, "mask": "inside"}})
    for i, c in enumerate(CREAMS):
        kids.append({"name": f"After_Active_Layer_{i + 1}", "active": False,
                     "sprite": {"art": f"cream_field_{c}", "order": O_FINISHED, "mask": "outside"}})
    kids.append({"name": "Cone_Layer_White_After",
                 "sprite": {"art": "cream_finish", "order": O_FINISH_TOP, "mask": "outside", "color": [1, 1, 1, 0]}})
    return {"name": "Cream_Layers", "position": CAKE_AT, "scale": CAKE_SCALE, "children": kids}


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
    return {"name": "Video_Popup", "position": [0, 0], "modal": True,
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


# The cone slides between local x 10.78 (away) and 4.45 (beside the cake). It belongs to the side
# menu, so it shrinks away with the menu when eating begins.
CONE_HOLDER_AT = [-1.4 - MENU_AT[0], 0.95 - MENU_AT[1]]


def bite_crumbs():
    # Each bite mark throws a few crumbs where it lands.
    return {"name": "Bite_Crumbs", "particles": {"art": "crumb", "count": 9, "lifetime": 0.7, "speed": 2.4,
                                                  "gravity": -7.0, "size": 0.3, "order": O_BURST,
                                                  "playOnAwake": True}}


def cone_tool():
    # Waits out of view at the right until a cream colour is picked; its tip is at the bottom.
    hand = {"name": "hand_cone", "position": [0.55, 0.1], "rotation": 25,
            "sprite": {"art": "hand_pointer", "order": O_CONE + 1, "visible": False},
            "animator": {"length": 1.2, "loop": True, "tracks": [
                {"property": "x", "keys": [[0, 0.55], [0.6, 0.35], [1.2, 0.55]]},
                {"property": "y", "keys": [[0, 0.1], [0.6, -0.05], [1.2, 0.1]]}]}}
    tip = {"name": "cone_tool_col", "position": [0, -1.15], "trigger": {"size": [0.35, 0.35]},
           "behaviours": [{"class": "Cone_Collider", "fields": {"cone_s": "Cone_Sound"}}]}
    cone = {"name": "cone_tool", "position": [10.78, 0], "sprite": {"art": "cream_cone_white", "order": O_CONE},
            "trigger": {"size": [1.5, 2.4]},
            "behaviours": [{"class": "Drag_Topping_2"}],
            "children": [tip, hand]}
    return {"name": "Cone_Holder", "position": CONE_HOLDER_AT, "children": [cone]}


def piping_glow():
    return [
        # Behind the cake while piping: the place to pipe on.
        {"name": "Cone_Layer_White", "position": [CAKE_AT[0], CAKE_AT[1] + 0.75], "scale": [2.3, 1.2],
         "sprite": {"art": "glow", "order": O_PIPING_GLOW, "visible": False, "mask": "outside"},
         "animator": {"length": 1.6, "loop": True, "tracks": [
             {"property": "alpha", "keys": [[0, 0.55], [0.8, 1.0], [1.6, 0.55]]}]}},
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
        "Cone_tool_s": [f"cream_cone_{c}" for c in CREAMS],
        "Right_btn_round_cake": "Right_btn_round_cake", "Left_btn_round_cake": "Left_btn_round_cake",
        "Right_btn_other_cake": "Right_btn_other_cake", "Left_btn_other_cake": "Left_btn_other_cake",
        "Round_Cake": "Round_Cake", "Square_Cake": "Square_Cake", "Star_Cake": "Star_Cake",
        "Main_Bg": "Main_Bg", "Second_Bg": "Second_Bg",
        "After_Active_Layer": [f"After_Active_Layer_{i + 1}" for i in range(5)],
        "loading": "Loading", "active_layer_s": "Layer_Sound",
        "star_1": "Star_Burst", "end_p": "End_Burst",
    }
    for i in range(1, 6):
        spots = [spot_name(kind, i, n) for kind in KINDS for n in range(SPOTS)]
        fields[f"cone_Box_Collider_{i}"] = spots
        fields["cone_SpriteMaskr_1" if i == 1 else f"cone_SpriteMask_{i}"] = spots
    return {"name": DIRECTOR, "behaviours": [{"class": "Topping_Main", "fields": fields}]}


def scene():
    objects = [
        {"name": "GeneralScript", "behaviours": [{"class": "GeneralScript"}]},
        {"name": "Main_Bg", "sprite": {"art": "topping_backdrop", "order": O_BG}},
        # While eating, taps beside the cake go to the little eating rectangle of Final_Scene.
        {"name": "Second_Bg", "active": False, "sprite": {"art": "party_backdrop", "order": O_BG + 1},
         "trigger": {"size": [15, 10]},
         "behaviours": [{"class": "EatScript", "fields": {"fsScript": "Final_Scene"}}]},
        {"name": "Final_Scene", "behaviours": [{"class": "FinalScene"}]},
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
                           {"property": "scale", "keys": [[0, 1.15], [0.8, 1.45], [1.6, 1.15]]}]}},
                      next_hint("Next_Btn_Hint")]},
        {"name": "Next_Btn_2", "position": [-13.91, -1.01], "sprite": {"art": "btn_next", "order": O_NEXT},
         "button": {"class": "Next_Btn_2_for_Toping_Scene", "operation": "Next_Btn_2", "size": [1.8, 1.8]},
         "behaviours": [{"class": "Next_Btn_2_for_Toping_Scene", "fields": {"loading": "Loading_2"}}],
         "children": [{"name": "Next_Btn_2_Glow", "scale": 1.3, "sprite": {"art": "glow", "order": O_NEXT - 1},
                       "animator": {"length": 1.6, "loop": True, "tracks": [
                           {"property": "scale", "keys": [[0, 1.15], [0.8, 1.45], [1.6, 1.15]]}]}},
                      next_hint("Next_Btn_2_Hint")]},
        {"name": "Reload_Btn", "position": [-6.75, 4.25], "sprite": {"art": "btn_reload", "order": O_CORNER},
         "button": button("reload", [1.2, 1.2])},
        {"name": "Home", "position": [-5.45, 4.25], "scale": 0.75, "sprite": {"art": "btn_home", "order": O_CORNER},
         "button": {"class": "Home_Btn", "operation": "Homee_Btn", "size": [1.6, 1.6]},
         "behaviours": [{"class": "Home_Btn"}]},
        # A hand tapping on the cake: what to do next, without words.
        {"name": "Tap-to-Eat-Text", "position": [1.0, -1.3], "rotation": 15,
         "sprite": {"art": "hand_pointer", "order": O_NEXT, "visible": False},
         "animator": {"length": 1.0, "loop": True, "tracks": [
             {"property": "y", "keys": [[0, -1.3], [0.35, -1.55], [0.5, -1.55], [1.0, -1.3]]},
             {"property": "scale", "keys": [[0, 1.0], [0.35, 0.9], [0.5, 0.9], [1.0, 1.0]]}]}},
        # Bite marks are copies of these; they wait far below the view and cut only what is eaten.
        {"name": "Bite_Mark", "position": [0, -20], "scale": 0.85, "mask": {"art": "mask_bite", "orders": BITTEN},
         "children": [bite_crumbs()]},
        {"name": "DepthMask", "position": [2, -20], "scale": 0.85, "mask": {"art": "mask_bite", "orders": BITTEN}},
        burst("Star_Burst", [0, -1.2], "star", 18),
        burst("End_Burst", [0, -1.2], "sparkle", 24),
        burst("Cake_Star_Burst", [0, -1.2], "star", 10),
        burst("Cake_End_Burst", [0, -1.2], "sparkle", 12),
        sound("Layer_Sound", "layer_swap"),
        sound("Bite_Sound", "bite"),
        sound("eatingsound", "munch"),
        sound("Cone_Sound", "cream_squirt"),
        {"name": "Eat_Voice", "audio": {"clip": "voice_en_tap_to_eat", "volume": 1.0},
         "behaviours": [{"class": "for_voic_Play", "fields": {"eating_s": "Eat_Voice"}}]},
        *piping_glow(),
        video_popup(),
        sound_manager_object(),
        # Between decorating and eating: it hides itself once full, and the cake is there to eat.
        overlay_object("LoadingScene1"),
        # On the way out to the mini game.
        overlay_object("LoadingScene", "Loading_2"),
        # The top-left corner holds restart and home, so the pause button sits beside them.
        *pause_objects(at=(-4.15, 4.25)),
    ]
    return {"objects": objects}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "topping.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(dumps(scene()) + "\n")


if __name__ == "__main__":
    main()
