// Every panel that covers the game holds every tap and drag inside its dim: nothing under it
// hops, opens a page, scrolls or moves.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_ids.h"
#include "engine/tween.h"
#include "shell/grown_ups_gate.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;
using engine::Vec3;

namespace {

struct PanelState {
    const char* name;
    const char* scene;
    // When false, the test writes neither consent key, so Main opens with the question still to be
    // answered.
    bool accepted;                          // consent and policy accepted before the visit
    // Called one frame after the scene opens, so any longer wait the panel needs belongs in here.
    std::function<void(SceneTest&)> bringUp;  // brings the panel up
    const char* panel;                      // the panel object that must be up
    // What lies under it: a corner button and a toy or a kitchen item.
    std::vector<const char*> under;
    // A tap beside the card is the way back (the gate): the panel goes, nothing under it reacts.
    bool tapBesideCloses = false;
};

void PrintTo(const PanelState& s, std::ostream* os) { *os << s.name; }

// Fits the signature of bringUp, so the first row passes it as it is: there the consent panel
// comes up by waiting alone, with nothing tapped.
void Settle(SceneTest& t) { t.Advance(2.7f); }

std::vector<PanelState> States() {
    return {
        {"consent before the tick", "Main", false, Settle, "GDPR_Panel", {"Rate_Btn", "Flour_Box", "Juice_Box"}},
        {"consent after the tick", "Main", false,
         [](SceneTest& t) {
             Settle(t);
             t.TapOn("Privacy_Accept_Btn");
             t.Frame();
         },
         "Consent_Ok", {"Rate_Btn", "Privacy_Btn", "More_Games_Btn", "Flour_Box"}},
        {"rate", "Main", true,
         [](SceneTest& t) {
             Settle(t);
             t.Back();
         },
         "Rate_Us_Panel", {"Privacy_Btn", "More_Games_Btn", "Flour_Box"}},
        {"exit", "Main", true,
         [](SceneTest& t) {
             // With this set, Back brings up Exit_Panel; the row above leaves it unset and gets
             // Rate_Us_Panel from the same Back.
             t.settings.SetInt("rateus", 1);
             Settle(t);
             t.Back();
         },
         "Exit_Panel", {"Rate_Btn", "Privacy_Btn", "Flour_Box"}},
        {"exit question", "Main", false,
         [](SceneTest& t) {
             // The same Back once more, but with consent unanswered it brings up
             // Exit_Panel_Pop_Up.
             Settle(t);
             t.Back();
         },
         "Exit_Panel_Pop_Up", {"Rate_Btn", "Privacy_Accept_Btn", "Flour_Box"}},
        {"more apps", "Main", true,
         [](SceneTest& t) {
             Settle(t);
             t.Get("MoreApps").SendMessage("Open");
             t.Frame();
         },
         "MoreApps_Panel", {"Rate_Btn", "Flour_Box", "Juice_Box"}},
        {"loading overlay", "Main", true,
         [](SceneTest& t) {
             Settle(t);
             t.Get("Loading").SetActive(true);
         },
         "Loading", {"Rate_Btn", "Play_Btn", "Flour_Box"}},
        {"grown-ups' settings", "Main", true,
         [](SceneTest& t) {
             Settle(t);
             t.TapOn("Settings_Btn");
             t.Frame();
         },
         "Settings_Panel", {"Play_Btn", "Rate_Btn", "Flour_Box"}, true},
        {"grown-ups' gate", "Main", true,
         [](SceneTest& t) {
             t.SetGrownUpsGate(true);
             Settle(t);
             shell::AskGrownUp(t.World(), [] {});
             t.Frame();
         },
         "Grown_Ups_Gate_Card", {"Rate_Btn", "Flour_Box"}, true},
        {"loading overlay in a kitchen", "Biscuit_Crush_Scene_1", true,
         [](SceneTest& t) {
             t.Advance(1.0f);
             t.Get("Loading").SetActive(true);
         },
         "Loading", {"Plate_Biscuitee_Anim", "Biscuit_Spoon_Blade"}},
        {"pause in a kitchen", "Biscuit_Crush_Scene_1", true,
         [](SceneTest& t) {
             t.Advance(1.0f);
             t.TapOn("Pause_Btn");
         },
         "Pause_Panel", {"Plate_Biscuitee_Anim", "Biscuit_Spoon_Blade"}},
        {"pause in the oven kitchen", "Baking_Scene", true,
         [](SceneTest& t) {
             t.Advance(1.0f);
             t.TapOn("Pause_Btn");
         },
         "Pause_Panel", {"Oven_Btn", "Juicer"}},
    };
}

// A picture of what the child could change under the panel.
struct Under {
    // In the order of PanelState::under, so index i here and in tweening belongs to under[i].
    std::vector<Vec3> positions;
    std::vector<bool> tweening;
    std::vector<std::string> opened;
    std::string scene;
    // Length of the sound history, so a short click that has already ended by the time of a look
    // still counts.
    size_t sounds = 0;
    bool operator==(const Under&) const = default;
};

Under Look(SceneTest& t, const PanelState& s) {
    Under u;
    for (const char* name : s.under) {
        u.positions.push_back(t.Get(name).Position());
        u.tweening.push_back(t.World().GetTweens().IsTweening(t.Get(name)));
    }
    u.opened = t.device.opened;
    u.scene = t.World().CurrentScene();
    u.sounds = t.audio.History().size();
    return u;
}

class PanelsHoldTaps : public testing::TestWithParam<PanelState> {};

// Every target gets a new SceneTest for the tap and another for the drag, so no gesture inherits
// what the one before left: a row with three targets opens its scene six times. A failed ASSERT
// ends the whole row, leaving its later targets untried.
TEST_P(PanelsHoldTaps, ATapOrADragOnWhatLiesUnderThePanelChangesNothing) {
    const PanelState& s = GetParam();
    for (const bool drag : {false, true}) {
        for (const char* target : s.under) {
            SCOPED_TRACE(std::string(drag ? "drag from " : "tap on ") + target);
            // Null opens no scene yet, which leaves room to write the settings and addresses
            // before Open starts the scene with them.
            SceneTest t{nullptr};
            // Gives the link buttons a page to open, so that one reacting under the panel would
            // show up in device.opened.
            AdsIds::more_games = AdsIds::rates_us = AdsIds::privacy_policy = "https://example.org/page";
            if (s.accepted) {
                t.settings.SetInt("privacy", 1);
                t.settings.SetInt("PrivacyPolicy", 1);
            }
            t.Open(s.scene);
            t.Frame();
            s.bringUp(t);
            ASSERT_TRUE(t.Find(s.panel) && t.Get(s.panel).ActiveInHierarchy()) << "the panel is up";
            // Let what the panel started (its own sounds, a bar filling) settle first.
            t.Advance(0.2f);
            // The taps and sounds of bringUp are already in this look, so only what comes after it
            // can make a difference.
            const Under before = Look(t, s);
            // Read once, before the finger goes down, so the drag does not follow a target that
            // moves: its twenty steps end 3.0 to the right of this point and 2.0 above it.
            const Vec2 at = t.PositionOf(target);
            if (drag) {
                t.Press(at);
                for (int i = 1; i <= 20; ++i) {
                    t.MoveTo({at.x + 0.15f * i, at.y + 0.1f * i});
                    t.Frame();
                }
                t.Release();
            } else {
                t.TapAt(at);
            }
            // Mid-hop and well after: a hop is over in 0.3 s.
            for (const float wait : {0.15f, 0.5f}) {
                // The waits add up, giving looks at 0.15 s and 0.65 s after the gesture. The first
                // catches a hop in flight, which the second would miss once the thing is back in
                // place; the second catches slower changes.
                t.Advance(wait);
                if (!s.tapBesideCloses) {
                    EXPECT_TRUE(t.Get(s.panel).ActiveInHierarchy()) << "a tap under the panel does not close it";
                }
                const Under after = Look(t, s);
                EXPECT_EQ(after.positions, before.positions) << "nothing under the panel moved";
                EXPECT_EQ(after.tweening, before.tweening) << "nothing under the panel hops";
                EXPECT_EQ(after.opened, before.opened) << "no page opened";
                EXPECT_EQ(after.scene, before.scene);
                EXPECT_EQ(after.sounds, before.sounds) << "no click or hop sound";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelsHoldTaps, testing::ValuesIn(States()),
                         [](const testing::TestParamInfo<PanelState>& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, and each must be unique: "grown-ups' gate" becomes
                             // "grown_ups__gate". Two rows whose names differ only in punctuation
                             // would clash.
                             std::string n;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (char c : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

}  // namespace
