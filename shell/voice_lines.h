#pragma once
#include <string>
#include <vector>

// A scene's spoken lines, as data: assets/voice/<scene file>.json.
//
//   { "lines":   [ { "key": "tap_spoon", "text": "Tap the spoon!" }, ... ],
//     "moments": [ { "line": "tap_spoon", "when": "hint", "shows": ["Indicator_Biscuit_Spoon"] },
//                  { "line": "well_done", "when": "once", "shows": ["Good_Btn"] }, ... ] }
//
// A line's key names its clip (assets/sound/voice_<language>_<key>.ogg) and its English text is
// the message looked up in the language's catalog. A moment begins when every object it names
// shows: active, its sprite (if it has one) visible, and its middle inside the camera's view (so
// an OK button counts once it has slid in). What then happens depends on "when":
//   "hint"  the line is said, and the objects are the step's hint: they show again, with the
//           line, when the child has done nothing for a while (shell/idle_hints.h);
//   "once"  the line is said, and nothing comes back (praise, a greeting);
//   "idle"  nothing at first; the objects are a hint that comes back with the line.
// Lines with no moment are said by code (the eat prompt).
namespace shell {

enum class MomentKind { Hint, Once, Idle };

struct VoiceLine {
    std::string key;
    std::string text;
};

struct VoiceMoment {
    std::string line;
    MomentKind when = MomentKind::Hint;
    std::vector<std::string> shows;
};

struct LineTable {
    std::vector<VoiceLine> lines;
    std::vector<VoiceMoment> moments;

    const VoiceLine* Find(const std::string& key) const;
};

// A table from its text; throws an engine error with one line naming `where` and what was
// wrong (unknown "when", a moment naming no line, a key twice, a key that is not a file name).
LineTable ParseLineTable(const std::string& text, const std::string& where);

// The table of the scene whose file is `sceneFile` (its name, "biscuit_crush.json", is taken) under the assets
// root; an empty table when the scene has none.
LineTable LoadLineTable(const std::string& assetsRoot, const std::string& sceneFile);

// The clip of a line in a language: "voice_en_tap_spoon".
std::string VoiceClip(const std::string& language, const std::string& key);

}  // namespace shell
