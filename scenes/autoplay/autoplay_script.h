#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

// One scene's part of a demo round, read from assets/autoplay/<scene file>.json: what a child
// would do, step by step, with the pointer only. Objects are named as in the scene; "{cake}"
// in a name stands for the cake the round chose (1 round, 2 square, 3 star), and
// "{gate_digit_1}", "{gate_digit_2}" for the digits of the answer of the grown-ups' gate that is up.
//
//   {"wait": 1.5}                                    let the scene play
//   {"tap": "Play_Btn", "offset": [0, 0.2], "hold": 0.6, "spread": [0.9, 0.5]}
//   {"drag": "Flour_Box", "to": "Plate_Center", "seconds": 0.2, "hold": 0.3}
//   {"drag": "Knife_2", "part": "Knife_2_col", "to": "Line_Right", "seconds": 0.33}
//   {"stir": "Spoon", "offset": [0, -0.6], "around": "Plate_Center", "radius": [1.8, 0.5],
//    "angle_step": 0.9, "every": 0.05, "max": 60, "until": {"trigger_off": "Spoon"}}
//   {"repeat": 40, "until": {"inactive": "Crush_Plate"}, "steps": [ ... ]}
//   {"if": {"tappable": "Privacy_Accept_Btn"}, "steps": [ ... ], "else": [ ... ]}
// A point may stand in for a name: [x, y] in world units. "note" is ignored on any step.
// Conditions: {"active": name}, {"inactive": name}, {"tappable": name} (shown, on screen and
// its button on), {"trigger_off": name}, {"cake": 1}.
namespace autoplay {

struct Target {
    std::string name;  // empty: the point alone
    engine::Vec2 point;  // the point, or an offset from the named object
};

struct Condition {
    enum class Kind { Active, Inactive, Tappable, TriggerOff, Cake };
    Kind kind = Kind::Active;
    std::string name;
    int cake = 0;
};

struct Step {
    enum class Kind { Wait, Tap, Drag, Stir, Repeat, If };
    Kind kind = Kind::Wait;
    float seconds = 0;  // wait; the length of a drag
    float hold = 0;     // held before letting go
    bool release = true;
    Target at;          // tap point, drag or stir grab
    Target to;          // drag end
    std::string part;   // drag: the part of the item that must come to `to`
    engine::Vec2 spread;  // tap: scatter each time the step runs
    Target around;      // stir centre
    engine::Vec2 radius;
    float angleStep = 0.9f;
    float every = 0.05f;
    int count = 1;      // repeat times, stir moves at most
    std::optional<Condition> until;
    std::optional<Condition> when;
    std::vector<Step> steps;
    std::vector<Step> otherwise;
    std::string where;  // "step 3.2", for error messages
};

struct Script {
    std::vector<Step> steps;
};

// Limits on what is read: the file, the nesting and the counts.
constexpr size_t kMaxFileBytes = 256 * 1024;
constexpr int kMaxDepth = 8;
constexpr int kMaxSteps = 4000;
constexpr int kMaxCount = 1000;
constexpr float kMaxSeconds = 600;

// Throws engine::EngineError with the file, the step and what was wrong.
Script ParseScript(const std::string& text, const std::string& file);
Script LoadScript(const std::string& path);

// Objects that cover the game now and then (a test ad) and are closed whenever they show:
// {"close_when_shown": ["AdSim_Close"]}.
std::vector<std::string> LoadInterruptions(const std::string& path);

}  // namespace autoplay
