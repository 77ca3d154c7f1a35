/*
 * Runs the doccheck commands inside the test process and checks the exit status together with
 * parts of the printed text. Doccheck catches what RunDoccheck writes in a string stream, so no
 * program is started. The fixture keeps a scene test alive around each body so that the ads check
 * can find its package in the build settings; the last test does without it on purpose. Several
 * tests walk a table, with a trace that names the failing row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/doccheck/doccheck.h"
#include "tests/support/scene_test.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kFixtures = std::string(CAKE_TEST_FIXTURES) + "/ads/";

struct Outcome {
    int status;
    std::string out;
};

// `args` leaves out the program name, as RunDoccheck expects: the first entry is the command.
Outcome Doccheck(std::vector<std::string> args) {
    std::ostringstream out;
    const int status = RunDoccheck(std::move(args), out);
    return {status, out.str()};
}

// The build settings come from the game's assets, as the program loads them.
class DoccheckTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the settings are there before the body
    // runs and go after it.
    cake_test::SceneTest t{nullptr};
};

TEST_F(DoccheckTest, AnAcceptedDocumentShowsTheRecordAndTheValuesStoredInOrder) {
    // No package is given, so this also proves that the build settings supply
    // "com.sweetkitchen.cakemaker", which sits in the second record.
    const Outcome r = Doccheck({"ads", kFixtures + "ads_first.json"});
    EXPECT_EQ(r.status, doccheck::kAccepted) << r.out;
    EXPECT_THAT(r.out, HasSubstr("record 2 of 2 applies to \"com.sweetkitchen.cakemaker\""));
    const std::vector<std::string> expected = {
        "AppTitle = \"Cake Maker Kids\"",  "app_Id = \"com.sweetkitchen.cakemaker\"",
        "updateCounter = 1",               "pause_ads_sequence = 3",
        "menu_ads_sequence = 2",           "selection_ads_sequence = 1",
        "gameEnd_ads_sequence = 0",        "rewarded_ads_sequence = 2",
        "admobBanner = \"cake-banner\"",   "admobInterstial = \"cake-interstitial\"",
        "admobRewarded = \"cake-rewarded\"", "vireoId = \"3000003\"",
        "LovinID = \"cake-lovin\"",        "ironSourceId = \"cake-iron\"",
        "chartboostAppID = \"cake-cb-id\"", "chartboostAppSignature = \"cake-cb-signature\"",
    };
    // Each search starts where the last line was found, so a line that is present but too early in
    // the output fails.
    size_t at = 0;
    for (const std::string& line : expected) {
        // The two blanks and the line break pin the end of the value: "updateCounter = 1" does not
        // match a printed "updateCounter = 12".
        const size_t found = r.out.find("  " + line + "\n", at);
        // An ASSERT, because going on with npos as the start would make the lines after it fail as
        // well.
        ASSERT_NE(found, std::string::npos) << line << " in order, in:\n" << r.out;
        at = found;
    }
    EXPECT_THAT(r.out, HasSubstr("accepted"));
}

TEST_F(DoccheckTest, AGivenPackageChoosesItsOwnRecord) {
    const Outcome r = Doccheck({"ads", kFixtures + "ads_first.json", "com.sweetkitchen.pizzamaker"});
    EXPECT_EQ(r.status, doccheck::kAccepted) << r.out;
    EXPECT_THAT(r.out, HasSubstr("admobBanner = \"pizza-banner\""));
    // The other record's banner must be absent, or the output would mix values of two packages.
    EXPECT_THAT(r.out, Not(HasSubstr("cake-banner")));
}

TEST_F(DoccheckTest, TheAdsCheckSaysWhatTheGameWouldDo) {
    struct Case {
        std::string file;
        int status;
        std::string says;
    };
    // A file stands twice where two parts of its output matter. The first row holds both log lines
    // in one string, so they must follow each other directly. The odd sequences are accepted: 7 is
    // shown as it stands, and -1 earns a note without changing the status.
    const Case cases[] = {
        {"ads_bad_integer.json", doccheck::kRefused, "NativeAds: Json parse error\nNativeAds: Error parsing downloaded descriptor file\n"},
        {"ads_bad_integer.json", doccheck::kRefused, "\"menu_ads_sequence\": \"two\""},
        {"ads_truncated.json", doccheck::kRefused, "NativeAds: Json parse error"},
        {"ads_no_list.json", doccheck::kRefused, "no \"AppsList-Android\" list"},
        {"ads_other_apps.json", doccheck::kRefused, "no record has the \"Id\" \"com.sweetkitchen.cakemaker\""},
        {"ads_no_counter.json", doccheck::kRefused, "\"updateCounter\" 0 is never above"},
        {"ads_two_records.json", doccheck::kAccepted, "note: record 2 has the same \"Id\" and is ignored"},
        {"ads_two_records.json", doccheck::kAccepted, "admobBanner = \"first-banner\""},
        {"ads_odd_sequences.json", doccheck::kAccepted, "pause_ads_sequence = 7"},
        {"ads_odd_sequences.json", doccheck::kAccepted, "note: menu_ads_sequence -1 names no network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome r = Doccheck({"ads", kFixtures + c.file});
        // EXPECT lets the remaining rows run after a failure, and the output is added to show what
        // was printed instead.
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_THAT(r.out, HasSubstr(c.says));
    }
}

TEST_F(DoccheckTest, ThePermissionCheckGivesTheFlagOrTheError) {
    struct Case {
        std::string file;
        int status;
        std::string says;
    };
    // Text and boolean forms give the same flag, but the number 1 is refused. A permission of
    // false is still an accepted document, since the status judges the document and not the flag.
    const Case cases[] = {
        {"permission_text_true.json", doccheck::kAccepted, "CB_Promotion = true"},
        {"permission_bool_true.json", doccheck::kAccepted, "CB_Promotion = true"},
        {"permission_text_false.json", doccheck::kAccepted, "CB_Promotion = false"},
        {"permission_bool_false.json", doccheck::kAccepted, "CB_Promotion = false"},
        {"permission_number.json", doccheck::kRefused, "\"Permission\": 1 is neither true nor false"},
        {"permission_yes.json", doccheck::kRefused, "neither true nor false"},
        {"permission_empty_list.json", doccheck::kRefused, "\"CB_Permission\""},
        {"ads_first.json", doccheck::kRefused, "no \"CB_Permission\" list"},
        {"ads_truncated.json", doccheck::kRefused, "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome r = Doccheck({"permission", kFixtures + c.file});
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_THAT(r.out, HasSubstr(c.says));
    }
}

TEST_F(DoccheckTest, UsageErrorsExitWithTwo) {
    // The rows cover no command, an unknown one, too few and too many arguments, and a file that
    // cannot be read, which shares the usage status.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"adverts", kFixtures + "ads_first.json"},
        {"ads"},
        {"ads", kFixtures + "ads_first.json", "com.a", "com.b"},
        {"permission"},
        {"permission", kFixtures + "permission_bool_true.json", "extra"},
        {"ads", kFixtures + "no_such_file.json"},
        {"permission", kFixtures + "no_such_file.json"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome r = Doccheck(args);
        EXPECT_EQ(r.status, doccheck::kUsage) << r.out;
        // Both Usage and ReadDocumentFile start their message with this prefix, so one check fits
        // each row.
        EXPECT_THAT(r.out, HasSubstr("doccheck: "));
    }
    EXPECT_THAT(Doccheck({}).out, HasSubstr("doccheck ads <file> [<package id>]"));
}

// A plain TEST without the fixture, so no scene test sets up the build settings that the default
// package comes from.
TEST(DoccheckWithoutBuildSettings, NeedsThePackageGiven) {
    const Outcome missing = Doccheck({"ads", kFixtures + "ads_first.json"});
    // The status is usage and not refused, because the check stops before it opens the document.
    EXPECT_EQ(missing.status, doccheck::kUsage) << missing.out;
    // The same file passes once the package is named, so the settings serve just as a default.
    const Outcome given = Doccheck({"ads", kFixtures + "ads_first.json", "com.sweetkitchen.cakemaker"});
    EXPECT_EQ(given.status, doccheck::kAccepted) << given.out;
}

}  // namespace
