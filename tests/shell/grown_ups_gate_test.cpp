// The grown-ups' gate before every way out of the game: nothing opens until a grown-up has
// answered, and every other answer takes the child straight back into the game.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_ids.h"
#include "platform/build_settings.h"
#include "shell/grown_ups_gate.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

constexpr const char* kGate = "Grown_Ups_Gate";

bool GateUp(const SceneTest& t) {
    engine::ObjectHandle gate = t.Find(kGate);
    return gate && gate->ActiveInHierarchy();
}

GrownUpsGate& Gate(SceneTest& t) { return t.Get(kGate).RequireBehaviour<GrownUpsGate>(); }

std::string Answer(int i) { return std::string(kGate) + "_Answer_" + std::to_string(i); }

// How the child (or a grown-up) leaves the gate.
enum class Leave { RightAnswer, WrongAnswer, CloseButton, TapBesideTheCard };

void PrintTo(Leave l, std::ostream* os) {
    static const char* kNames[] = {"right answer", "wrong answer", "close button", "tap beside the card"};
    *os << kNames[static_cast<int>(l)];
}

void LeaveGate(SceneTest& t, Leave how) {
    const int right = Gate(t).RightChoice();
    switch (how) {
        case Leave::RightAnswer: t.TapOn(Answer(right)); break;
        case Leave::WrongAnswer: t.TapOn(Answer((right + 1) % 4)); break;
        case Leave::CloseButton: t.TapOn("Grown_Ups_Gate_Back"); break;
        case Leave::TapBesideTheCard: t.TapAt({-6.8f, -4.6f}); break;
    }
    t.Frame();
}

// One way out of the game: where it is and how the child reaches it.
struct WayOut {
    const char* name;
    bool accepted;  // consent and policy accepted before the visit
    std::function<void(SceneTest&)> reach;
};

void Settle(SceneTest& t) { t.Advance(2.7f); }

std::function<void(SceneTest&)> Tap(const char* button) {
    return [button](SceneTest& t) {
        Settle(t);
        t.TapOn(button);
    };
}

std::vector<WayOut> WaysOut() {
    return {
        {"the menu's store page", true, Tap("Rate_Btn")},
        {"the menu's maker page", true, Tap("More_Games_Btn")},
        {"the menu's privacy policy", true, Tap("Privacy_Btn")},
        {"the consent panel's policy link", false, Tap("Privacy_Policy_Link")},
        {"the privacy panel's web site", false, Tap("Privacy_Panel_Website_Btn")},
        {"the rate panel", true,
         [](SceneTest& t) {
             Settle(t);
             t.Back();
             t.TapOn("Rate_Us_Btn");
         }},
        {"the exit panel's more games", true,
         [](SceneTest& t) {
             t.settings.SetInt("rateus", 1);
             Settle(t);
             t.Back();
             t.TapOn("Exit_Panel_More_Games_Btn");
         }},
    };
}

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

class EveryWayOut : public testing::TestWithParam<std::tuple<WayOut, Leave>> {};

TEST_P(EveryWayOut, OpensNothingUntilAGrownUpAnswersAndAnythingElseGoesBackToTheGame) {
    const auto& [way, leave] = GetParam();
    SceneTest t{nullptr};
    t.SetGrownUpsGate(true);
    AdsIds::more_games = AdsIds::rates_us = AdsIds::privacy_policy = "https://example.org/page";
    if (way.accepted) {
        t.settings.SetInt("privacy", 1);
        t.settings.SetInt("PrivacyPolicy", 1);
    }
    t.Open("Main");
    t.Frame();
    way.reach(t);
    t.Advance(0.3f);
    ASSERT_TRUE(GateUp(t)) << "the gate comes first";
    EXPECT_TRUE(t.device.opened.empty());

    LeaveGate(t, leave);
    EXPECT_FALSE(GateUp(t)) << "every answer closes the gate";
    t.Advance(0.3f);
    if (leave == Leave::RightAnswer) {
        EXPECT_EQ(t.device.opened.size(), 1u) << "opened once the grown-up has answered";
    } else {
        EXPECT_TRUE(t.device.opened.empty()) << "nothing opens";
    }
    EXPECT_EQ(t.World().CurrentScene(), "Main") << "back in the game";
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, EveryWayOut,
                         testing::Combine(testing::ValuesIn(WaysOut()),
                                          testing::Values(Leave::RightAnswer, Leave::WrongAnswer, Leave::CloseButton,
                                                          Leave::TapBesideTheCard)));

TEST(GrownUpsGate, AsksASumInWordsWithFourDifferentBigNumbersOneOfThemRight) {
    SceneTest t{"Main"};
    t.SetGrownUpsGate(true);
    for (int round = 0; round < 20; ++round) {
        shell::AskGrownUp(t.World(), [] {});
        t.Frame();
        auto& gate = Gate(t);
        const std::string question = t.Get("Grown_Ups_Gate_Question").RequireUiText().text;
        EXPECT_EQ(question, "What is " + shell::NumberInWords(gate.first) + " plus " +
                                shell::NumberInWords(gate.second) + "?");
        EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos) << "the sum is written in words";
        ASSERT_EQ(gate.choices.size(), 4u);
        std::vector<int> sorted = gate.choices;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "four different numbers";
        ASSERT_GE(gate.RightChoice(), 0);
        ASSERT_LT(gate.RightChoice(), 4);
        for (int i = 0; i < 4; ++i) {
            const auto& button = t.Get(Answer(i)).RequireButton();
            EXPECT_GE(button.size.x * button.size.y, 1.5f * 1.5f) << "a big target";
        }
        EXPECT_TRUE(t.Get(kGate).Modal());
        LeaveGate(t, Leave::CloseButton);
    }
    EXPECT_EQ(shell::NumberInWords(7), "seven");
    EXPECT_EQ(shell::NumberInWords(18), "eighteen");
}

TEST(GrownUpsGate, ASecondAskReplacesTheFirstSoOneAnswerOpensOnePage) {
    SceneTest t{"Main"};
    t.SetGrownUpsGate(true);
    std::vector<std::string> ran;
    shell::AskGrownUp(t.World(), [&] { ran.push_back("first"); });
    t.Frame();
    shell::AskGrownUp(t.World(), [&] { ran.push_back("second"); });
    t.Frame();
    int gates = 0;
    t.World().ForEachObject([&](engine::SceneObject& o) { gates += o.Name() == kGate && !o.DestroyQueued(); });
    EXPECT_EQ(gates, 1);
    LeaveGate(t, Leave::RightAnswer);
    t.Advance(0.5f);
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST(GrownUpsGate, IsOnInTheShippedSettingsAndOffOpensAtOnce) {
    SceneTest t{"Main"};
    const auto shipped = platform::BuildSettings::Load(std::string(CAKE_SOURCE_ASSETS) + "/settings.json");
    EXPECT_EQ(shipped.Int("family.grown_ups_gate"), 1) << "on by default";

    t.SetGrownUpsGate(false);
    int ran = 0;
    shell::AskGrownUp(t.World(), [&] { ++ran; });
    EXPECT_EQ(ran, 1) << "off: at once, no gate";
    EXPECT_FALSE(GateUp(t));
}

}  // namespace

namespace {

// The rate popup counts the game as rated only once a grown-up has let the page open.
TEST(GrownUpsGate, TheRatePopupCountsAsUsedOnlyOnceTheGateIsPassed) {
    for (const Leave leave : {Leave::CloseButton, Leave::WrongAnswer, Leave::RightAnswer}) {
        SCOPED_TRACE(testing::PrintToString(leave));
        SceneTest t{nullptr};
        t.SetGrownUpsGate(true);
        t.settings.SetInt("privacy", 1);
        t.settings.SetInt("PrivacyPolicy", 1);
        t.settings.SetInt("ratePopupCount", 3);  // the visit the popup comes up on
        t.Open("Main");
        t.Advance(2.7f);
        ASSERT_TRUE(t.Get("Rate_Us_Panel").ActiveInHierarchy());
        t.TapOn("Rate_Us_Btn");
        t.Frame();
        EXPECT_FALSE(t.settings.HasKey("AppRate")) << "not before the gate";
        LeaveGate(t, leave);
        EXPECT_EQ(t.settings.GetInt("AppRate", 0), leave == Leave::RightAnswer ? 1 : 0);
    }
}

}  // namespace
