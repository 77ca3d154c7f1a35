#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/ads_ids.h"
#include "engine/log.h"
#include "engine/error.h"
#include "engine/registry.h"
#include "platform/ad_networks.h"
#include "platform/net/curl_mailer.h"
#include "platform/net/curl_web.h"
#include "platform/services.h"
#include "platform/web_validators.h"
#include "shell/general_script.h"
#include "tests/support/http_test_server.h"
#include "tests/support/scene_test.h"

namespace {

using namespace std::chrono_literals;
using cake_test::HttpTestServer;
using cake_test::MemorySettings;
using cake_test::SceneTest;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The id a configuration record must carry, exactly, to be taken as this game's; fixtures and
// expected log lines are built around it.
const std::string kPackage = "com.sweetkitchen.cakemaker";


// Stored settings that remember the order of their writes, and which of them came as one
// batch (all or nothing on disk).
class RecordingSettings : public MemorySettings {
public:
    // Only the size of the batch is noted here; keys get into `writes` through the two setters
    // below.
    void Write(const platform::SettingsBatch& batch) override {
        batchSizes.push_back(batch.writes.size());
        MemorySettings::Write(batch);
    }
    std::vector<size_t> batchSizes;
    // Seeding by a test goes through here as well, so tests clear `writes` after preparing stored
    // values and before launching.
    void SetInt(const std::string& key, int32_t value) override {
        writes.push_back(key);
        MemorySettings::SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        writes.push_back(key);
        MemorySettings::SetString(key, value);
    }
    std::vector<std::string> writes;
};

// Of the ad networks only VireoAds is started here; it remembers its game ids.
class VireoOnly : public platform::AdNetworks, public platform::VireoSdk {
public:
    // The getters for other networks throw instead of handing out a dummy, so code that reaches
    // for one ends in an error rather than passing quietly.
    platform::AdMobSdk& AdMob() override { throw engine::EngineError("AdMob is not part of this test"); }
    platform::VireoSdk& Vireo() override { return *this; }
    platform::AppLovinSdk& AppLovin() override { throw engine::EngineError("AppLovin is not part of this test"); }
    platform::IronSourceSdk& IronSource() override { throw engine::EngineError("IronSource is not part of this test"); }
    platform::ChartboostSdk& Chartboost() override { throw engine::EngineError("Chartboost is not part of this test"); }

    void Initialize(const std::string& gameId) override { started.push_back(gameId); }
    bool IsInitialized() override { return !started.empty(); }
    bool IsReady() override { return false; }
    bool IsReady(const std::string&) override { return false; }
    void Show() override {}
    void Show(const std::string&, platform::VireoShowOptions) override {}

    std::vector<std::string> started;
};

// Gives each test a world with a started crash reporter, recorded settings and a real web client.
// The server is declared first and so destroyed last, after the client that talks to it. Launch
// creates the AdsIds, FramesUntilDownloaded drives it, and LinesStartingWith reads what it logged.
class AdsIdsTest : public ::testing::Test {
protected:
    HttpTestServer server{std::string(CAKE_TEST_FIXTURES) + "/ads"};
    SceneTest t{nullptr};
    RecordingSettings stored;
    VireoOnly networks;
    std::unique_ptr<platform::CurlWeb> web;
    GeneralScript* reporter = nullptr;

    AdsIdsTest() {
        t.Services().settings = &stored;
        t.Services().ads = &networks;
        UseWeb(Quick());
        // Class-wide values outlive a test; start each from what a fresh run would have.
        AdsIds::CB_Promotion = false;
        // Deliberately not 0, so that the creation test can tell that creation sets the counter to
        // 0.
        AdsIds::adsCounter = 7;
        AdsIds::instance = {};
        GeneralScript::_instance = {};
        // A crash reporter, started, so caught errors become mails.
        auto object = t.World().NewObject("Reports");
        reporter = static_cast<GeneralScript*>(
            &object->AddBehaviour(engine::BehaviourRegistry::Instance().Make("GeneralScript")));
        t.World().AddToScene(object);
        t.Frame();
    }
    // Creating an AdsIds sets this class-wide function, which would otherwise stay set after the
    // test's world is gone.
    ~AdsIdsTest() override { GeneralScript::textToShareSource = nullptr; }

    // The whole request gets 5 seconds, less than the 10 that FramesUntilDownloaded waits, so a
    // stuck download ends as a web error before the helper gives up.
    static platform::CurlWeb::Options Quick() {
        platform::CurlWeb::Options o;
        o.connect_timeout = 2s;
        o.total_timeout = 5s;
        return o;
    }
    // The service pointer is cleared first because the assignment destroys the former client. Call
    // this before Launch, since creation already starts the requests.
    void UseWeb(platform::CurlWeb::Options options) {
        t.Services().web = nullptr;
        web = std::make_unique<platform::CurlWeb>(options);
        t.Services().web = web.get();
    }

    // Creates an AdsIds as the first scene would, with the scene values `edit` sets.
    AdsIds& Launch(const std::string& configUrl, const std::string& permissionUrl,
                   const std::function<void(AdsIds&)>& edit = {}) {
        auto object = t.World().NewObject("Ads_Config");
        auto behaviour = engine::BehaviourRegistry::Instance().Make("AdsIds");
        auto& ids = static_cast<AdsIds&>(*behaviour);
        ids.adsIdsConfigLink = configUrl;
        ids.CB_permissionUrl = permissionUrl;
        // The values have to be in place before the behaviour joins its object and the scene:
        // creation publishes them and starts the downloads before Launch returns, without a frame
        // being run.
        if (edit) edit(ids);
        object->AddBehaviour(behaviour);
        t.World().AddToScene(object);
        return ids;
    }
    // The default permission document is a valid one that says false, so tests about the
    // configuration get neither a report nor a promotion from the other download.
    AdsIds& LaunchWith(const std::string& configFile, const std::string& permissionFile = "permission_bool_false.json") {
        return Launch(server.Url("/" + configFile), server.Url("/" + permissionFile));
    }

    // Runs frames until both downloads are over (real time, for real I/O); returns the frames run.
    int FramesUntilDownloaded(AdsIds& ids, std::chrono::milliseconds limit = 10s) {
        // Both downloads run as sequences on the behaviour, so a count of 0 means both have ended,
        // well or badly. Past the limit the failure is recorded and the loop left, so the test
        // goes on to its own checks instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int frames = 0;
        while (ids.RunningSequences() > 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the downloads did not end within the limit";
                break;
            }
            t.Frame();
            ++frames;
            // Gives the real network I/O time between frames; without it the loop would spin
            // through far more frames.
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }

    // Looks at error level only, where the game also logs plain progress such as "AdsIds:
    // Descriptor downloaded", so a line found here need not mean a failure. The prefix has to
    // stand at position 0.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : t.log.Texts(LogLevel::Error))
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

// Both addresses hang, so no answer can alter anything while the values are checked. Three ids are
// stored and must win over the scene's; the others have only a scene value and must fall back to
// it.
TEST_F(AdsIdsTest, CreationPublishesStoredIdsOverSceneOnesAndBecomesPersistent) {
    stored.SetString("admobBanner", "stored-banner");
    stored.SetString("LovinID", "stored-lovin");
    stored.SetString("vireoId", "stored-vireo");
    // Drops the three seeding writes, so that the check for no writes below speaks of creation
    // alone.
    stored.writes.clear();
    AdsIds& ids = Launch(server.Url("/hang"), server.Url("/hang"), [](AdsIds& a) {
        a.admobBanner = "scene-banner";
        a.admobInterstial = "scene-interstitial";
        a.admobRewarded = "scene-rewarded";
        a.LovinID = "scene-lovin";
        a.ironSourceId = "scene-iron";
        a.adsPosition = platform::AdMobPosition::TopRight;
        a.bannerType = BannerType::Smart_Banner;
        a.moreGames = "https://example.test/maker";
        a.ratesusAndroid = "https://example.test/rate";
        a.privacypolicy = "https://example.test/privacy";
        a.textToShare = "look at my cake";
    });

    // Everything is published at creation, while the downloads are still out.
    EXPECT_EQ(AdsIds::instance.Raw(), &ids);
    // The fixture left 7 here, so the 0 comes from creation.
    EXPECT_EQ(AdsIds::adsCounter, 0);
    EXPECT_EQ(AdsIds::admobBan, "stored-banner");
    EXPECT_EQ(AdsIds::admobInter, "scene-interstitial");
    EXPECT_EQ(AdsIds::admobReward, "scene-rewarded");
    EXPECT_EQ(AdsIds::_lovinid, "stored-lovin");
    EXPECT_EQ(AdsIds::_ironId, "scene-iron");
    EXPECT_EQ(AdsIds::_adsposition, platform::AdMobPosition::TopRight);
    EXPECT_EQ(AdsIds::Banner_Type, BannerType::Smart_Banner);
    EXPECT_EQ(AdsIds::more_games, "https://example.test/maker");
    EXPECT_EQ(AdsIds::rates_us, "https://example.test/rate");
    EXPECT_EQ(AdsIds::privacy_policy, "https://example.test/privacy");
    // The stored VireoAds id is not published in a class-wide field checked here; it shows in the
    // id the network was started with.
    EXPECT_THAT(networks.started, ElementsAre("stored-vireo"));
    EXPECT_EQ(ids.RunningSequences(), 2) << "both downloads run side by side";
    ASSERT_TRUE(GeneralScript::textToShareSource);
    EXPECT_EQ(GeneralScript::textToShareSource(), "look at my cake");
    EXPECT_TRUE(stored.writes.empty());

    ASSERT_EQ(t.World().PersistentRoots().size(), 1u);
    EXPECT_EQ(t.World().PersistentRoots()[0].get(), &ids.Object());
}

// Creation goes in steps: the AdMob ids are published, VireoAds is started, then the AppLovin id
// is published and the downloads begin. With no ad networks the second step throws, and the checks
// on either side show where creation stopped.
TEST_F(AdsIdsTest, AFailingCreationStepIsReportedAndSkipsTheRest) {
    t.Services().ads = nullptr;  // starting VireoAds fails
    // A marker no launch would publish: finding it afterwards proves that the step was not
    // reached.
    AdsIds::_lovinid = "from before";
    AdsIds& ids = Launch(server.Url("/ads_first.json"), server.Url("/permission_bool_true.json"),
                         [](AdsIds& a) { a.admobBanner = "scene-banner"; });
    EXPECT_EQ(AdsIds::admobBan, "scene-banner") << "the steps before it ran";
    EXPECT_EQ(AdsIds::_lovinid, "from before") << "the steps after it did not";
    EXPECT_EQ(ids.RunningSequences(), 0) << "no download started";
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_THAT(t.mailer.sent[0].body, StartsWith("function not set\n"));
    EXPECT_THAT(t.mailer.sent[0].body, HasSubstr("ad networks"));
}

// The behaviour is made but never added to an object or a scene, so nothing is launched and the
// fields still hold their starting values.
TEST_F(AdsIdsTest, SceneValuesStartAsTheBuildSettings) {
    auto made = engine::BehaviourRegistry::Instance().Make("AdsIds");
    auto& ids = static_cast<AdsIds&>(*made);
    const platform::BuildSettings& build = platform::Build();
    EXPECT_EQ(ids.bannerType, BannerType::Simple_Banner);
    EXPECT_EQ(ids.CB_permissionUrl, build.Text("web.promotion_permission"));
    EXPECT_EQ(ids.adsIdsConfigLink, build.Text("web.ad_config"));
    EXPECT_EQ(ids.admobBanner, build.Text("ads.admob_banner"));
    EXPECT_EQ(ids.LovinID, build.Text("ads.applovin_key"));
    EXPECT_EQ(ids.ironSourceId, build.Text("ads.ironsource_key"));
    EXPECT_EQ(ids.loadingScreenLink, build.Text("web.cross_promotion"));
    EXPECT_EQ(ids.moreGamesLink, build.Text("web.more_apps"));
    EXPECT_EQ(ids.nativeAdsLink, build.Text("web.native_ads"));
    EXPECT_EQ(ids.ratesusAndroid, build.Text("store.game_page"));
}

// Nothing listens on the chosen loopback port, so both connections fail. A failed permission
// request turns the promotion off, unlike a document that arrives but cannot be read, which leaves
// it as it was.
TEST_F(AdsIdsTest, WithoutNetworkBothRequestsFailAndTheGameRunsOnStoredOrSceneValues) {
    stored.SetString("admobBanner", "stored-banner");
    stored.writes.clear();
    AdsIds::CB_Promotion = true;  // so that the failed permission download has to clear it
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(cake_test::UnusedLoopbackPort());
    AdsIds& ids = Launch(nowhere + "/ads_first.json", nowhere + "/permission_text_true.json",
                         [](AdsIds& a) { a.admobInterstial = "scene-interstitial"; });
    FramesUntilDownloaded(ids);

    EXPECT_FALSE(AdsIds::CB_Promotion);
    const auto errors = LinesStartingWith("AdsIds: WWW error: ");
    // Two requests failed but one line is expected: only the configuration's failure is logged
    // with this prefix.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_GT(errors[0].size(), std::string("AdsIds: WWW error: ").size()) << "the error text follows";
    EXPECT_FALSE(t.log.Contains("AdsIds: Descriptor downloaded"));
    EXPECT_EQ(AdsIds::admobBan, "stored-banner");
    EXPECT_EQ(AdsIds::admobInter, "scene-interstitial");
    EXPECT_TRUE(stored.writes.empty());
    EXPECT_TRUE(t.mailer.sent.empty()) << "a failed request is not reported";
}

// Nothing is stored at first, so the record's counter of 1 is newer and the whole record is
// written. ElementsAre fixes the order of the keys as well as their number.
TEST_F(AdsIdsTest, FirstDocumentStoresAllSixteenKeysInOrder) {
    AdsIds& ids = LaunchWith("ads_first.json");
    FramesUntilDownloaded(ids);

    EXPECT_THAT(stored.writes,
                ElementsAre("AppTitle", "app_Id", "updateCounter", "pause_ads_sequence", "menu_ads_sequence",
                            "selection_ads_sequence", "gameEnd_ads_sequence", "rewarded_ads_sequence", "admobBanner",
                            "admobInterstial", "admobRewarded", "vireoId", "LovinID", "ironSourceId", "chartboostAppID",
                            "chartboostAppSignature"));
    EXPECT_THAT(stored.batchSizes, ElementsAre(16u)) << "a kill half-way must not mix old and new values";
    // Integers written as texts of digits are stored as integers.
    EXPECT_EQ(stored.GetString("AppTitle", ""), "Cake Maker Kids");
    EXPECT_EQ(stored.GetString("app_Id", ""), kPackage);
    // The default of -9 differs from every expected integer, so a key that was never stored cannot
    // pass for a stored one, not even where 0 is expected.
    EXPECT_EQ(stored.GetInt("updateCounter", -9), 1);
    EXPECT_EQ(stored.GetInt("pause_ads_sequence", -9), 3);
    EXPECT_EQ(stored.GetInt("menu_ads_sequence", -9), 2);
    EXPECT_EQ(stored.GetInt("selection_ads_sequence", -9), 1);
    EXPECT_EQ(stored.GetInt("gameEnd_ads_sequence", -9), 0);
    EXPECT_EQ(stored.GetInt("rewarded_ads_sequence", -9), 2);
    EXPECT_EQ(stored.GetString("admobBanner", ""), "cake-banner");
    EXPECT_EQ(stored.GetString("admobInterstial", ""), "cake-interstitial");
    EXPECT_EQ(stored.GetString("admobRewarded", ""), "cake-rewarded");
    EXPECT_EQ(stored.GetString("vireoId", ""), "3000003");
    EXPECT_EQ(stored.GetString("LovinID", ""), "cake-lovin");
    EXPECT_EQ(stored.GetString("ironSourceId", ""), "cake-iron");
    EXPECT_EQ(stored.GetString("chartboostAppID", ""), "cake-cb-id");
    EXPECT_EQ(stored.GetString("chartboostAppSignature", ""), "cake-cb-signature");
    // Counted from 0: the pizza maker's record comes first in the document and this game's second.
    EXPECT_EQ(ids.appIndex, 1);
    EXPECT_EQ(ids.item.app_Id, kPackage) << "the record parsed last";

    // What the game logged on the way, in order.
    const auto errors = t.log.Texts(LogLevel::Error);
    // A text that is not found gives errors.size(), one past the last index. The chain of
    // comparisons therefore proves presence as well as order: in a log of 10 lines a missing text
    // would be at 10, and 10 < 10 fails.
    auto at = [&](const std::string& text) { return std::find(errors.begin(), errors.end(), text) - errors.begin(); };
    ASSERT_LT(at("AdsIds: Descriptor downloaded"), static_cast<long>(errors.size()));
    EXPECT_LT(at("AdsIds: Descriptor downloaded"), at("Id of Application.com.sweetkitchen.pizzamaker"));
    EXPECT_LT(at("Id of Application.com.sweetkitchen.pizzamaker"), at("Id of Application." + kPackage));
    EXPECT_LT(at("Id of Application." + kPackage), static_cast<long>(errors.size()));
    int nodes = 0;
    // The comparison adds 1 for a line that begins with the record's JSON and 0 for any other.
    for (const std::string& line : errors) nodes += line.rfind("{\"AppTitle\":", 0) == 0;
    EXPECT_EQ(nodes, 2) << "each record's JSON is logged as it is read";

    // The new ids count from the next launch.
    EXPECT_NE(AdsIds::admobBan, "cake-banner");
    AdsIds& next = LaunchWith("ads_first.json");
    EXPECT_EQ(AdsIds::admobBan, "cake-banner");
    EXPECT_EQ(AdsIds::_lovinid, "cake-lovin");
    EXPECT_EQ(AdsIds::_ironId, "cake-iron");
    // Lets the second launch finish its downloads before the test takes its world down.
    FramesUntilDownloaded(next);
}

// The document's record has counter 1, so a stored 1 is equal and a stored 4 is higher. Neither
// may be replaced: only a record with a counter above the stored one is written.
TEST_F(AdsIdsTest, AnEqualOrLowerStoredCounterWritesNothing) {
    for (int storedCounter : {1, 4}) {
        SCOPED_TRACE(storedCounter);
        stored.SetInt("updateCounter", storedCounter);
        stored.SetString("admobBanner", "kept-banner");
        stored.writes.clear();
        platform::ForgetValidators(platform::DataFiles(), AdsIds::kValidatorsName);  // else the server answers 304
        AdsIds& ids = LaunchWith("ads_first.json");
        FramesUntilDownloaded(ids);
        // The record was found, so it is the counter and not a failed search that kept the store
        // as it was.
        EXPECT_EQ(ids.appIndex, 1);
        EXPECT_TRUE(stored.writes.empty());
        EXPECT_EQ(stored.GetString("admobBanner", ""), "kept-banner");
    }
}

// A missing counter is read as 0, and 0 is not newer even when nothing has been stored yet,
// whereas 1 is enough in the test of the first document.
TEST_F(AdsIdsTest, ARecordWithoutCounterNeverReplaces) {
    AdsIds& ids = LaunchWith("ads_no_counter.json");
    FramesUntilDownloaded(ids);
    EXPECT_EQ(ids.appIndex, 0);
    EXPECT_EQ(ids.item.updateCounter, 0);
    EXPECT_TRUE(stored.writes.empty());
}

// Both records carry this game's id but different values, so the stored texts tell which of them
// was taken.
TEST_F(AdsIdsTest, OnlyTheFirstRecordWithThisIdCounts) {
    AdsIds& ids = LaunchWith("ads_two_records.json");
    FramesUntilDownloaded(ids);
    EXPECT_EQ(ids.appIndex, 0);
    EXPECT_EQ(stored.GetInt("updateCounter", 0), 2);
    EXPECT_EQ(stored.GetString("admobBanner", ""), "first-banner");
    EXPECT_EQ(stored.GetString("ironSourceId", ""), "first-iron");
    EXPECT_EQ(stored.GetInt("menu_ads_sequence", -9), 3);
    // An id is logged for each record looked at, so a single line means the second record was
    // never reached.
    EXPECT_EQ(LinesStartingWith("Id of Application.").size(), 1u) << "the search stops at the first match";
}

// The rotation has four networks, indexes 0 to 3. The values here lie on both sides of that range,
// with 4 just past its end, and each is stored without being clamped or refused.
TEST_F(AdsIdsTest, SequencesOutsideTheNetworksAreStoredAsTheyAre) {
    AdsIds& ids = LaunchWith("ads_odd_sequences.json");
    FramesUntilDownloaded(ids);
    EXPECT_EQ(stored.GetInt("pause_ads_sequence", 0), 7);
    EXPECT_EQ(stored.GetInt("menu_ads_sequence", 0), -1);
    EXPECT_EQ(stored.GetInt("selection_ads_sequence", 0), 12);
    EXPECT_EQ(stored.GetInt("gameEnd_ads_sequence", 0), -4);
    EXPECT_EQ(stored.GetInt("rewarded_ads_sequence", 0), 4);
}

// Four documents are refused, each for a different cause, and the last is sound but lists only
// other games. All of them must leave the store alone and appIndex at -1; what tells them apart is
// whether the three "NativeAds: " lines appear.
TEST_F(AdsIdsTest, RefusedDocumentsChangeNothingStored) {
    struct Case {
        std::string path;
        const char* cause;  // nothing: the document is taken
    };
    const Case cases[] = {
        {"ads_bad_integer.json", "\"menu_ads_sequence\": \"two\" is not a decimal integer"},
        {"ads_truncated.json", "not valid JSON"},
        {"ads_no_list.json", "the document has no \"AppsList-Android\" list"},
        {"permission_text_true.json", "the document has no"},  // the wrong document: no list
        {"ads_other_apps.json", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Every case launches another AdsIds in the same world, so log and writes are emptied to
        // keep one case's traces out of the next.
        t.log.Clear();
        stored.writes.clear();
        AdsIds& ids = LaunchWith(c.path);
        FramesUntilDownloaded(ids);
        EXPECT_TRUE(stored.writes.empty());
        EXPECT_EQ(ids.appIndex, -1);
        // This line tells of the transfer, which worked even for the documents that are refused
        // when they are read.
        EXPECT_TRUE(t.log.Contains("AdsIds: Descriptor downloaded"));
        const auto parseLines = LinesStartingWith("NativeAds: ");
        if (c.cause)
            EXPECT_THAT(parseLines, ElementsAre("NativeAds: Json parse error",
                                                StartsWith("NativeAds: the document was refused: "),
                                                "NativeAds: Error parsing downloaded descriptor file"));
        else
            EXPECT_TRUE(parseLines.empty());
        // A failed EXPECT does not end the test, so the size is checked again before element 1 is
        // read.
        if (c.cause && parseLines.size() == 3) {
            EXPECT_THAT(parseLines[1], HasSubstr(c.cause));
        }
        EXPECT_TRUE(t.mailer.sent.empty()) << "a bad document is logged, not mailed";
    }
}

// A reply with an error status counts as a failed download, not as a document to parse. The 404
// belongs to the configuration; the 500 of the permission shows only in the cleared promotion.
TEST_F(AdsIdsTest, AnHttpErrorStatusIsAWebError) {
    AdsIds& ids = Launch(server.Url("/status/404"), server.Url("/status/500"));
    // No frame has run since Launch, so the downloads find this value when their answers are
    // handled, and the false below has to come from the failed one.
    AdsIds::CB_Promotion = true;
    FramesUntilDownloaded(ids);
    EXPECT_THAT(LinesStartingWith("AdsIds: WWW error: "), ElementsAre(HasSubstr("404")));
    EXPECT_FALSE(AdsIds::CB_Promotion);
    EXPECT_TRUE(stored.writes.empty());
}

// True and false are taken as JSON booleans or as texts in any mix of cases. Anything else is
// mailed as an error and keeps the value. The number is tried from true and from false, because a
// single start could not tell a kept value from one that was set.
TEST_F(AdsIdsTest, ThePermissionDocumentSetsThePromotion) {
    struct Case {
        std::string file;
        bool before;
        bool after;
        bool reported;
    };
    const Case cases[] = {
        {"permission_text_true.json", false, true, false},
        {"permission_bool_true.json", false, true, false},
        {"permission_bool_false.json", true, false, false},
        {"permission_text_false.json", true, false, false},  // "fALSE"; later elements are ignored
        {"permission_number.json", true, true, true},
        {"permission_number.json", false, false, true},
        {"permission_yes.json", true, true, true},
        {"permission_empty_list.json", true, true, true},
        {"ads_truncated.json", false, false, true},  // not JSON at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.before ? " from true" : " from false"));
        // Each case expects its own single mail or none, so the last case's report must not be
        // counted again.
        t.mailer.sent.clear();
        // This configuration has no record for this game and causes no mail, so a report can only
        // come from the permission document.
        AdsIds& ids = Launch(server.Url("/ads_other_apps.json"), server.Url("/" + c.file));
        AdsIds::CB_Promotion = c.before;
        FramesUntilDownloaded(ids);
        t.Advance(0.1f);  // the report's sending sequence
        EXPECT_EQ(AdsIds::CB_Promotion, c.after);
        if (!c.reported) {
            EXPECT_TRUE(t.mailer.sent.empty());
            continue;
        }
        ASSERT_EQ(t.mailer.sent.size(), 1u);
        EXPECT_THAT(t.mailer.sent[0].body, StartsWith("function not set\n"));
    }
}

// One address never answers and the other trickles without end; both must be cut off by the total
// time. The two cases swap the addresses, so each download meets each kind of server.
TEST_F(AdsIdsTest, AHangingOrEndlessServerEndsInAnErrorWhileFramesGoOn) {
    platform::CurlWeb::Options options;
    options.connect_timeout = 1s;
    options.total_timeout = 1500ms;
    // At about 100 KiB a second, 1.5 seconds bring some 150 KiB, far below these 256 MiB.
    options.max_body_bytes = 256 * 1024 * 1024;  // the endless body must meet the clock, not the cap
    UseWeb(options);
    // About 100 KiB a second: far under the cap within the clock on any machine.
    const std::string endless = "/endless?every_ms=10";
    const std::pair<std::string, std::string> cases[] = {{"/hang", endless}, {endless, "/hang"}};
    for (auto& [config, permission] : cases) {
        SCOPED_TRACE(config + " and " + permission);
        t.log.Clear();
        AdsIds::CB_Promotion = true;
        AdsIds& ids = Launch(server.Url(config), server.Url(permission));
        const auto began = std::chrono::steady_clock::now();
        const int frames = FramesUntilDownloaded(ids, 10s);
        // The downloads run side by side, so both end after about 1.5 seconds; the rest up to 5 is
        // room for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
        // With a sleep of 1 ms a frame, 1.5 seconds allow many hundreds of frames, while a loop
        // that blocked on the web would run only a few.
        EXPECT_GT(frames, 100) << "the frame loop never waits for the web";
        // The first letter is left out so that both "Timeout" and "timeout" match.
        EXPECT_THAT(LinesStartingWith("AdsIds: WWW error: "), ElementsAre(HasSubstr("imeout")));
        EXPECT_FALSE(AdsIds::CB_Promotion);
    }
}

// Here the cap is only 64 KiB and the time is the usual 5 seconds. The word "limit" in the error
// tells this ending from the timeout of the test before.
TEST_F(AdsIdsTest, AnEndlessBodyMeetsTheSizeCap) {
    platform::CurlWeb::Options options = Quick();
    options.max_body_bytes = 64 * 1024;
    UseWeb(options);
    AdsIds& ids = Launch(server.Url("/endless"), server.Url("/endless"));
    AdsIds::CB_Promotion = true;
    FramesUntilDownloaded(ids);
    EXPECT_THAT(LinesStartingWith("AdsIds: WWW error: "), ElementsAre(HasSubstr("limit")));
    EXPECT_FALSE(AdsIds::CB_Promotion);
}

// A web that takes every request and never answers, remembering the addresses.
class SilentWeb : public platform::Web {
public:
    // The returned value is never completed and no copy is kept here, so a sequence waiting for it
    // goes on waiting for as long as it lives.
    engine::AsyncPtr<platform::WebResult> Get(const std::string& url) override {
        asked.push_back(url);
        return std::make_shared<engine::AsyncValue<platform::WebResult>>();
    }
    std::vector<std::string> asked;
};

// Opens the real first scene instead of using Launch, so the addresses and ids come from what the
// scene and the build settings give. With a web that never answers, both downloads are still
// running when the menu replaces the splash.
TEST(AdsIdsInTheFirstScene, StartsOnceWithTheBuildsAddressesAndOutlivesTheSceneLoads) {
    SceneTest t{nullptr};
    VireoOnly networks;
    SilentWeb web;
    t.Services().ads = &networks;
    t.Services().web = &web;
    // Class-wide, so a handle from an earlier test's world could still be in it.
    AdsIds::instance = {};
    t.Open("Splash");

    ASSERT_TRUE(AdsIds::instance.Alive());
    const platform::BuildSettings& build = platform::Build();
    // The order matters to ElementsAre: the permission is asked for first, then the configuration.
    EXPECT_THAT(web.asked, ElementsAre(build.Text("web.promotion_permission"), build.Text("web.ad_config")));
    EXPECT_THAT(networks.started, ElementsAre(build.Text("ads.vireo_game_id")));
    EXPECT_EQ(AdsIds::admobBan, build.Text("ads.admob_banner"));
    EXPECT_EQ(AdsIds::rates_us, build.Text("store.game_page"));
    EXPECT_EQ(AdsIds::Banner_Type, BannerType::Simple_Banner);
    AdsIds* first = AdsIds::instance.Raw();

    t.Advance(3.5f);  // the splash moves on to the menu
    ASSERT_EQ(t.World().CurrentScene(), "Main");
    // The same object and not a new one like it: the pointer taken in the splash scene must still
    // be the published instance.
    EXPECT_EQ(AdsIds::instance.Raw(), first);
    EXPECT_EQ(first->RunningSequences(), 2) << "the downloads go on across the load";
    int count = 0;
    // Goes over the objects of the world after the load; one without an AdsIds gives null and adds
    // 0.
    t.World().ForEachObject([&](engine::SceneObject& o) { count += o.GetBehaviour<AdsIds>() != nullptr; });
    EXPECT_EQ(count, 1);
    // Other pages of the menu ask for their own documents; the configuration is asked for once.
    const auto askedFor = [&](const std::string& url) { return std::count(web.asked.begin(), web.asked.end(), url); };
    EXPECT_EQ(askedFor(build.Text("web.ad_config")), 1) << "created once per launch";
    EXPECT_EQ(askedFor(build.Text("web.promotion_permission")), 1);
}

// Scene files give the banner kind and position by name or by number; anything else is refused.
TEST(AdsIdsSceneFields, BannerKindAndPositionByNameOrNumber) {
    // Knows no objects, art or sounds: reading these two enums must need nothing from the scene.
    struct NoScene : engine::FieldContext {
        engine::ObjectHandle Lookup(const std::string&) const override { return {}; }
        bool HasArt(const std::string&) const override { return false; }
        bool HasSound(const std::string&) const override { return false; }
    } context;
    using Kind = engine::FieldCodec<BannerType>;
    using Where = engine::FieldCodec<platform::AdMobPosition>;
    EXPECT_EQ(Kind::Read("Smart_Banner", context), BannerType::Smart_Banner);
    EXPECT_EQ(Kind::Read(1, context), BannerType::Simple_Banner);
    EXPECT_EQ(Where::Read("BottomRight", context), platform::AdMobPosition::BottomRight);
    EXPECT_EQ(Where::Read(6, context), platform::AdMobPosition::Center);
    // The name must match in case, and true must not slip through as the number 1.
    for (const nlohmann::json& bad : {nlohmann::json(3), nlohmann::json("smart_banner"), nlohmann::json(true)})
        EXPECT_THROW(Kind::Read(bad, context), engine::FieldError) << bad;
    // 6 was accepted above, so 7 is the first number past the end; -1 tries the other side.
    for (const nlohmann::json& bad : {nlohmann::json(7), nlohmann::json(-1), nlohmann::json("Middle")})
        EXPECT_THROW(Where::Read(bad, context), engine::FieldError) << bad;
}

}  // namespace

namespace {

// Documents nested far too deep, served for real: the splash goes on, nothing stored changes.
TEST_F(AdsIdsTest, DeepDocumentsAreRefusedInOneLineAndChangeNothingStored) {
    cake_test::TempDir root("cake-deep");
    const int depth = 200'000;
    {
        std::ofstream(root.Path() / "deep_config.json") << std::string(depth, '[') << std::string(depth, ']');
        // The inner block closes this stream, so the whole document is on disk before the server
        // is asked for it.
        std::ofstream permission(root.Path() / "deep_permission.json");
        for (int i = 0; i < depth; ++i) permission << "{\"a\":";
        permission << "1" << std::string(depth, '}');
    }
    HttpTestServer deepServer(root.Path());
    stored.SetInt("updateCounter", 4);
    stored.writes.clear();
    AdsIds& ids = Launch(deepServer.Url("/deep_config.json"), deepServer.Url("/deep_permission.json"));
    AdsIds::CB_Promotion = true;
    FramesUntilDownloaded(ids);
    t.Advance(0.1f);  // the report's sending sequence

    EXPECT_TRUE(stored.writes.empty());
    EXPECT_THAT(LinesStartingWith("NativeAds: "),
                ElementsAre("NativeAds: Json parse error",
                            "NativeAds: the document was refused: the document is nested deeper than 64 levels",
                            "NativeAds: Error parsing downloaded descriptor file"));
    EXPECT_TRUE(AdsIds::CB_Promotion) << "a refused permission leaves the value as it was";
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_THAT(t.mailer.sent[0].body, HasSubstr("nested deeper than 64 levels"));
    // The document is over a million bytes, 5 for each opening and 1 for each closing, so this
    // bound shows that the report does not carry it along.
    EXPECT_LT(t.mailer.sent[0].body.size(), 20'000u);
}

}  // namespace

namespace {

// The next launch asks with the validators of the last document; the server's 304 costs no
// download and changes nothing stored.
TEST_F(AdsIdsTest, AnUnchangedConfigurationIsAnswered304AndNothingIsWritten) {
    FramesUntilDownloaded(LaunchWith("ads_first.json"));
    ASSERT_FALSE(stored.writes.empty());
    stored.SetInt("updateCounter", 0);  // even a record that would be stored again is not looked at
    stored.writes.clear();
    t.log.Clear();

    FramesUntilDownloaded(LaunchWith("ads_first.json"));
    // This message is logged at info level while "Descriptor downloaded" is at error level, so the
    // two checks look in different places.
    EXPECT_THAT(t.log.Texts(LogLevel::Info), testing::Contains("AdsIds: Descriptor not modified"));
    EXPECT_THAT(LinesStartingWith("AdsIds: Descriptor downloaded"), testing::IsEmpty());
    EXPECT_TRUE(stored.writes.empty());
}

}  // namespace

namespace {

// An id with a NUL inside is not this game's id, and its log line shows the whole of it: a
// line printed up to the NUL would read exactly as our own package id.
TEST_F(AdsIdsTest, AnIdWithANulInsideIsLoggedWhole) {
    cake_test::TempDir root("cake-nul-id");
    std::ofstream(root.Path() / "nul_id.json")
        << R"({"Version": 1, "AppsList-Android": [{"Id": ")" << kPackage << R"(\u0000x", "updateCounter": 9}]})";
    HttpTestServer nulServer(root.Path());
    AdsIds& ids = Launch(nulServer.Url("/nul_id.json"), server.Url("/permission_bool_false.json"));
    FramesUntilDownloaded(ids);

    EXPECT_EQ(ids.appIndex, -1);
    EXPECT_TRUE(stored.writes.empty());
    // The NUL is expected as the four visible characters \x00, followed by the x that ends the id.
    EXPECT_THAT(LinesStartingWith("Id of Application."), ElementsAre("Id of Application." + kPackage + "\\x00x"));
}

}  // namespace

namespace {

// A web page served in place of the permission document: the report it makes is refused for
// want of a password, and the log still says what was caught.
TEST_F(AdsIdsTest, ARefusedReportNamesWhatWasCaught) {
    cake_test::TempDir root("cake-html-permission");
    std::ofstream(root.Path() / "permission.html") << "<!DOCTYPE html><html><body>Sign in to continue</body></html>";
    HttpTestServer htmlServer(root.Path());
    platform::CurlMailer mailer(platform::CurlMailer::Options{});  // no password
    t.Services().mailer = &mailer;
    AdsIds& ids = Launch(server.Url("/hang"), htmlServer.Url("/permission.html"));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits for the log line and not for the downloads, since the hanging one would hold the test
    // until its 5 seconds were over.
    while (!t.log.Contains("crash report not sent") && std::chrono::steady_clock::now() < deadline) {
        t.Frame();
        std::this_thread::sleep_for(1ms);
    }
    // Ends the configuration download that still hangs.
    ids.StopAllSequences();
    // The mailer is local to this test, so the service goes back to the fixture's before the local
    // one is destroyed.
    t.Services().mailer = &t.mailer;

    const std::vector<std::string> lines = LinesStartingWith("crash report");
    EXPECT_THAT(lines, ElementsAre("crash report not sent: no mail password configured"));
    // The cause is kept at info level, apart from the error line, and quotes the '<' that begins
    // the page.
    EXPECT_THAT(t.log.Texts(LogLevel::Info),
                testing::Contains(testing::AllOf(StartsWith("crash report for \"not valid JSON"), HasSubstr("'<'"))));
    // The constructor set this to false, and a document that cannot be read leaves it so.
    EXPECT_FALSE(AdsIds::CB_Promotion);
}

}  // namespace
