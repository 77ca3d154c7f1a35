/*
 * Checks the menu's consent, rating and exit panels, mostly through repeated visits on one fixture
 * whose stored settings carry over from visit to visit. The settings decide which panel comes up;
 * taps and back presses then change settings, open addresses recorded by the fake device, ask it
 * to quit, or send a failure report through the mailer. Settings that shape a visit must therefore
 * be stored before Visit is called. The remaining tests cover the home button and two small
 * behaviours in scenes written inline.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_ids.h"
#include "platform/build_settings.h"
#include "shell/drumel.h"
#include "shell/general_script.h"
#include "scenes/menu/main_menu_buttons.h"
#include "scenes/menu/rate_us_popup.h"
#include "tests/shell/inline_scene.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

// Three different addresses, so that the device's list of opened pages tells which field of the
// configuration was used.
constexpr const char* kRatesUs = "https://example.org/rate-this-game";
constexpr const char* kMoreGames = "https://example.org/our-games";
constexpr const char* kPolicy = "https://example.org/privacy";

// The menu on a device whose stored settings the test sets before each visit. The links of
// the ad configuration are pinned, since they are class-wide and outlive every test.
struct Menu : SceneTest {
    Menu() : SceneTest(nullptr) {
        AdsIds::rates_us = kRatesUs;
        AdsIds::more_games = kMoreGames;
        AdsIds::privacy_policy = kPolicy;
    }
    // Opens the menu (again): one more visit, as after coming back from the game.
    Menu& Visit() {
        // Reopens the scene but leaves the settings as they are, which is what makes a second call
        // a later visit and not a first run.
        Open("Main");
        Frame();
        return *this;
    }
    // Only stores the two keys and returns the fixture for chaining; it has no effect on a menu
    // that is already open, so Visit comes after it.
    Menu& Accepted() {
        settings.SetInt("privacy", 1);
        settings.SetInt("PrivacyPolicy", 1);
        return *this;
    }
    // Asks for the state in the hierarchy, so a panel that is active itself but sits under a
    // hidden parent counts as not shown.
    bool Shown(const char* name) const { return Get(name).ActiveInHierarchy(); }
    MainMenuButtons& Buttons() const { return Director<MainMenuButtons>(); }
    // The panels a back press can bring up, and whether each is up now.
    std::vector<bool> BackPanels() const { return {Shown("Rate_Us_Panel"), Shown("Exit_Panel")}; }
};

// The pairs follow the order of BackPanels: rate panel first, exit panel second. No name exists
// for both at once, so that state fails every comparison.
const std::vector<bool> kNone{false, false}, kRate{true, false}, kExit{false, true};

}  // namespace

TEST(ConsentPanel, IsUpOnTheFirstRunAndNeverAgainOnceAccepted) {
    Menu t;
    t.Visit();
    EXPECT_TRUE(t.Shown("GDPR_Panel"));
    EXPECT_FALSE(t.Shown("Btn")) << "no menu behind the panel before the policy is accepted";
    EXPECT_FALSE(t.Shown("Consent_Ok")) << "the OK comes with the acceptance";

    t.TapOn("Privacy_Accept_Btn");
    // Consent is stored in two steps: accepting writes PrivacyPolicy and brings up the menu, and
    // only the OK writes privacy and closes the panel. Either key missing brings the panel back on
    // the next visit.
    EXPECT_EQ(t.settings.GetInt("PrivacyPolicy", 0), 1);
    EXPECT_TRUE(t.Shown("Btn"));
    EXPECT_TRUE(t.Shown("Consent_Ok"));
    EXPECT_TRUE(t.Shown("GDPR_Panel")) << "accepting the policy does not close the panel";
    EXPECT_FALSE(t.settings.HasKey("privacy"));

    t.AfterDoubleTap();  // the OK stands where "I agree" was
    t.TapOn("Consent_Ok_Btn");
    EXPECT_EQ(t.settings.GetInt("privacy", 0), 1);
    EXPECT_FALSE(t.Shown("GDPR_Panel"));
    EXPECT_TRUE(t.Shown("Btn"));

    for (int visit = 2; visit <= 4; ++visit) {
        t.Visit();
        EXPECT_FALSE(t.Shown("GDPR_Panel")) << "visit " << visit;
        EXPECT_TRUE(t.Shown("Btn")) << "visit " << visit;
        EXPECT_FALSE(t.Buttons().ispanel) << "visit " << visit;
    }
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

TEST(ConsentPanel, AcceptedPolicyWithoutItsOkComesBackWithOnlyTheOk) {
    Menu t;
    // The state left by a player who accepted the policy but quit before pressing OK.
    t.settings.SetInt("PrivacyPolicy", 1);
    t.Visit();
    EXPECT_TRUE(t.Shown("GDPR_Panel"));
    EXPECT_TRUE(t.Shown("Consent_Ok"));
    EXPECT_TRUE(t.Shown("Btn"));
    t.TapOn("Consent_Ok_Btn");
    EXPECT_FALSE(t.Shown("GDPR_Panel"));
}

TEST(ConsentPanel, ItsLinksOpenThePolicyOfTheAdConfiguration) {
    Menu t;
    t.Visit();
    t.TapOn("Privacy_Policy_Link");
    t.TapOn("Privacy_Panel_Website_Btn");
    // Two entries, one from each link, so a dead link would shorten the list.
    EXPECT_EQ(t.device.opened, (std::vector<std::string>{kPolicy, kPolicy}));
    EXPECT_TRUE(t.Shown("GDPR_Panel"));
}

TEST(BackKey, OpensTheRatePanelAndTheNextPressClosesIt) {
    Menu t;
    t.Accepted().Visit();
    ASSERT_EQ(t.BackPanels(), kNone);
    t.Back();
    EXPECT_EQ(t.BackPanels(), kRate);
    t.Back();
    EXPECT_EQ(t.BackPanels(), kNone);
    t.Back();
    EXPECT_EQ(t.BackPanels(), kRate) << "and so on";
    t.TapOn("Rate_Us_Close_Btn");
    EXPECT_EQ(t.BackPanels(), kNone);
    // The close button must clear the flag just as the back key does; a flag left set would make
    // the next back press close nothing instead of opening a panel.
    EXPECT_FALSE(t.Buttons().ispanel);
}

TEST(BackKey, AfterAcceptingConsentTheFirstPressOpensNothingAndTheSecondTheRatePanel) {
    Menu t;
    t.Visit();
    t.TapOn("Privacy_Accept_Btn");
    t.AfterDoubleTap();
    t.TapOn("Consent_Ok_Btn");
    ASSERT_FALSE(t.Shown("GDPR_Panel"));
    // This press is used up although nothing visible changes. Changing when ispanel is set or
    // cleared around the consent panel shifts which press opens the rate panel.
    t.Back();
    EXPECT_EQ(t.BackPanels(), kNone);
    t.Back();
    EXPECT_EQ(t.BackPanels(), kRate);
}

TEST(BackKey, WithRateusStoredOpensTheExitPanelWhoseYesQuits) {
    Menu t;
    // rateus chooses the panel for the back key. It is a different key from AppRate, which the
    // rate button stores and which silences the popup.
    t.Accepted().settings.SetInt("rateus", 1);
    t.Visit();
    t.Back();
    EXPECT_EQ(t.BackPanels(), kExit);
    t.TapOn("Exit_Panel_Stay_Btn");
    EXPECT_EQ(t.BackPanels(), kNone);
    EXPECT_EQ(t.device.quits, 0);
    // One press is enough to reopen the panel, which shows that the stay button left no panel
    // marked as open.
    t.Back();
    t.TapOn("Exit_Panel_More_Games_Btn");
    EXPECT_EQ(t.device.opened, std::vector<std::string>{kMoreGames});
    t.TapOn("Exit_Panel_Leave_Btn");
    EXPECT_EQ(t.device.quits, 1);
}

TEST(ExitQuestion, NoBeforeThePolicyIsAcceptedLeavesTheMenuHidden) {
    Menu t;
    t.Visit();
    // One press has two receivers here: the consent panel raises its question, and the menu's
    // buttons clear ispanel.
    t.Back();
    EXPECT_TRUE(t.Shown("Exit_Panel_Pop_Up"));
    EXPECT_FALSE(t.Shown("Btn"));
    EXPECT_FALSE(t.Buttons().ispanel) << "the same press reached the menu's buttons: it closed what was open";
    t.TapOn("Exit_Pop_Up_Stay_Btn");
    EXPECT_FALSE(t.Shown("Exit_Panel_Pop_Up"));
    // Staying restores the menu only if the policy has been accepted. Showing Btn regardless would
    // let a player past the consent panel; the next test covers the accepted case.
    EXPECT_FALSE(t.Shown("Btn"));
    EXPECT_TRUE(t.Shown("GDPR_Panel"));
    EXPECT_EQ(t.device.quits, 0);
}

TEST(ExitQuestion, NoAfterAcceptingBringsTheMenuBackAndYesQuits) {
    Menu t;
    t.Visit();
    t.TapOn("Privacy_Accept_Btn");
    t.Back();
    EXPECT_TRUE(t.Shown("Exit_Panel_Pop_Up"));
    EXPECT_FALSE(t.Shown("Btn")) << "hidden while the question is up";
    t.TapOn("Exit_Pop_Up_Stay_Btn");
    EXPECT_TRUE(t.Shown("Btn"));
    t.Back();
    t.TapOn("Exit_Pop_Up_Leave_Btn");
    EXPECT_EQ(t.device.quits, 1);
}

TEST(ExitQuestion, IsGoneWithThePanelOnceTheConsentIsClosed) {
    Menu t;
    t.Accepted().Visit();
    t.Back();
    EXPECT_FALSE(t.Shown("Exit_Panel_Pop_Up"));
    EXPECT_TRUE(t.Shown("Btn"));
}

TEST(RatePopup, ShowsOnEveryThirdVisitUntilItsRateButtonIsUsed) {
    Menu t;
    t.Accepted();
    std::vector<bool> shown;
    for (int visit = 1; visit <= 6; ++visit) shown.push_back(t.Visit().Shown("Rate_Us_Panel"));
    // The counter starts at 1 and goes up by one per visit, and the popup shows when a visit finds
    // a multiple of three. Visit 3 finds 3, visit 6 finds 6 and leaves 7 behind.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(t.settings.GetInt("ratePopupCount", 0), 7);

    t.TapOn("Rate_Us_Btn");
    EXPECT_EQ(t.settings.GetInt("AppRate", 0), 1);
    EXPECT_EQ(t.device.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.sweetkitchen.cakemaker"});
    t.TapOn("Rate_Us_Close_Btn");
    EXPECT_FALSE(t.Shown("Rate_Us_Panel"));

    // Had the count gone on from 7, visits 9 and 12 would have found 9 and 12 and shown the popup,
    // so this range covers two turns that must now be skipped.
    for (int visit = 7; visit <= 12; ++visit)
        EXPECT_FALSE(t.Visit().Shown("Rate_Us_Panel")) << "visit " << visit;
    EXPECT_EQ(t.settings.GetInt("ratePopupCount", 0), 7) << "no more counting once rated";
}

TEST(RatePopup, CountsFromTheFirstTimeTheMenuIsUp) {
    Menu t;
    t.Visit();  // the consent panel: the menu, with the popup in it, is not up yet
    EXPECT_FALSE(t.settings.HasKey("ratePopupCount"));
    t.TapOn("Privacy_Accept_Btn");
    // The starting 1 plus the one visit counted when accepting brought the menu up.
    EXPECT_EQ(t.settings.GetInt("ratePopupCount", 0), 2);
    EXPECT_FALSE(t.Shown("Rate_Us_Panel"));
}

TEST(RatePopup, OpensTheAddressOfTheAdConfigurationOffAndroidAndPercentEncodesThePackage) {
    class Desktop : public cake_test::FakeDevice {
    public:
        platform::PlatformKind Kind() override { return platform::PlatformKind::Desktop; }
    };
    Menu t;
    // A stored 3 makes the popup come up on the very first visit.
    t.Accepted().settings.SetInt("ratePopupCount", 3);
    t.Visit();
    // The space and the ampersand would break the query if passed on raw: everything after the
    // ampersand would be read as another parameter.
    t.device.package = "com.example.a b&c";
    t.TapOn("Rate_Us_Btn");
    Desktop desktop;
    t.Services().device = &desktop;
    // Removes what the first press stored, so the check at the end proves that the desktop press
    // stores it too.
    t.settings.DeleteKey("AppRate");
    t.AfterDoubleTap();
    t.TapOn("Rate_Us_Btn");
    // The local device is destroyed before the fixture, so the services must not still point to it
    // when the fixture is torn down.
    t.Services().device = &t.device;
    EXPECT_EQ(t.device.opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.a%20b%26c"});
    EXPECT_EQ(desktop.opened, std::vector<std::string>{kRatesUs});
    EXPECT_EQ(t.settings.GetInt("AppRate", 0), 1);
}

TEST(RatePopup, ItsStarsLinkToTheConfiguredPageWithoutCountingAsRated) {
    Menu t;
    t.Accepted().Visit();
    t.Back();
    t.TapOn("Rate_Us_Star_3");
    EXPECT_EQ(t.device.opened, std::vector<std::string>{kRatesUs});
    // Without AppRate the popup keeps coming back; only its rate button ends that.
    EXPECT_FALSE(t.settings.HasKey("AppRate"));
}

TEST(RatePopup, AFailureIsReportedWithItsOwnContextAndNothingIsStored) {
    class NoPackage : public cake_test::FakeDevice {
    public:
        std::string PackageIdentifier() override { throw std::runtime_error("the package manager is not answering"); }
    };
    Menu t;
    t.Accepted().settings.SetInt("ratePopupCount", 3);
    t.Visit();
    NoPackage device;
    t.Services().device = &device;
    t.TapOn("Rate_Us_Btn");
    // Put back before the first ASSERT, which leaves the test at once when it fails and would
    // otherwise skip this step.
    t.Services().device = &t.device;
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_TRUE(t.mailer.sent[0].body.starts_with("RateUsPopup : RateUs()\nthe package manager is not answering\n"))
        << t.mailer.sent[0].body;
    // The package name is asked for before the key is written, so a failure there leaves the
    // player unrated and the popup can come again.
    EXPECT_FALSE(t.settings.HasKey("AppRate"));
    EXPECT_TRUE(device.opened.empty());
    EXPECT_TRUE(t.Shown("Rate_Us_Panel"));
}

TEST(MenuButtons, CatchAllsReportWithFunctionNotSet) {
    Menu t;
    t.Accepted().Visit();
    // Takes away the object that ClosePanel needs, to force its failure path. The single report
    // below must come from that call, since closing the consent panel still works.
    t.World().Destroy(t.Find("Rate_Us_Panel"));
    t.Frame();
    t.Buttons().ClosePanel();
    t.Buttons().CloseGDPRPanel();  // works: the consent panel is still there, only hidden
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_TRUE(t.mailer.sent[0].body.starts_with("function not set\n")) << t.mailer.sent[0].body;
    EXPECT_NE(t.mailer.sent[0].body.find("Rate_Us_Panel"), std::string::npos);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << "caught, not thrown";
}

TEST(MenuButtons, LinksOpenTheAddressesOfTheAdConfiguration) {
    Menu t;
    t.Accepted().Visit();
    t.Buttons().MoreGames();
    t.Buttons().RateUsLink();
    t.Buttons().PrivacyPolicyLink();
    EXPECT_EQ(t.device.opened, (std::vector<std::string>{kMoreGames, kRatesUs, kPolicy}));
    // The change is class-wide, but the next Menu fixture sets all three links again. The refused
    // address leaves the list at three entries.
    AdsIds::more_games = "file:///etc/passwd";  // a document that went wrong
    t.Buttons().MoreGames();
    EXPECT_EQ(t.device.opened.size(), 3u);
}

TEST(HomeButton, GoesStraightToTheMenuWithNoSoundAndNoOverlay) {
    SceneTest t{nullptr};
    shell_test::OpenInline(t, "Some_Scene", R"({"objects": [
        {"name": "Home", "position": [-6, 4], "sprite": {"art": "btn_home", "order": 50},
         "button": {"class": "Home_Btn", "operation": "Homee_Btn", "size": [1.6, 1.6]},
         "behaviours": [{"class": "Home_Btn"}]}]})");
    t.Frame();
    t.TapOn("Home");
    EXPECT_EQ(t.World().CurrentScene(), "Main") << "loaded at the end of the release frame";
    // The streamed part is evaluated only when the check fails, so the first entry is never read
    // from an empty history.
    EXPECT_TRUE(t.audio.History().empty()) << t.audio.History()[0].clip;
}

TEST(SmallBehaviours, MoreGamesHidesItsObjectOnlyTheFirstTimeItIsEnabled) {
    SceneTest t{nullptr};
    shell_test::OpenInline(t, "Small", R"({"objects": [
        {"name": "Up", "behaviours": [{"class": "MoreGames"}]},
        {"name": "Later", "active": false, "behaviours": [{"class": "MoreGames"}]}]})");
    EXPECT_FALSE(t.Get("Up").ActiveSelf());
    t.Get("Later").SetActive(true);
    // The hiding happens inside the SetActive call itself, as this is the first time the object is
    // enabled.
    EXPECT_FALSE(t.Get("Later").ActiveSelf());
    t.Get("Up").SetActive(true);
    t.Get("Later").SetActive(true);
    // A frame passes before the last checks, so a hide that came late would be caught as well.
    t.Frame();
    EXPECT_TRUE(t.Get("Up").ActiveSelf());
    EXPECT_TRUE(t.Get("Later").ActiveSelf());
}

TEST(SmallBehaviours, DrumelKeepsTheFirstLiveInstance) {
    SceneTest t{nullptr};
    drumel::_Instance = {};
    shell_test::OpenInline(t, "Drums", R"({"objects": [
        {"name": "First", "behaviours": [{"class": "drumel"}]},
        {"name": "Second", "behaviours": [{"class": "drumel"}]},
        {"name": "Third", "active": false, "behaviours": [{"class": "drumel"}]}]})");
    EXPECT_EQ(drumel::_Instance.Raw(), t.Get("First").GetBehaviour<drumel>());
    t.World().Destroy(t.Find("First"));
    t.Frame();
    // Switching the second off and on gives it another enable, but only an object's first enable
    // may claim the free instance. The third has never been enabled, so it can.
    t.Get("Second").SetActive(false);
    t.Get("Second").SetActive(true);
    EXPECT_FALSE(drumel::_Instance.Alive()) << "the second was enabled before, it does not step in";
    t.Get("Third").SetActive(true);
    EXPECT_EQ(drumel::_Instance.Raw(), t.Get("Third").GetBehaviour<drumel>());
    drumel::_Instance = {};
}

TEST(MenuScene, EveryButtonReachesAnOperationWithoutAnError) {
    // Tapping each button of the menu once, panels included, in a state where it is up.
    Menu t;
    t.Accepted().settings.SetInt("ratePopupCount", 3);
    t.Visit();
    t.Advance(2.7f);
    // The popup's buttons come first because it is up from the start, and its close button clears
    // the way to the menu behind it.
    for (const char* b : {"Rate_Us_Star_1", "Rate_Us_Btn", "Rate_Us_Close_Btn", "Privacy_Btn", "Rate_Btn",
                          "More_Games_Btn", "Flour_Box", "Juice_Box", "More_Apps_Btn"}) {
        t.TapOn(b);
        t.Advance(0.2f);
    }
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Error));
    // The star, the popup's rate button and the three corner buttons open one page each; the close
    // button, the boxes and More_Apps_Btn open none.
    EXPECT_EQ(t.device.opened.size(), 5u) << testing::PrintToString(t.device.opened);
}
