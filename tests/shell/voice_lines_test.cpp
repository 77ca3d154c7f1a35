// The scenes' tables of spoken lines against the scene files: every hint a scene shows has a
// line, every line a clip and a text, and every object a moment waits for is in its scene.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/error.h"
#include "engine/scene_library.h"
#include "shell/voice_lines.h"

namespace {

const std::string kAssets = CAKE_SOURCE_ASSETS;

// A file that cannot be read gives the parser empty input, which makes it throw, so a wrong name
// fails the test and is not taken for an empty scene.
nlohmann::json SceneFile(const std::string& file) {
    std::ifstream in(std::filesystem::path(kAssets) / "scenes" / file);
    return nlohmann::json::parse(in);
}

// Every object of a scene file by name, and the pointing hands and arrows outside panels (a
// hint inside a modal panel is for the grown-ups who read it).
struct SceneNames {
    // Names are kept as a set, so two objects with the same name count as one.
    std::set<std::string> all;
    std::set<std::string> hints;
};

// Walks the object tree from the top. Once an object is modal, everything below it counts as
// inside a panel, however deep. Such objects still go into the full set, since a moment may wait
// for them, but not into the hints.
void Collect(const nlohmann::json& objects, bool inPanel, SceneNames& out) {
    for (const auto& o : objects) {
        const std::string name = o.at("name");
        out.all.insert(name);
        const bool panel = inPanel || o.value("modal", false);
        // Objects without a sprite, or with a sprite that names no art, get an empty text here and
        // so never match a hint picture.
        const std::string art = o.contains("sprite") ? o["sprite"].value("art", "") : "";
        if (!panel && (art == "hand_pointer" || art == "arrow_hint")) out.hints.insert(name);
        if (o.contains("children")) Collect(o["children"], panel, out);
    }
}

SceneNames NamesOf(const std::string& file) {
    SceneNames names;
    Collect(SceneFile(file).at("objects"), false, names);
    return names;
}

bool HasClip(const std::string& clip) {
    return std::filesystem::exists(std::filesystem::path(kAssets) / "sound" / (clip + ".ogg"));
}

}  // namespace

TEST(VoiceLines, EveryHintOfEverySceneHasALineWithItsClipAndItsObjectsExist) {
    engine::SceneLibrary scenes(kAssets);
    // Kept across all scenes, because a clip is found by language and key alone: one key with two
    // texts would have one recording for both.
    std::map<std::string, std::string> textOfKey;
    int tables = 0;
    for (const std::string& scene : scenes.Names()) {
        const std::string file = scenes.FileOf(scene);
        // A scene with nothing to say yields a table without lines and still goes through the
        // checks, so a hint in it with no spoken line is reported.
        const shell::LineTable table = shell::LoadLineTable(kAssets, file);
        const SceneNames names = NamesOf(file);
        std::set<std::string> spoken;
        for (const auto& m : table.moments)
            for (const auto& name : m.shows) {
                EXPECT_TRUE(names.all.count(name)) << file << ": a moment waits for \"" << name << "\", not in the scene";
                // A line for an idle child does not count as speaking for a hint, even if it waits
                // for the same object; some other kind of moment must name it.
                if (m.when != shell::MomentKind::Idle) spoken.insert(name);
            }
        for (const std::string& hint : names.hints)
            EXPECT_TRUE(spoken.count(hint)) << file << ": the hint \"" << hint << "\" says nothing";
        for (const auto& line : table.lines) {
            for (const char* language : {"en", "it"})
                EXPECT_TRUE(HasClip(shell::VoiceClip(language, line.key))) << file << ": no " << language << " clip for \"" << line.key << "\"";
            // The first text seen for a key stays in the map. When the key turns up again nothing
            // is inserted, and the stored text must equal the new one.
            auto [it, added] = textOfKey.emplace(line.key, line.text);
            EXPECT_TRUE(added || it->second == line.text) << "\"" << line.key << "\" has two texts";
        }
        // Adds 1 for a scene that has lines and 0 for one that has none.
        tables += !table.lines.empty();
    }
    // Guards against tables that are not found: they would load as empty and leave the line checks
    // above with nothing to check.
    EXPECT_GE(tables, 9) << "the menu, the selection, six kitchens and the fruit game";
}

// Every scene where a child must act has a hint that comes back, and each kitchen praises.
TEST(VoiceLines, ScenesWhereTheChildActsHaveHintsAndKitchensPraise) {
    // The flag says whether the scene must also praise; only the selection is excused.
    const std::vector<std::pair<std::string, bool>> scenes = {
        {"selection.json", false},    {"biscuit_crush.json", true}, {"butter_slice.json", true},
        {"butter_mixing.json", true}, {"all_mixing.json", true},    {"baking.json", true},
        {"topping.json", true},       {"mini_game.json", true}};
    for (const auto& [file, praises] : scenes) {
        const shell::LineTable table = shell::LoadLineTable(kAssets, file);
        int hints = 0, once = 0;
        for (const auto& m : table.moments) {
            // The comparison adds 1 when it holds, so both kinds are counted in one pass; moments
            // of other kinds add to neither.
            hints += m.when == shell::MomentKind::Hint;
            once += m.when == shell::MomentKind::Once;
        }
        EXPECT_GT(hints, 0) << file;
        if (praises) {
            EXPECT_GT(once, 0) << file << " has no praise";
        }
    }
}

TEST(VoiceLines, ABadTableIsRefusedWithOneLineNamingWhatIsWrong) {
    // Each text is paired with a part of the message it must cause. The unknown "when" value is
    // quoted back, and a key may not contain a path such as "../x". The last text is an empty list
    // padded with 70000 spaces, and for it only the file name is looked for.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"lines": [{"key": "a", "text": "A"}], "moments": [{"line": "b", "when": "hint", "shows": ["X"]}]})",
         "the line \"b\" is not in \"lines\""},
        {R"({"lines": [{"key": "a", "text": "A"}], "moments": [{"line": "a", "when": "later", "shows": ["X"]}]})",
         "\"when\" is \"later\""},
        {R"({"lines": [{"key": "a", "text": "A"}, {"key": "a", "text": "B"}]})", "is there twice"},
        {R"({"lines": [{"key": "../x", "text": "A"}]})", "must be lower-case letters"},
        {R"({"lines": [{"key": "a"}]})", "expected a text \"text\""},
        {R"({"lines": [{"key": "a", "text": "A"}], "moments": [{"line": "a", "when": "hint", "shows": []}]})",
         "\"shows\" must list"},
        {R"([1, 2])", "expected an object"},
        {"{\"lines\": [" + std::string(70000, ' ') + "]}", "voice/t.json"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            shell::ParseLineTable(text, "voice/t.json");
            // Cut to 80 characters, because the padded text would otherwise flood the output.
            ADD_FAILURE() << "accepted " << text.substr(0, 80);
        } catch (const engine::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            // The message has to fit on one line even when the table it complains about is long.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}
