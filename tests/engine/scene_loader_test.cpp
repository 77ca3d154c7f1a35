/*
 * Feeds small scenes to the loader and checks either the one-line error it gives or the objects it
 * builds. The refusal tests go through ErrorOf, which loads a text into a new world and returns
 * the message, so a whole table of faults can be compared as plain strings. Art, sound and
 * behaviour names in the scenes are looked up for real, in the fixture assets and the behaviour
 * registry. The last test covers the library that lists the scenes by name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene_loader.h"
#include "tests/engine/probe.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using nlohmann::json;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

// Returns the loader's message, or "(loaded)" when the scene was accepted; no expected message
// reads like that, so a fault that slips through fails the comparison. The text itself must be
// valid JSON, because only EngineError is caught here. No file is read: "bad.json" is just the
// name the message starts with.
std::string ErrorOf(const std::string& text) {
    engine::World world;
    engine::AssetCatalog assets(kAssets);
    try {
        engine::LoadScene(world, assets, json::parse(text), "bad.json");
    } catch (const engine::EngineError& e) {
        return e.what();
    }
    return "(loaded)";
}
}  // namespace

TEST(SceneLoader, RefusesABadFileWithOneLineNamingFileObjectFieldAndFault) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // Each scene has a single fault, and the path in the message counts from 0:
    // /objects/1/children/0/name is the first child of the second object. That case also shows
    // that names must be unique across the whole file, children included. A button without a
    // target looks for its behaviour on its own object. An object without a name cannot be quoted,
    // so its line leaves that part out.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Nope"}]}]})",
         R"(bad.json: /objects/0/behaviours/0/class: object "A": unknown behaviour class "Nope")"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe", "fields": {"colour": 1}}]}]})",
         R"(bad.json: /objects/0/behaviours/0/fields/colour: object "A": behaviour Probe has no field "colour")"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe", "fields": {"label": 5}}]}]})",
         R"(bad.json: /objects/0/behaviours/0/fields/label: object "A": expected a text, found 5)"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe", "fields": {"count": 1.5}}]}]})",
         R"(bad.json: /objects/0/behaviours/0/fields/count: object "A": expected an integer, found 1.5)"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe", "fields": {"partner": "Ghost"}}]}]})",
         R"(bad.json: /objects/0/behaviours/0/fields/partner: object "A": no object "Ghost" in the scene)"},
        {R"({"objects": [{"name": "A", "sprite": {"art": "nothing"}}]})",
         R"(bad.json: /objects/0/sprite/art: object "A": no picture "nothing" in assets/art)"},
        {R"({"objects": [{"name": "A", "audio": {"clip": "silence"}}]})",
         R"(bad.json: /objects/0/audio/clip: object "A": no sound "silence" in assets/sound)"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "A"}]}]})",
         R"(bad.json: /objects/1/children/0/name: object "A": a second object has this name)"},
        {R"({"objects": [{"name": "A", "positon": [1, 2]}]})",
         R"(bad.json: /objects/0/positon: object "A": unknown key "positon")"},
        {R"({"objects": [{"name": "A", "position": [1]}]})",
         R"(bad.json: /objects/0/position: object "A": expected a position [x, y] or [x, y, z], found [1])"},
        {R"({"objects": [{"name": "A", "sprite": {"art": "box", "mask": "sideways"}}]})",
         R"(bad.json: /objects/0/sprite/mask: object "A": expected one of "none", "inside", "outside", found "sideways")"},
        {R"({"objects": [{"name": "A", "mask": {"art": "box", "orders": [9, 3]}}]})",
         R"(bad.json: /objects/0/mask/orders: object "A": expected [lowest, highest] sorting order)"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe"}], "button": {"class": "Probe", "operation": "Fly"}}]})",
         R"(bad.json: /objects/0/button/operation: object "A": behaviour Probe has no operation "Fly")"},
        {R"({"objects": [{"name": "A", "button": {"class": "Probe", "operation": "Count"}}]})",
         R"(bad.json: /objects/0/button/class: object "A": expected a behaviour Probe on "A", found none)"},
        {R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe"}], "button": {"class": "Probe", "operation": "CountBy"}}]})",
         R"(bad.json: /objects/0/button/argument: object "A": operation CountBy needs an integer argument)"},
        {R"({"objects": [{"position": [0, 0]}]})", R"(bad.json: /objects/0/name: every object needs a name)"},
        {R"({"things": []})", R"(bad.json: /things: unknown key "things")"},
    };
    // The whole line is compared, so a change to the loader's wording has to be made in the table
    // too.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.scene), c.message) << c.scene;
}

// A megabyte of outside text in any place the loader quotes stays a short line: the start of
// the value, then "...".
TEST(SceneLoader, AHugeValueIsQuotedAsAShortPrefix) {
    const std::string huge(1'048'576, 'x');
    // 57 characters and the three dots make 60, or 62 with the quotes.
    const std::string shown = "\"" + std::string(57, 'x') + "...\"";
    // The "@" marks where the huge text goes: as a value, as a class, as a key, as a reference and
    // as the object's own name.
    const std::string cases[] = {
        R"({"objects": [{"name": "A", "sprite": {"art": "@"}}]})",
        R"({"objects": [{"name": "A", "audio": {"clip": "@"}}]})",
        R"({"objects": [{"name": "A", "behaviours": [{"class": "@"}]}]})",
        R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe", "fields": {"@": 1}}]}]})",
        R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe", "fields": {"partner": "@"}}]}]})",
        R"({"objects": [{"name": "A", "@": 1}]})",
        R"({"objects": [{"name": "@", "sprite": {"art": "nothing"}}]})",
    };
    // Taken by value, because the table is const and the text is changed in the loop.
    for (std::string scene : cases) {
        // Only the first "@" is replaced, so a scene may hold just one.
        scene.replace(scene.find('@'), 1, huge);
        const std::string line = ErrorOf(scene);
        // Cut short, so that a line the loader failed to shorten does not flood the test output.
        SCOPED_TRACE(line.substr(0, 400));
        // The limit leaves room for the path, the object and the fault around the quoted text, and
        // a key may appear in the path as well.
        EXPECT_LT(line.size(), 400u);
        EXPECT_NE(line.find(shown), std::string::npos);
    }
}

TEST(SceneLoader, ATextThatIsNotJsonIsRefusedWithTheFileName) {
    cake_test::TempDir dir;
    const std::string path = (dir.Path() / "broken.json").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(path) << "{\"objects\": [";
    engine::World world;
    engine::AssetCatalog assets(kAssets);
    try {
        engine::LoadSceneFile(world, assets, path);
        FAIL();
    } catch (const engine::EngineError& e) {
        // Checks only how the line begins, with the bare file name and not the folder; what
        // follows the fault is left open.
        EXPECT_EQ(std::string(e.what()).rfind("broken.json: not valid JSON", 0), 0u) << e.what();
    }
}

TEST(SceneLoader, ComponentsAndReferencesAcrossTheFileAreRead) {
    // "A" refers to "C", which comes later in the file and sits inside "B", so references can only
    // be resolved once all objects are known.
    const std::string good = R"({"objects": [
      {"name": "A", "behaviours": [{"class": "Probe", "fields": {"partner": "C", "count": 3}}]},
      {"name": "B", "active": false, "tag": "egg", "scale": 2, "rotation": 45,
       "sprite": {"art": "box", "color": "#FF000080", "flipX": true, "mask": "outside", "order": 7},
       "trigger": {"size": [2, 1], "offset": [0.5, 0]}, "mask": {"art": "box", "orders": [3, 9]},
       "animator": {"length": 1, "tracks": [{"property": "y", "keys": [[0, 0], [1, 2]]}]},
       "image": {"fill": 0.25}, "text": {"text": "42", "align": "left"},
       "children": [{"name": "C"}]}]})";
    engine::World world;
    engine::AssetCatalog assets(kAssets);
    auto roots = engine::LoadScene(world, assets, json::parse(good), "good.json");
    // "C" is a child and does not count as a root. This is an ASSERT because roots[1] is used
    // right after it.
    ASSERT_EQ(roots.size(), 2u);
    auto& b = *roots[1];
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_EQ(b.Tag(), "egg");
    // A single number scales all three axes.
    EXPECT_EQ(b.LocalScale(), (engine::Vec3{2, 2, 2}));
    // The last two digits of the colour are its alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(b.GetSprite()->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(b.GetSprite()->mask, engine::MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(b.GetTriggerBox()->size.x, 2.0f);
    // The orders are [3, 9]: 2 lies just below the range, while 9 is its upper end and still
    // belongs to it.
    EXPECT_FALSE(b.GetSpriteMask()->Affects(2));
    EXPECT_TRUE(b.GetSpriteMask()->Affects(9));
    EXPECT_EQ(b.GetUiText()->align, engine::TextAlign::Left);
    auto* probe = roots[0]->GetBehaviour<Probe>();
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->partner.Raw(), b.FindChild("C"));
}

TEST(SceneLibrary, IndexIsCheckedAndNamesKeepTheirBlanks) {
    engine::SceneLibrary library(kAssets);
    EXPECT_EQ(library.First(), "Alpha");
    EXPECT_TRUE(library.Has("Beta Scene"));
    // A blank and an underscore are different characters in a scene name; neither is turned into
    // the other.
    EXPECT_FALSE(library.Has("Beta_Scene"));
    // The index is read in the constructor, so a missing folder already fails there and not at the
    // first lookup.
    EXPECT_THROW(engine::SceneLibrary(CAKE_TEST_FIXTURES "/no_such_folder"), engine::EngineError);
}
