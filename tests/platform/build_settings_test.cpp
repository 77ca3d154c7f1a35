/*
 * Checks how build settings are loaded, looked up and refused. The accessor and bad-value tests
 * start from the real shipped file, read it into a JSON document, change one detail or a few, and
 * hand the text to the parser, so the rest of the input stays valid. A helper turns a thrown
 * engine error into its text, and the tests compare the wording, because the messages are part of
 * what is promised.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/error.h"
#include "platform/build_settings.h"

using nlohmann::json;
using platform::BuildSettings;

namespace {

// The folder comes from a macro that the build must define as a string. Since this is the shipped
// file, editing it can break these tests.
const std::string kShipped = std::string(CAKE_SOURCE_ASSETS) + "/settings.json";

// Parses the file anew for each caller, so a change made to one copy cannot reach another case.
json ShippedJson() {
    std::ifstream in(kShipped);
    return json::parse(in);
}

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const engine::EngineError& e) {
        return e.what();
    }
    // Differs from the expected messages, so an action that wrongly succeeds shows up as a plain
    // mismatch. Exceptions of other types pass through and fail the test.
    return "(no error)";
}

TEST(BuildSettings, ShippedFileLoads) {
    const BuildSettings settings = BuildSettings::Load(kShipped);
    EXPECT_EQ(settings.Int("mail.port"), 587);
    EXPECT_EQ(settings.Text("mail.subject"), "Cake Maker Kids");
    EXPECT_EQ(settings.Text("store.details_prefix"), "https://play.google.com/store/apps/details?id=");
    // The file holds the full address as well as its two parts; this keeps them in step when the
    // package name changes.
    EXPECT_EQ(settings.Text("store.game_page"),
              settings.Text("store.details_prefix") + settings.Text("app.package"));
    EXPECT_EQ(settings.Text("mail.extra_ca_file"), "");
    EXPECT_FALSE(settings.Text("mail.password_file").empty());
    for (const char* key : {"web.ad_config", "web.promotion_permission", "web.cross_promotion",
                            "web.native_ads", "web.more_apps", "store.maker_page",
                            "store.privacy_policy"})
        EXPECT_EQ(settings.Text(key).rfind("https://", 0), 0u) << key;
}

TEST(BuildSettings, AccessorsNameTheKeyTheyCannotGive) {
    json doc = ShippedJson();
    doc["mail"].erase("extra_ca_file");  // optional: reads as empty
    // A group the loader does not know is accepted as long as its values are texts or integers,
    // and is read by the same dotted path.
    doc["extra"] = {{"retries", 3}, {"label", "x"}};
    const BuildSettings settings = BuildSettings::FromText(doc.dump(), "settings.json");
    EXPECT_EQ(settings.Text("mail.extra_ca_file"), "");
    EXPECT_EQ(settings.Int("extra.retries"), 3);
    EXPECT_EQ(settings.Text("extra.label"), "x");
    EXPECT_TRUE(settings.Has("mail.host"));
    // A group is not a value, so it counts as absent, and asking for it as an integer below gives
    // the same "is not in" message as a misspelled key.
    EXPECT_FALSE(settings.Has("mail"));

    EXPECT_EQ(ErrorOf([&] { settings.Text("mail.hots"); }),
              "build setting \"mail.hots\" is not in settings.json");
    EXPECT_EQ(ErrorOf([&] { settings.Int("mail"); }),
              "build setting \"mail\" is not in settings.json");
    EXPECT_EQ(ErrorOf([&] { settings.Int("mail.host"); }),
              "build setting \"mail.host\" in settings.json is a text, not an integer");
    EXPECT_EQ(ErrorOf([&] { settings.Text("mail.port"); }),
              "build setting \"mail.port\" in settings.json is an integer, not a text");
}

struct BadCase {
    const char* what;
    // Edits a valid document in place, so the damage it does is the sole reason for the refusal.
    std::function<void(json&)> change;
    std::string message;
};

TEST(BuildSettings, BadFilesAreRefusedWithOneClearLine) {
    const std::string address = "an address beginning with http:// or https://";
    // Values are refused, not adjusted: 587.5 is not rounded, 70000 is above the port limit of
    // 65535, and 10000000000 does not fit in 32 bits, where the largest value is 2147483647. A
    // missing key is reported as "nothing", but an explicit null as "null", even for the optional
    // extra_ca_file. A dotted key is refused because "mail.host" would read like the path to host
    // inside mail. The password case says "found a value", so the secret is not repeated in the
    // message.
    const std::vector<BadCase> cases = {
        {"port as text", [](json& d) { d["mail"]["port"] = "abc"; },
         "settings.json: /mail/port: expected an integer, found \"abc\""},
        {"port as fraction", [](json& d) { d["mail"]["port"] = 587.5; },
         "settings.json: /mail/port: expected an integer, found 587.5"},
        {"port too big", [](json& d) { d["mail"]["port"] = 70000; },
         "settings.json: /mail/port: expected a port number from 1 to 65535, found 70000"},
        {"port zero", [](json& d) { d["mail"]["port"] = 0; },
         "settings.json: /mail/port: expected a port number from 1 to 65535, found 0"},
        {"port negative", [](json& d) { d["mail"]["port"] = -587; },
         "settings.json: /mail/port: expected a port number from 1 to 65535, found -587"},
        {"missing host", [](json& d) { d["mail"].erase("host"); },
         "settings.json: /mail/host: expected a text, found nothing"},
        {"missing group", [](json& d) { d.erase("web"); },
         "settings.json: /web: expected an object, found nothing"},
        {"group as array", [](json& d) { d["store"] = json::array({1}); },
         "settings.json: /store: expected an object, found an array"},
        {"ftp address", [](json& d) { d["web"]["ad_config"] = "ftp://apps.sweetkitchen.example/a"; },
         "settings.json: /web/ad_config: expected " + address +
             ", found \"ftp://apps.sweetkitchen.example/a\""},
        {"address without scheme", [](json& d) { d["web"]["more_apps"] = "apps.sweetkitchen.example"; },
         "settings.json: /web/more_apps: expected " + address + ", found \"apps.sweetkitchen.example\""},
        {"scheme only", [](json& d) { d["store"]["privacy_policy"] = "https://"; },
         "settings.json: /store/privacy_policy: expected " + address + ", found \"https://\""},
        {"address as number", [](json& d) { d["store"]["details_prefix"] = 5; },
         "settings.json: /store/details_prefix: expected a text, found 5"},
        {"empty text", [](json& d) { d["share"]["text"] = ""; },
         "settings.json: /share/text: expected a non-empty text, found \"\""},
        {"not an account", [](json& d) { d["mail"]["account"] = "reports"; },
         "settings.json: /mail/account: expected an e-mail address, found \"reports\""},
        {"null extra ca", [](json& d) { d["mail"]["extra_ca_file"] = nullptr; },
         "settings.json: /mail/extra_ca_file: expected a text, found null"},
        {"flag value", [](json& d) { d["ads"]["test_mode"] = true; },
         "settings.json: /ads/test_mode: expected a text or an integer, found true"},
        {"huge integer", [](json& d) { d["ads"]["limit"] = 10000000000LL; },
         "settings.json: /ads/limit: expected a 32-bit integer, found 10000000000"},
        {"dotted key", [](json& d) { d["mail.host"] = "x"; },
         "settings.json: /mail.host: expected a key name without dots, found \"mail.host\""},
        {"password in file", [](json& d) { d["mail"]["password"] = "abcdefghijklmnop"; },
         "settings.json: /mail/password: expected no password in this file (name a password_file "
         "instead), found a value"},
        {"top is array", [](json& d) { d = json::array(); },
         "settings.json: /: expected an object, found an array"},
    };
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.what);
        json doc = ShippedJson();
        bad.change(doc);
        EXPECT_EQ(ErrorOf([&] { BuildSettings::FromText(doc.dump(2), "settings.json"); }),
                  bad.message);
    }
}

TEST(BuildSettings, UnreadableOrBrokenFilesNameTheFileOnOneLine) {
    const std::string broken =
        ErrorOf([] { BuildSettings::FromText("{\n  \"web\": {\n    \"ad_config\": \n}", "settings.json"); });
    // Compares the beginning alone, as the rest is the JSON library's own wording. The two checks
    // after it make sure that the text stays on one line and loses the library's bracketed tag.
    EXPECT_EQ(broken.rfind("settings.json: not valid JSON: parse error at line 4, column 1", 0), 0u)
        << broken;
    EXPECT_EQ(broken.find('\n'), std::string::npos) << broken;
    EXPECT_EQ(broken.find("[json.exception"), std::string::npos) << broken;

    const std::string missing = ErrorOf([] { BuildSettings::Load("/nonexistent/folder/settings.json"); });
    // The message opens with the bare file name, as in the other errors, and then gives the full
    // path and the system's reason.
    EXPECT_EQ(missing,
              "settings.json: cannot read \"/nonexistent/folder/settings.json\": No such file or directory");
}

}  // namespace
