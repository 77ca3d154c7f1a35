// The grown-ups' gate before every way out of the game: nothing opens until a grown-up has
// answered, and every other answer takes the child straight back into the game.
#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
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

// The digit keys, question, entry boxes and back button all have names that begin with this one,
// so renaming the object in the game breaks each lookup here.
constexpr const char* kGate = "Grown_Ups_Gate";

// A gate that was never made and one that is switched off both count as closed. The handle is
// tested before it is followed, because Find may come back empty.
bool GateUp(const SceneTest& t) {
    engine::ObjectHandle gate = t.Find(kGate);
    return gate && gate->ActiveInHierarchy();
}

// Works only while the gate is in the scene, so the tests let at least one frame run after asking
// before they call it.
GrownUpsGate& Gate(SceneTest& t) { return t.Get(kGate).RequireBehaviour<GrownUpsGate>(); }

// Digit 7 gives "Grown_Ups_Gate_Key_7"; the pad has keys for 0 to 9 only, so callers pass a single
// digit.
std::string Key(int digit) { return std::string(kGate) + "_Key_" + std::to_string(digit); }

// How the child (or a grown-up) leaves the gate.
enum class Leave { RightAnswer, WrongFirstKey, WrongSecondKey, CloseButton, TapBesideTheCard };

// GoogleTest finds this through the namespace of Leave and uses it to print the parameter of a
// failed case. The names are picked by the enumerator's value, so they must stay in the order of
// the enum, with one name for each.
void PrintTo(Leave l, std::ostream* os) {
    static const char* kNames[] = {"right answer", "wrong first key", "wrong second key", "close button",
                                   "tap beside the card"};
    *os << kNames[static_cast<int>(l)];
}

// The answer is read before anything is tapped, since the gate may be gone after the first key.
// The frame at the end lets the game react before the caller checks the outcome.
void LeaveGate(SceneTest& t, Leave how) {
    const int answer = Gate(t).Answer();
    switch (how) {
        case Leave::RightAnswer: t.AnswerGrownUpsGate(); break;
        case Leave::WrongFirstKey: t.AnswerGrownUpsGate(false); break;
        case Leave::WrongSecondKey:
            t.TapOn(Key(answer / 10));
            t.AfterDoubleTap();  // two taps, not a double tap ("10" makes it the same key)
            // The tens digit was right and the units digit is one too high: for 14 the keys are 1
            // and 5, for 18 they are 1 and 9. The remainder keeps the key on the pad whatever the
            // answer.
            t.TapOn(Key((answer + 1) % 10));
            break;
        case Leave::CloseButton: t.TapOn("Grown_Ups_Gate_Back"); break;
        // The point has to stay outside the card and off its keys; if the layout changes so that
        // the card covers it, this case no longer tests what its name says.
        case Leave::TapBesideTheCard: t.TapAt({-6.8f, -4.6f}); break;
    }
    t.Frame();
}

// One way out of the game: where it is and how the child reaches it.
struct WayOut {
    const char* name;
    bool accepted;  // consent and policy accepted before the visit
    // Runs once the menu is open and must leave the gate showing within the 0.3 seconds the test
    // then waits.
    std::function<void(SceneTest&)> reach;
};

void Settle(SceneTest& t) { t.Advance(2.7f); }

// Builds the step for ways that need a single tap. The closure keeps the pointer and not a copy of
// the text, so pass a string literal or something that lives as long.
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
             // With "rateus" not set, Back on the menu leads to the panel that holds the rate
             // button; the next entry sets it to reach the exit panel instead.
             Settle(t);
             t.Back();
             t.TapOn("Rate_Us_Btn");
         }},
        {"the exit panel's more games", true,
         [](SceneTest& t) {
             // This has to come before Back, which would otherwise bring up the rate panel and
             // leave no more-games button to tap.
             t.settings.SetInt("rateus", 1);
             Settle(t);
             t.Back();
             t.TapOn("Exit_Panel_More_Games_Btn");
         }},
    };
}

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

// One parameter is a way out paired with a way off the gate, so a failure names both.
class EveryWayOut : public testing::TestWithParam<std::tuple<WayOut, Leave>> {};

TEST_P(EveryWayOut, OpensNothingUntilAGrownUpAnswersAndAnythingElseGoesBackToTheGame) {
    const auto& [way, leave] = GetParam();
    // No scene is opened yet, because the gate switch, the page links and the stored consent must
    // be in place before the menu starts.
    SceneTest t{nullptr};
    t.SetGrownUpsGate(true);
    // All three links get the same page, as the test counts what is opened and does not compare
    // which link was used. They are not part of the SceneTest and keep this value after it ends.
    AdsIds::more_games = AdsIds::rates_us = AdsIds::privacy_policy = "https://example.org/page";
    if (way.accepted) {
        t.settings.SetInt("privacy", 1);
        t.settings.SetInt("PrivacyPolicy", 1);
    }
    t.Open("Main");
    t.Frame();
    way.reach(t);
    t.Advance(0.3f);
    // An assertion that stops the test, because LeaveGate cannot read an answer or tap a key when
    // no gate is there.
    ASSERT_TRUE(GateUp(t)) << "the gate comes first";
    EXPECT_TRUE(t.device.opened.empty());

    LeaveGate(t, leave);
    EXPECT_FALSE(GateUp(t)) << "every answer closes the gate";
    // Gives a page that opens late the time to show up, which matters most for the wrong answers,
    // where nothing may open at all.
    t.Advance(0.3f);
    if (leave == Leave::RightAnswer) {
        EXPECT_EQ(t.device.opened.size(), 1u) << "opened once the grown-up has answered";
    } else {
        EXPECT_TRUE(t.device.opened.empty()) << "nothing opens";
    }
    EXPECT_EQ(t.World().CurrentScene(), "Main") << "back in the game";
    // A handler that fails and only logs it would otherwise go unnoticed, since an empty list of
    // opened pages is what most cases expect.
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

// Seven ways out times five ways off the gate make 35 cases; a new entry in WaysOut adds five more
// without any change here.
INSTANTIATE_TEST_SUITE_P(Menu, EveryWayOut,
                         testing::Combine(testing::ValuesIn(WaysOut()),
                                          testing::Values(Leave::RightAnswer, Leave::WrongFirstKey,
                                                          Leave::WrongSecondKey, Leave::CloseButton,
                                                          Leave::TapBesideTheCard)));

// A child who taps "I agree" only brings up the gate; consent is stored once a grown-up has
// answered, and every other way off the gate leaves the consent panel as it was.
class Consent : public testing::TestWithParam<Leave> {};

// Nothing is stored beforehand, so the menu opens with the consent panel up and its accept button
// can be tapped.
TEST_P(Consent, IsGivenOnlyPastTheGate) {
    const Leave leave = GetParam();
    SceneTest t{nullptr};
    t.SetGrownUpsGate(true);
    t.Open("Main");
    t.Advance(0.5f);
    t.TapOn("Privacy_Accept_Btn");
    t.Frame();
    ASSERT_TRUE(GateUp(t)) << "the gate comes first";
    // Asks whether the key exists and not what it holds, so even a 0 written too early fails the
    // test.
    EXPECT_FALSE(t.settings.HasKey("PrivacyPolicy"));
    EXPECT_FALSE(t.Get("Consent_Ok").ActiveInHierarchy());

    LeaveGate(t, leave);
    const bool agreed = leave == Leave::RightAnswer;
    EXPECT_EQ(t.settings.GetInt("PrivacyPolicy", 0), agreed ? 1 : 0);
    EXPECT_EQ(t.Get("Consent_Ok").ActiveInHierarchy(), agreed);
    EXPECT_EQ(t.Get("Btn").ActiveInHierarchy(), agreed);
    // Passing the gate stores "PrivacyPolicy" and shows the OK, but the panel stays and "privacy"
    // is still unwritten; these two checks hold for all five ways off the gate.
    EXPECT_TRUE(t.Get("GDPR_Panel").ActiveInHierarchy()) << "the panel waits for its OK";
    EXPECT_FALSE(t.settings.HasKey("privacy"));
    EXPECT_TRUE(t.device.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(AgreeButton, Consent,
                         testing::Values(Leave::RightAnswer, Leave::WrongFirstKey, Leave::WrongSecondKey,
                                         Leave::CloseButton, Leave::TapBesideTheCard));

TEST(GrownUpsGate, AsksASumInWordsWithATwoDigitAnswerOnAPadOfTenBigKeys) {
    SceneTest t{"Main"};
    t.SetGrownUpsGate(true);
    std::set<int> answers;
    // Enough rounds to see every sum: if the nine answers are equally likely, a given one stays
    // away for all 60 rounds with a chance of (8/9)^60, about 0.0009.
    for (int round = 0; round < 60; ++round) {
        shell::AskGrownUp(t.World(), [] {});
        t.Frame();
        auto& gate = Gate(t);
        const std::string question = t.Get("Grown_Ups_Gate_Question").RequireUiText().text;
        EXPECT_EQ(question, "What is " + shell::NumberInWords(gate.first) + " plus " +
                                shell::NumberInWords(gate.second) + "?");
        // The comparison above builds its text with NumberInWords too, so it would still pass if
        // that function returned digits; this check would not.
        EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos) << "the sum is written in words";
        // At least 10 means there are always two digits to tap, and at most 18 means the first of
        // them is always 1.
        EXPECT_GE(gate.Answer(), 10);
        EXPECT_LE(gate.Answer(), 18);
        answers.insert(gate.Answer());
        for (int digit = 0; digit < 10; ++digit) {
            const auto& key = t.Get(Key(digit));
            EXPECT_EQ(key.RequireButton().argument, digit);
            EXPECT_EQ(t.Get(Key(digit) + "_Text").RequireUiText().text, std::to_string(digit));
            // The area is compared, 2.25 square units, and not each side on its own.
            EXPECT_GE(key.RequireButton().size.x * key.RequireButton().size.y, 1.5f * 1.5f) << "a big target";
        }
        EXPECT_TRUE(t.Get(kGate).Modal());
        LeaveGate(t, Leave::CloseButton);
    }
    EXPECT_EQ(answers.size(), 9u) << "every answer from 10 to 18 comes up";
}

TEST(GrownUpsGate, TheFirstRightKeyFillsTheFirstBoxAndTheGateWaitsForTheSecond) {
    SceneTest t{"Main"};
    t.SetGrownUpsGate(true);
    int passed = 0;
    shell::AskGrownUp(t.World(), [&] { ++passed; });
    t.Frame();
    const int answer = Gate(t).Answer();
    EXPECT_EQ(t.Get("Grown_Ups_Gate_Entry_0_Text").RequireUiText().text, "");
    // For an answer of 14 this taps 1, which appears in the first box while the second stays
    // empty; the 4 further down then closes the gate.
    t.TapOn(Key(answer / 10));
    // With an answer of 11 both digits are the same key, and without this pause the second tap
    // would count as part of a double tap.
    t.AfterDoubleTap();
    ASSERT_TRUE(GateUp(t));
    EXPECT_EQ(t.Get("Grown_Ups_Gate_Entry_0_Text").RequireUiText().text, std::to_string(answer / 10));
    EXPECT_EQ(t.Get("Grown_Ups_Gate_Entry_1_Text").RequireUiText().text, "");
    t.TapOn(Key(answer % 10));
    // No further frame is run here: when TapOn returns, the gate is already down and the callback
    // has been called.
    EXPECT_FALSE(GateUp(t));
    EXPECT_EQ(passed, 1);
}

// A child tapping the pad at random, one key after another until the gate closes.
TEST(GrownUpsGate, RandomTapsOnThePadGetThroughAboutOnceInAHundred) {
    SceneTest t{"Main"};
    t.SetGrownUpsGate(true);
    // The fixed seed makes the child tap the same sequence on every run with the same standard
    // library.
    std::mt19937 child(20270103u);
    std::uniform_int_distribution<int> anyKey(0, 9);
    constexpr int kTries = 2000;
    int passed = 0;
    for (int i = 0; i < kTries; ++i) {
        shell::AskGrownUp(t.World(), [&] { ++passed; });
        t.Frame();
        // A quick second tap on the same key is a double tap, one key; the child taps on.
        for (int tap = 0; tap < 12 && GateUp(t); ++tap) t.TapOn(Key(anyKey(child)));
        // Up to twelve taps were allowed because repeats on one key may be ignored. A gate still
        // up here would spoil the count, so the test stops.
        ASSERT_FALSE(GateUp(t)) << "two keys decide";
        t.Frame();
    }
    const double rate = static_cast<double>(passed) / kTries;
    std::printf("random taps through the gate: %d of %d (%.2f %%)\n", passed, kTries, 100 * rate);
    // Two random keys are both right once in 10 times 10 tries, so about 20 of 2000 should pass;
    // the limit of 0.02 allows 40.
    EXPECT_LE(rate, 0.02);
    EXPECT_GT(passed, 0) << "the right keys still open it";
}

TEST(GrownUpsGate, ASecondAskReplacesTheFirstSoOneAnswerOpensOnePage) {
    SceneTest t{"Main"};
    t.SetGrownUpsGate(true);
    std::vector<std::string> ran;
    shell::AskGrownUp(t.World(), [&] { ran.push_back("first"); });
    t.Frame();
    // The frame before this has already put the first gate up, so the second call meets an open
    // gate and must take its place.
    shell::AskGrownUp(t.World(), [&] { ran.push_back("second"); });
    t.Frame();
    int gates = 0;
    // A replaced gate can still be in the world while it waits to be destroyed, so objects queued
    // for that are left out of the count.
    t.World().ForEachObject([&](engine::SceneObject& o) { gates += o.Name() == kGate && !o.DestroyQueued(); });
    EXPECT_EQ(gates, 1);
    LeaveGate(t, Leave::RightAnswer);
    t.Advance(0.5f);
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST(GrownUpsGate, IsOnInTheShippedSettingsAndOffOpensAtOnce) {
    SceneTest t{"Main"};
    // Reads the settings file in the source assets directly, because the switch in the SceneTest
    // is set by the tests and says nothing about the default.
    const auto shipped = platform::BuildSettings::Load(std::string(CAKE_SOURCE_ASSETS) + "/settings.json");
    EXPECT_EQ(shipped.Int("family.grown_ups_gate"), 1) << "on by default";

    t.SetGrownUpsGate(false);
    int ran = 0;
    shell::AskGrownUp(t.World(), [&] { ++ran; });
    // With the gate off the callback runs inside AskGrownUp itself, so the count is already 1 with
    // no frame in between.
    EXPECT_EQ(ran, 1) << "off: at once, no gate";
    EXPECT_FALSE(GateUp(t));
}

}  // namespace

namespace {

// The rate popup counts the game as rated only once a grown-up has let the page open.
TEST(GrownUpsGate, TheRatePopupCountsAsUsedOnlyOnceTheGateIsPassed) {
    for (const Leave leave : {Leave::CloseButton, Leave::WrongFirstKey, Leave::RightAnswer}) {
        SCOPED_TRACE(testing::PrintToString(leave));
        // A new SceneTest for each round gives fresh settings, so an "AppRate" stored by one
        // answer cannot leak into the next.
        SceneTest t{nullptr};
        t.SetGrownUpsGate(true);
        t.settings.SetInt("privacy", 1);
        t.settings.SetInt("PrivacyPolicy", 1);
        t.settings.SetInt("ratePopupCount", 3);  // the visit the popup comes up on
        t.Open("Main");
        t.Advance(2.7f);
        // The popup comes up by itself after the wait, without the Back press that the rate panel
        // entry in WaysOut needs.
        ASSERT_TRUE(t.Get("Rate_Us_Panel").ActiveInHierarchy());
        t.TapOn("Rate_Us_Btn");
        t.Frame();
        EXPECT_FALSE(t.settings.HasKey("AppRate")) << "not before the gate";
        LeaveGate(t, leave);
        EXPECT_EQ(t.settings.GetInt("AppRate", 0), leave == Leave::RightAnswer ? 1 : 0);
    }
}

}  // namespace
