/*
 * Feeds damaged or oversized text to the ad, permission, promotion, simulator, scene and settings
 * readers and checks how each one says no. A table wraps the readers as callables over plain text,
 * so one loop can run every bad document through each of them and judge the exception text.
 * Further tests call the JSON helpers directly, to pin the nesting limit at its exact boundary and
 * the length of values quoted in messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ads/ad_document.h"
#include "engine/asset_catalog.h"
#include "engine/json_read.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "platform/ads_sim/sim_config.h"
#include "platform/build_settings.h"
#include "promo/promo_document.h"

// Documents a server (or a broken disk) could hand any reader: each is refused with one short
// line, and nothing of it is taken.

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Balanced, so depth is the only thing to object to: DeepArrays(2) gives [[]].
std::string DeepArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// The innermost value is the number 1, which adds no level: DeepObjects(2) gives {"a":{"a":1}}.
std::string DeepObjects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    s += std::string(depth, '}');
    return s;
}

// A file that cannot be opened yields an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Reader {
    const char* name;
    std::string good;  // a small document the reader takes
    // Results are discarded; a refusal has to arrive as an exception derived from std::exception.
    std::function<void(const std::string&)> read;
};

std::vector<Reader> Readers() {
    const std::string ads = R"({"Version": 1, "AppsList-Android": [{"Id": "a.b", "updateCounter": 2}]})";
    const std::string apps = R"({"Version": 1, "AppsList-Android": [{"Id": "a.b", "AppTitle": "Pizza"}]})";
    return {
        {"ad configuration", ads,
         [](const std::string& text) {
             ads::ReadAdDocument(text, [](const nlohmann::json& node) { return node.get<AdIdsObject>(); });
         }},
        {"permission", R"({"CB_Permission": [{"Permission": "true"}]})",
         [](const std::string& text) { ads::ReadPermissionDocument(text); }},
        {"promotion and more apps", apps,
         [](const std::string& text) {
             // A fresh target on each call, so no document sees what an earlier one left.
             promo::AppsDescriptor into;
             promo::ReadAppsDocument(text, into, [](const nlohmann::json& node) { return promo::ReadAppItem(node); });
         }},
        {"ads_sim.json", R"({"video_seconds": 2})",
         [](const std::string& text) { platform::ads_sim::AdSimConfig::Parse(text); }},
        {"scene file", R"({"objects": [{"name": "A"}]})",
         [](const std::string& text) {
             engine::World world;
             engine::AssetCatalog assets(CAKE_TEST_FIXTURES "/engine_assets");
             engine::LoadSceneText(world, assets, text, "hostile.json");
         }},
        {"settings", ReadFile(CAKE_TEST_FIXTURES "/sdl/settings.json"),
         [](const std::string& text) { platform::BuildSettings::FromText(text, "settings.json"); }},
    };
}

TEST(HostileDocuments, EveryReaderRefusesEachWithOneShortLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    // The NUL is appended as a char because a single literal would end at it. The braces fill
    // offsets 0 and 1, hence offset 2 in the expected text.
    const std::string nulTail = std::string("{}") + '\0' + "garbage";
    const Case cases[] = {
        {"200,000 nested arrays", DeepArrays(200'000), "deeper than 64"},
        {"200,000 nested objects", DeepObjects(200'000), "deeper than 64"},
        {"garbage after a NUL byte", nulTail, "NUL byte at offset 2"},
        {"a 10 MB string", "{\"AppTitle\": \"" + std::string(10'000'000, 'x') + "\"}", "more than the limit"},
        {"a cut string", "{\"AppTitle\": \"" + std::string(100'000, 'x'), "not valid JSON"},
    };
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        // Without this check, a reader that refuses everything would pass the loop below.
        EXPECT_NO_THROW(reader.read(reader.good));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            try {
                reader.read(c.text);
                // Reached only when the reader returned normally; the failure is not fatal, so the
                // remaining cases still run.
                ADD_FAILURE() << "taken";
            } catch (const std::exception& e) {
                const std::string line = e.what();
                EXPECT_THAT(line, HasSubstr(c.why));
                EXPECT_THAT(line, Not(HasSubstr("\n")));
                EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
            }
        }
    }
}

TEST(HostileDocuments, SixtyFourLevelsAreTakenAndSixtyFiveRefused) {
    EXPECT_NO_THROW(engine::ReadJson(DeepArrays(64)));
    // One outer object around 63 makes 64, the deepest nesting accepted.
    EXPECT_NO_THROW(engine::ReadJson("{\"a\":" + DeepObjects(63) + "}"));
    EXPECT_THROW(engine::ReadJson(DeepArrays(65)), engine::JsonReadError);
    EXPECT_THROW(engine::ReadJson(DeepObjects(65)), engine::JsonReadError);
}

// Values the game quotes in its error texts: a short prefix, however big or deep the value.
TEST(HostileDocuments, QuotedValuesAreShortPrefixes) {
    nlohmann::json deep = 1;
    // Moving hands over the nested value; a copy would walk the whole depth again on each round.
    for (int i = 0; i < 200'000; ++i) deep = nlohmann::json::array({std::move(deep)});
    const struct {
        const char* name;
        nlohmann::json value;
        // Shortened results are 60 characters with the dots: 57 brackets plus 3, or a quote, 56
        // letters and 3.
        std::string expected;
    } cases[] = {
        {"small", nlohmann::json::parse(R"({"a":[1,"x"]})"), R"({"a":[1,"x"]})"},
        {"deep", std::move(deep), std::string(57, '[') + "..."},
        {"long string", std::string(1'000'000, 'y'), "\"" + std::string(56, 'y') + "..."},
        {"many keys", nlohmann::json::parse(R"({"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9})"),
         R"({"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,...)"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::JsonPrefix(c.value), c.expected) << c.name;
    // Seven bytes less three for the dots leaves four, and the fourth is the first half of the
    // two-byte é, so it is dropped too.
    EXPECT_EQ(engine::TextPrefix("caf\xC3\xA9 au lait", 7), "caf...") << "a letter is not split";
}

}  // namespace
