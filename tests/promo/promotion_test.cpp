// The loading-screen panel and the native-ad panel, on the shipped overlays, against a real
// web server on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/local_files.h"
#include "promo/click_listeners.h"
#include "promo/self_cross_promotion.h"
#include "tests/promo/promo_fixture.h"
#include "tests/support/peak_memory.h"
#include "tests/support/png_builder.h"

namespace {

using namespace promo_test;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Runs the loading-screen panel and its native-ad counterpart through launches with different
// caches, documents and server faults, and checks the requests, the files left behind, the error
// lines and the pages the buttons open. Outside a splash a panel shows a random app from the cache
// if there is one, then asks for the document and takes it over only if its version is higher. The
// data folder and the class-wide _updatesChecked flag outlive a panel, so a second Show in a test
// is a later screen of the same run unless the flag is lowered. Cache and addresses have to be set
// before Show.
const std::string kCache = "Orvex_SelfCrossPromo.json";
// The order is that of the apps in promo_v3_five.json, so an index here is also the number in the
// icon's file name.
const std::vector<std::string> kFiveIcons = {"icons/pizza.png", "icons/icecream.png", "icons/cookies.png",
                                             "icons/tiles.png", "icons/cupcake.jpg"};
// The ending is .png whatever the picture's format: position 4 of the five is a JPEG and is stored
// under it byte for byte.
std::string Icon(int i) { return "SelfCrossPromo_" + std::to_string(i) + ".png"; }

class LoadingPanel : public PromoTest {
protected:
    // The menu's loading overlay, shown as the menu shows it; `edit` sets scene values first.
    SelfCrossPromotionHandler& Show(const std::function<void(SelfCrossPromotionHandler&)>& edit = {}) {
        OpenShipped("main.json", "Main", {"Loading"});
        auto& handler = t.Director<SelfCrossPromotionHandler>();
        handler.logOn = true;
        if (edit) edit(handler);
        // Switched on last, so that logOn and whatever edit changes are in place before the
        // overlay is shown.
        t.Get("Loading").SetActive(true);
        return handler;
    }
    // As an earlier run left them: the document and its icons, but for the positions listed.
    void CacheFive(std::vector<int> without = {}) {
        Cache(kCache, "promo_v3_five.json");
        for (int i = 0; i < 5; ++i)
            if (std::find(without.begin(), without.end(), i) == without.end()) Cache(Icon(i), kFiveIcons[i]);
    }
    engine::UiImage& Image() { return *t.Get("Loading_Promo_Icon").GetUiImage(); }
    bool ImageShown() { return t.Get("Loading_Promo_Icon").ActiveSelf(); }
    // The art of a picture loaded from disk is its path, a '#' and a further part the tests do not
    // fix, so only this beginning is compared.
    std::string IconArtPrefix(int i) { return "file:" + DataPath(Icon(i)) + "#"; }
    void TapPlay() { t.TapOn("Loading_Promo_Play_Btn"); }
    void TapCard() { t.TapAt({4.75f, 2.0f}); }  // the card's top band: the OK button
};

TEST_F(LoadingPanel, FirstLaunchOnlineCachesTheDocumentAndEveryIconShowsOneAppAndAsksOnce) {
    Documents("promo_v3_five.json", "", "");
    auto& handler = Show();
    RunUntilIdle(handler);

    EXPECT_THAT(Requests(), ElementsAre("/promo_v3_five.json", "/icons/pizza.png", "/icons/icecream.png",
                                        "/icons/cookies.png", "/icons/tiles.png", "/icons/cupcake.jpg"));
    EXPECT_EQ(DataText(kCache), Published("promo_v3_five.json"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(DataText(Icon(i)), Published(kFiveIcons[i])) << i;
    EXPECT_THAT(Infos(), Contains("SelfCrossPromo: Descriptor downloaded"));
    EXPECT_THAT(Infos(), Contains("SelfCrossPromo: First time file load"));
    EXPECT_THAT(Infos(), Contains("SelfCrossPromo: data path: " + DataPath(kCache)));

    ASSERT_TRUE(handler._currentDesc);
    EXPECT_EQ(handler._currentDesc->Version, 3);
    // The pick is random, so the test asks for a position from 0 to 4 and for an id and a picture
    // that belong to it, not for a certain app. ASSERT, because the position is used as an index
    // just below.
    ASSERT_GE(handler.randomNumberofApps, 0);
    ASSERT_LT(handler.randomNumberofApps, 5);
    EXPECT_EQ(handler.id, handler._currentDesc->Items[handler.randomNumberofApps].Id);
    EXPECT_TRUE(ImageShown());
    EXPECT_THAT(Image().art, StartsWith(IconArtPrefix(handler.randomNumberofApps)));

    TapPlay();
    TapCard();
    // Play button and card each open the page once for one tap, which makes two equal addresses.
    EXPECT_THAT(Opened(), ElementsAre(kDetails + handler.id, kDetails + handler.id));
    EXPECT_TRUE(SelfCrossPromotionHandler::_updatesChecked);
    // A further second of game time gives a repeated request the chance to show; the count has to
    // stay at one document and five icons.
    t.Advance(1.0f);
    EXPECT_EQ(Requests().size(), 6u) << "the document is asked for once";
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(Exceptions(), 0);

    // A later loading screen of the same run shows from the cache and fetches only what is missing.
    std::filesystem::remove(DataPath(Icon(2)));
    // Empties only the record of requests. The _updatesChecked flag stays up, so the next panel
    // does not ask for the document again and fetches just the icon deleted above.
    ClearRequests();
    auto& again = Show();
    RunUntilIdle(again);
    EXPECT_THAT(Requests(), ElementsAre("/icons/cookies.png"));
    EXPECT_TRUE(again._currentDesc);
}

TEST_F(LoadingPanel, ADownloadedVersionThatIsNotHigherChangesNothing) {
    CacheFive();
    // Another document with the same version 3. Only the number decides, so its contents must not
    // reach the cache, the icons or the panel.
    Documents("promo_v3_other.json", "", "");
    auto& handler = Show();
    RunUntilIdle(handler);

    EXPECT_THAT(Requests(), ElementsAre("/promo_v3_other.json"));
    EXPECT_THAT(Infos(), Contains("SelfCrossPromo: Downloaded version is not new."));
    EXPECT_EQ(DataText(kCache), Published("promo_v3_five.json"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(DataText(Icon(i)), Published(kFiveIcons[i]));
    EXPECT_EQ(handler._currentDesc->AppsCount, 5);
    TapPlay();
    EXPECT_THAT(Opened(), ElementsAre(kDetails + handler.id));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LoadingPanel, ANewerDocumentDeletesSurplusIconsRewritesTheCacheRefetchesEveryIconAndPicksAgain) {
    CacheFive();
    Documents("promo_v4_three.json", "", "");
    auto& handler = Show();
    t.Frame();  // the cached app is shown at once, then the document is asked for
    // A copy, because the handler overwrites id when it picks again.
    const std::string firstPick = handler.id;
    EXPECT_THAT(Image().art, StartsWith(IconArtPrefix(handler.randomNumberofApps)));
    const std::string firstArt = Image().art;
    RunUntilIdle(handler);

    // Cookies and pizza are on disk already, but under numbers 2 and 0, while the new document has
    // them at 1 and 2. As files go by position, the three icons are fetched again.
    EXPECT_THAT(Requests(), ElementsAre("/promo_v4_three.json", "/icons/cupcake.jpg", "/icons/cookies.png",
                                        "/icons/pizza.png"));
    // The new document has positions 0 to 2 only, so files 3 and 4 no longer belong to an app.
    EXPECT_FALSE(DataExists(Icon(3)));
    EXPECT_FALSE(DataExists(Icon(4)));
    EXPECT_EQ(DataText(kCache), Published("promo_v4_three.json"));
    EXPECT_EQ(DataText(Icon(0)), Published("icons/cupcake.jpg"));
    EXPECT_EQ(DataText(Icon(1)), Published("icons/cookies.png"));
    EXPECT_EQ(DataText(Icon(2)), Published("icons/pizza.png"));
    ASSERT_EQ(handler._currentDesc->Version, 4);
    EXPECT_EQ(handler.id, handler._currentDesc->Items[handler.randomNumberofApps].Id);
    // Both picks may fall on the same number and so on the same path. The part after the '#' then
    // has to differ, or the old picture would pass for the new one.
    EXPECT_NE(Image().art, firstArt) << "a new picture for the new pick";

    // Each button now opens the first pick's page and the new pick's.
    TapPlay();
    EXPECT_THAT(Opened(), ElementsAre(kDetails + firstPick, kDetails + handler.id));
    TapCard();
    EXPECT_THAT(Opened(), ElementsAre(kDetails + firstPick, kDetails + handler.id, kDetails + firstPick,
                                      kDetails + handler.id));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LoadingPanel, WhenThePickIsTheRunningGameTheImageIsHiddenAndBothButtonsOpenItsPage) {
    Documents("promo_self_only.json", "", "");
    auto& handler = Show();
    RunUntilIdle(handler);
    EXPECT_EQ(handler.id, kPackage);
    // Only the image is hidden for the running game; the id is set and both buttons keep their
    // action.
    EXPECT_FALSE(ImageShown());
    TapPlay();
    TapCard();
    EXPECT_THAT(Opened(), ElementsAre(kDetails + kPackage, kDetails + kPackage));
}

TEST_F(LoadingPanel, InASplashWithoutACacheItOnlyDownloadsAndCaches) {
    Documents("promo_v3_five.json", "", "");
    auto& handler = Show([](SelfCrossPromotionHandler& h) { h.SplashLoadCrossPromotion = true; });
    RunUntilIdle(handler);
    EXPECT_EQ(Requests().size(), 6u);
    EXPECT_EQ(DataText(kCache), Published("promo_v3_five.json"));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(DataExists(Icon(i)));
    EXPECT_EQ(Image().art, "promo_icon_placeholder") << "the image is left alone";
    EXPECT_TRUE(ImageShown());
    // Checks that no listener was ever attached to the button, which says more than a tap that
    // opens nothing.
    EXPECT_EQ(t.Get("Loading_Promo_Play_Btn").GetBehaviour<ClickListeners>(), nullptr);
    TapPlay();
    TapCard();
    EXPECT_THAT(Opened(), IsEmpty());
}

TEST_F(LoadingPanel, InASplashWithACacheItOnlyFetchesMissingIconsAndNeverTheDocument) {
    // Position 1 is the only gap in the cache, so its icon is the only thing there is to fetch.
    CacheFive({1});
    Documents("promo_v4_three.json", "", "");
    auto& handler = Show([](SelfCrossPromotionHandler& h) { h.SplashLoadCrossPromotion = true; });
    RunUntilIdle(handler);
    EXPECT_THAT(Requests(), ElementsAre("/icons/icecream.png"));
    // The flag stays down because the document was not asked for, so a later panel of the same run
    // can still do it.
    EXPECT_FALSE(SelfCrossPromotionHandler::_updatesChecked);
    EXPECT_EQ(DataText(kCache), Published("promo_v3_five.json"));
    EXPECT_EQ(Image().art, "promo_icon_placeholder");
    TapPlay();
    EXPECT_THAT(Opened(), IsEmpty());
}

// ---- when things go wrong -----------------------------------------------------------------

TEST_F(LoadingPanel, ACacheFileCutShortOnDiskIsAskedForAgainAndReplaced) {
    const std::string whole = Published("promo_v3_five.json");
    // The stream is a temporary and closes at the end of the statement, so the half document is on
    // disk before the panel looks for it.
    std::ofstream(DataPath(kCache), std::ios::binary) << whole.substr(0, whole.size() / 2);
    Documents("promo_v3_five.json", "", "");
    auto& handler = Show();
    RunUntilIdle(handler);

    EXPECT_THAT(Errors(), Contains("SelfCrossPromo: Json parse error"));
    EXPECT_THAT(Errors(), Contains(AllOf(StartsWith("SelfCrossPromo: the cached descriptor " + DataPath(kCache)),
                                         HasSubstr("cannot be read"), HasSubstr("asking for it again"))));
    EXPECT_EQ(Requests().size(), 6u) << "the document and every icon";
    // The download replaces the broken file although nobody could compare versions: a cache that
    // cannot be read counts as no cache.
    EXPECT_EQ(DataText(kCache), whole);
    EXPECT_TRUE(ImageShown());
    EXPECT_THAT(Image().art, StartsWith(IconArtPrefix(handler.randomNumberofApps)));
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(LoadingPanel, ADownloadedDocumentThatIsNotJsonLeavesTheCacheAndTheShownApp) {
    CacheFive();
    Documents("not_json.txt", "", "");
    auto& handler = Show();
    RunUntilIdle(handler);
    // Two lines and no more: one from the parser and one saying that the downloaded document was
    // the cause. The cached app shown before stays on the panel.
    EXPECT_THAT(Errors(), ElementsAre("SelfCrossPromo: Json parse error",
                                      "SelfCrossPromo: Error parsing downloaded descriptor file"));
    EXPECT_EQ(DataText(kCache), Published("promo_v3_five.json"));
    EXPECT_THAT(Image().art, StartsWith(IconArtPrefix(handler.randomNumberofApps)));
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(LoadingPanel, WithoutACacheADocumentThatIsNotJsonShowsNothingNew) {
    Documents("not_json.txt", "", "");
    auto& handler = Show();
    RunUntilIdle(handler);
    EXPECT_THAT(Errors(), ElementsAre("SelfCrossPromo: Json parse error",
                                      "SelfCrossPromo: Error parsing downloaded descriptor file"));
    // A document that does not parse is not saved, so the next launch starts without a cache
    // again.
    EXPECT_FALSE(DataExists(kCache));
    EXPECT_EQ(Image().art, "promo_icon_placeholder");
    TapPlay();
    EXPECT_THAT(Opened(), IsEmpty());
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(LoadingPanel, AnIconThatIsNotAPictureShowsThePlaceholderAndTheButtonsStillWork) {
    const struct {
        std::string document;
        std::string why;
    } cases[] = {
        {"promo_bad_icon.json", "neither a PNG nor a JPEG picture"},
        {"promo_cut_icon.json", "a PNG picture cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // Makes each round a first launch: flag down, document and icon gone, log and opened pages
        // emptied. Otherwise the second round would start from the document the first one had
        // cached.
        SelfCrossPromotionHandler::_updatesChecked = false;
        std::filesystem::remove(DataPath(kCache));
        std::filesystem::remove(DataPath(Icon(0)));
        t.log.Clear();
        t.device.opened.clear();
        Documents(c.document, "", "");
        auto& handler = Show();
        RunUntilIdle(handler);
        EXPECT_FALSE(DataExists(Icon(0))) << "deleted, so that a later launch fetches it again";
        EXPECT_TRUE(ImageShown());
        EXPECT_EQ(Image().art, "promo_icon_placeholder");
        EXPECT_THAT(Errors(), ElementsAre("SelfCrossPromo: icon 0 (" + DataPath(Icon(0)) + ") is not a picture: " +
                                          c.why + "; showing a placeholder"));
        TapPlay();
        EXPECT_THAT(Opened(), ElementsAre(kDetails + "com.sweetkitchen.candyland"));
        EXPECT_EQ(Exceptions(), 0);
    }
}

TEST_F(LoadingPanel, AnIconThatFailsToDownloadShowsThePlaceholderAndTheButtonsStillWork) {
    Documents("promo_missing_icon.json", "", "");
    auto& handler = Show();
    RunUntilIdle(handler);
    // The failed download logs two lines and the panel a third when it finds no file. An icon that
    // arrives but is no picture logs one line only.
    EXPECT_THAT(Errors(), ElementsAre("SelfCrossPromo: WWW error: HTTP 404", "SelfCrossPromo: Failed to load image",
                                      "SelfCrossPromo: icon 0 is missing (" + DataPath(Icon(0)) +
                                          "); showing a placeholder"));
    EXPECT_FALSE(DataExists(Icon(0)));
    EXPECT_EQ(Image().art, "promo_icon_placeholder");
    TapPlay();
    EXPECT_THAT(Opened(), ElementsAre(kDetails + "com.sweetkitchen.candyland"));
}

TEST_F(LoadingPanel, ADocumentWithoutAppsHidesTheImageAndAddsNoAction) {
    Documents("promo_empty.json", "", "");
    auto& handler = Show();
    RunUntilIdle(handler);
    // A document without apps is still a valid one and is cached like any other.
    EXPECT_EQ(DataText(kCache), Published("promo_empty.json"));
    EXPECT_FALSE(ImageShown());
    EXPECT_THAT(Errors(), ElementsAre("SelfCrossPromo: the descriptor lists no app; the panel shows none"));
    TapPlay();
    EXPECT_THAT(Opened(), IsEmpty());
}

// A write that runs out of room half-way (here: the file size limit) leaves every file as it was.
TEST_F(LoadingPanel, AFullDiskInTheMiddleOfAWriteLeavesThePreviousCacheIntact) {
    CacheFive();
    Documents("promo_v4_three.json", "", "");
    auto& handler = Show();
    // Lets the cached app come up before the limit is set, so the limit meets only the writes of
    // the update.
    t.Frame();

    // Lowers the size limit for files while it lives and puts the limit and the signal handling
    // back in its destructor. It acts on the whole process, so it has to be gone before anything
    // else writes a longer file.
    struct FileSizeLimit {
        rlimit old{};
        void (*oldSignal)(int) = nullptr;
        explicit FileSizeLimit(rlim_t bytes) {
            getrlimit(RLIMIT_FSIZE, &old);
            // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is
            // ignored, the write fails with an error instead, much as on a full disk, so this has
            // to come before the limit is lowered.
            oldSignal = signal(SIGXFSZ, SIG_IGN);
            rlimit tight = old;
            // Only the soft limit is lowered. The hard one stays as it was, so the process may
            // raise the soft limit again without special rights.
            tight.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &tight);
        }
        ~FileSizeLimit() {
            // The limit goes back first: with the old signal handling restored and the limit still
            // tight, a longer write could end the process.
            setrlimit(RLIMIT_FSIZE, &old);
            signal(SIGXFSZ, oldSignal);
        }
    };
    {
        const FileSizeLimit limit(64);  // smaller than the document and every icon
        RunUntilIdle(handler);
    }

    EXPECT_EQ(DataText(kCache), Published("promo_v3_five.json"));
    // Stops at position 2 because the newer document has three apps, which makes icons 3 and 4
    // surplus files that may be deleted.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DataText(Icon(i)), Published(kFiveIcons[i])) << i;
    for (const auto& entry : std::filesystem::directory_iterator(t.dataFolder))
        EXPECT_THAT(entry.path().filename().string(), Not(StartsWith("."))) << "no half-written file is left";
    EXPECT_THAT(Errors(), Contains("SelfCrossPromo: could not write " + DataPath(kCache) +
                                   "; the cache on disk is as it was"));
    EXPECT_THAT(Errors(), Contains("SelfCrossPromo: Failed to load image"));
    EXPECT_EQ(Exceptions(), 0);
    // The game goes on: the panel still shows an app and opens its page.
    TapPlay();
    // Asks only that some page opens; which app the buttons lead to after the failed update is
    // left open.
    EXPECT_FALSE(Opened().empty());
}

// A file where the data folder should be: one line names the folder and why, no panel fetches
// what it could not keep, and once the file is gone the next panel works as on a first launch.
TEST_F(LoadingPanel, ADataFolderThatIsAFileIsOneLineAndNothingIsFetchedUntilItChanges) {
    const std::string folder = t.dataFolder + "/data";
    std::ofstream(folder) << "a file, not a folder";
    // Cleared before the LocalFiles object exists, so that a line logged while it is set up is
    // counted too.
    t.log.Clear();
    platform::LocalFiles files(folder);
    // Swaps in an object local to this test; the services point at it until the last line puts the
    // fixture's own back.
    t.Services().files = &files;
    // The three addresses are live here, so an empty list of requests means that nobody asked, not
    // that nobody answered.
    Documents("promo_v3_five.json", "promo_v3_five.json", "promo_v3_five.json");
    for (int shown = 0; shown < 3; ++shown) {
        auto& handler = Show();
        RunUntilIdle(handler);
        // Two more seconds of game time let a repeated try or a repeated error line come to light.
        t.Advance(2.0f);
        EXPECT_FALSE(ImageShown());
    }
    OpenShipped("selection.json", "Selection_Scene", {"Loading"});
    t.Get("Loading").SetActive(true);
    RunUntilIdle(t.Director<NativeAdsHandler>());
    t.Advance(2.0f);

    // One line in total for four panels, three of the loading screen and one of the native ads, so
    // the complaint is not repeated by each.
    EXPECT_THAT(Errors(), ElementsAre(AllOf(HasSubstr("\"" + folder + "\""), HasSubstr("cannot be used"))));
    EXPECT_THAT(Requests(), IsEmpty());
    EXPECT_EQ(Exceptions(), 0);

    std::filesystem::remove(folder);
    auto& handler = Show();
    RunUntilIdle(handler);
    EXPECT_EQ(Requests().size(), 6u);
    // Read below the inner folder and not through DataPath, because the files service now writes
    // there.
    EXPECT_EQ(ReadFile(std::filesystem::path(folder) / kCache), Published("promo_v3_five.json"));
    EXPECT_TRUE(ImageShown());
    // Still the line from before; the recovery is told as an info line and adds no error.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Infos(), Contains("data files: the data folder \"" + folder + "\" can be used again"));
    // files ends with the test body, before the fixture is taken down, so the services must not
    // point at it any longer.
    t.Services().files = t.files.get();
}

// ---- the native-ad variant ----------------------------------------------------------------

TEST_F(PromoTest, TheNativeAdPanelKeepsItsOwnFilesLinesAndRequestFlag) {
    SelfCrossPromotionHandler::_updatesChecked = true;  // the other panel has asked already
    Documents("", "promo_v3_five.json", "");
    OpenShipped("selection.json", "Selection_Scene", {"Loading"});
    auto& handler = t.Director<NativeAdsHandler>();
    handler.logOn = true;
    t.Get("Loading").SetActive(true);
    RunUntilIdle(handler);

    // One document and five icons although the other class's flag is up, which shows that the two
    // flags are separate.
    EXPECT_EQ(Requests().size(), 6u);
    EXPECT_EQ(DataText("Orvex_NativeAds.json"), Published("promo_v3_five.json"));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(DataExists("NativeAds_" + std::to_string(i) + ".png")) << i;
    EXPECT_FALSE(DataExists(kCache));
    EXPECT_THAT(Infos(), Contains("NativeAds: First time file load"));
    EXPECT_THAT(Infos(), Contains("NativeAds: data path: " + DataPath("Orvex_NativeAds.json")));
    EXPECT_TRUE(NativeAdsHandler::_updatesChecked);
    EXPECT_THAT(t.Get("Loading_Native_Ad_Icon").GetUiImage()->art,
                StartsWith("file:" + DataPath("NativeAds_" + std::to_string(handler.randomNumberofApps) + ".png")));
    t.TapOn("Loading_Native_Ad_Play_Btn");
    EXPECT_THAT(Opened(), ElementsAre(kDetails + handler.id));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(PromoTest, NativeAdLinesCarryTheirOwnPrefix) {
    Documents("", "promo_missing_icon.json", "");
    OpenShipped("selection.json", "Selection_Scene", {"Loading"});
    auto& handler = t.Director<NativeAdsHandler>();
    t.Get("Loading").SetActive(true);
    RunUntilIdle(handler);
    // logOn is left as the scene has it; the error lines come with their prefix all the same.
    EXPECT_THAT(Errors(), ElementsAre("NativeAds: WWW error: HTTP 404", "NativeAds: Failed to load image",
                                      "NativeAds: icon 0 is missing (" + DataPath("NativeAds_0.png") +
                                          "); showing a placeholder"));
}

}  // namespace

// ---- what a hostile or broken server sends ---------------------------------------------------

namespace {

using cake_test::ZeroRows;
// Takes the size for the header and the image data separately, so that a test can make the two
// contradict each other.
std::string Png(uint32_t w, uint32_t h, const std::string& data) { return cake_test::PngWithData(w, h, data); }

class HostileServer : public LoadingPanel {
protected:
    // Publishes a promotion document of the apps (id, icon path on the server).
    void PublishApps(const std::string& name, const std::vector<std::pair<std::string, std::string>>& apps) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [id, icon] : apps)
            list.push_back({{"AppTitle", id}, {"IconUrl", server.Url(icon)}, {"Id", id}});
        // The version is 1 in each document written here, so one of them does not count as newer
        // than another in the cache; a test that wants it taken over has to delete the cached one
        // first.
        std::ofstream(site.Path() / name) << nlohmann::json{{"Version", 1}, {"AppsList-Android", list}}.dump();
    }
    // As a fresh process would start: the class-wide request flag down, the log empty.
    SelfCrossPromotionHandler& Launch() {
        SelfCrossPromotionHandler::_updatesChecked = false;
        t.log.Clear();
        t.device.opened.clear();
        // The data folder is deliberately left alone: cached files survive from one launch to the
        // next.
        ClearRequests();
        return Show();
    }
    bool CardShown() {
        engine::SceneObject& card = t.Get("Loading_Promo");
        // Takes three signs together: the button accepts taps, the card's image is not fully
        // transparent and the ad badge is up. A card that is only partly hidden does not count as
        // shown.
        return card.GetButton()->enabled && card.GetUiImage()->color.a > 0 && t.Get("Loading_Promo_Ad_Badge").ActiveSelf();
    }
};

TEST_F(HostileServer, EachBadIconShowsThePlaceholderStaysSmallAndIsFetchedAgainNextLaunch) {
    const std::string pizza = Published("icons/pizza.png");
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"a tiny file whose header says 30000 x 30000", Png(30000, 30000, ZeroRows(4, 4)), "30000 x 30000 pixels"},
        {"12000 x 12000 of zeros", Png(12000, 12000, ZeroRows(12000, 12000)), "12000 x 12000 pixels"},
        {"sound chunks, garbage image data", Png(64, 64, std::string(3000, '\x5a')), "image data does not decode"},
        {"an HTML page", "<!doctype html><html><body>Not here</body></html>", "neither a PNG nor a JPEG"},
        {"cut short", pizza.substr(0, pizza.size() / 2), "cut short"},
    };
    // Plays a first launch with a single app whose icon is at the given path and returns by how
    // many MiB the peak memory rose. The cached document and icon are deleted so that each run
    // downloads and checks them anew.
    const auto runOnce = [&](const std::string& icon) {
        PublishApps("promo_one.json", {{"com.sweetkitchen.candyland", icon}});
        Documents("promo_one.json", "", "");
        std::filesystem::remove(DataPath(kCache));
        std::filesystem::remove(DataPath(Icon(0)));
        const cake_test::PeakRise peak;
        auto& handler = Launch();
        RunUntilIdle(handler);
        // Thirty frames with the panel up would reveal an icon that is checked again on each
        // frame, as repeated error lines.
        for (int frame = 0; frame < 30; ++frame) t.Frame();  // the panel stays up
        return peak.MiB();
    };
    // The sound 64 x 64 icon gives the figure the bad ones are measured against, so the cost of
    // the panel itself drops out.
    const long normal = runOnce("/icons/pizza.png");
    // Makes sure the baseline really loaded a picture; a placeholder here would make the
    // comparison worthless.
    ASSERT_THAT(Image().art, StartsWith(IconArtPrefix(0)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written over the same path for each case and closed at the end of the statement, so the
        // server has the full bytes before the launch.
        std::ofstream(site.Path() / "icons" / "bad.png", std::ios::binary) << c.bytes;
        const long rise = runOnce("/icons/bad.png");
        EXPECT_EQ(Image().art, "promo_icon_placeholder");
        EXPECT_THAT(Errors(), ElementsAre(AllOf(HasSubstr("is not a picture"), HasSubstr(c.why))))
            << "checked once, in one line";
        // At four bytes a pixel, 12000 x 12000 would take 576,000,000 bytes, about 549 MiB.
        // Staying within 20 MiB of the baseline shows that the size is refused before such a
        // buffer is filled.
        EXPECT_LT(rise - normal, 20) << rise << " MiB against " << normal;
        EXPECT_FALSE(DataExists(Icon(0)));
        TapPlay();
        EXPECT_THAT(Opened(), ElementsAre(kDetails + "com.sweetkitchen.candyland"));

        // The next launch has the document cached and fetches the icon again.
        auto& next = Launch();
        RunUntilIdle(next);
        // Looks for the icon among the requests and not for an exact list, since Launch lowers the
        // flag and the document is asked for again as well.
        EXPECT_THAT(Requests(), Contains("/icons/bad.png"));
    }
}

TEST_F(HostileServer, WhileTheFirstIconHangsTheSecondAppIsShownWithinTheOverlay) {
    PublishApps("promo_hang.json", {{"com.sweetkitchen.hangs", "/hang"}, {"com.sweetkitchen.answers", "/icons/pizza.png"}});
    Documents("promo_hang.json", "", "");
    auto& handler = Show();
    const double opened = t.Time();
    // Waits for the id and not for idle, because the sequences cannot all end while the first
    // icon's request hangs.
    RunUntil([&] { return handler.id == "com.sweetkitchen.answers"; });
    EXPECT_LT(t.Time() - opened, 5.0) << "game time, within the overlay's five seconds";
    EXPECT_TRUE(CardShown());
    // The shown icon is number 1, so the second app came up without waiting for position 0.
    EXPECT_THAT(Image().art, StartsWith(IconArtPrefix(1)));
    TapPlay();
    EXPECT_THAT(Opened(), ElementsAre(kDetails + "com.sweetkitchen.answers"));
    RunUntilIdle(handler);  // the hanging icon ends at its own limit
    EXPECT_THAT(Errors(), Contains(HasSubstr("WWW error: Timeout")));
}

TEST_F(HostileServer, OfflineOnAFirstLaunchTheCardIsNotShown) {
    auto& handler = Show();  // every document address is a closed port
    RunUntilIdle(handler);
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(ImageShown());
    TapPlay();
    // Aims at the place of the card, so a card that is invisible but still takes taps would be
    // found out.
    TapCard();
    EXPECT_THAT(Opened(), IsEmpty());
}

TEST_F(HostileServer, AnUnchangedDocumentIsAnswered304AndTheCacheIsLeftByteForByte) {
    Documents("promo_v3_five.json", "", "");
    RunUntilIdle(Launch());
    ASSERT_EQ(DataText(kCache), Published("promo_v3_five.json"));
    // Set back by a day, so that even a rewrite with the same bytes would show in the file's time.
    const auto old = std::filesystem::last_write_time(DataPath(kCache)) - std::chrono::hours(24);
    std::filesystem::last_write_time(DataPath(kCache), old);

    RunUntilIdle(Launch());
    // back() on an empty vector is undefined, hence the ASSERT. Launch emptied the record, so the
    // headers looked at belong to this launch.
    ASSERT_FALSE(web->headers.empty());
    // An entity tag is sent in double quotes, so the value has to begin with one. The icons are
    // cached, which leaves the document as the last request.
    EXPECT_THAT(web->headers.back(), Contains(testing::Pair("If-None-Match", StartsWith("\""))));
    EXPECT_THAT(Infos(), Contains("SelfCrossPromo: Descriptor not modified"));
    EXPECT_EQ(DataText(kCache), Published("promo_v3_five.json"));
    EXPECT_EQ(std::filesystem::last_write_time(DataPath(kCache)), old);
    EXPECT_THAT(Errors(), IsEmpty());

    // A changed document is fetched whole again.
    std::ofstream(site.Path() / "promo_v3_five.json", std::ios::app) << "\n";
    // The added line break is harmless to JSON and leaves the version alone, but the bytes differ,
    // so the tag kept from before no longer fits.
    RunUntilIdle(Launch());
    EXPECT_THAT(Infos(), Contains("SelfCrossPromo: Descriptor downloaded"));
}

}  // namespace
