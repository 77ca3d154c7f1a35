// The maker's other apps are ways out of the game too: a more-apps row and the promotion card
// open their store page only once a grown-up has answered the gate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "shell/grown_ups_gate.h"
#include "promo/more_apps.h"
#include "promo/self_cross_promotion.h"
#include "tests/promo/promo_fixture.h"

namespace {

using namespace promo_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Taps a more-apps row and the promotion card with the gate switched on and compares the store
// addresses opened before and after an answer. Each test first lets the handler finish, then turns
// the gate on, fails to pass it once and passes it the second time. Answer runs a frame after
// answering, so the outcome is in place when the test looks.
class PromoGate : public PromoTest {
protected:
    bool GateUp() {
        engine::ObjectHandle gate = t.Find("Grown_Ups_Gate");
        return gate && gate->ActiveInHierarchy();
    }
    void Answer(bool right) {
        t.AnswerGrownUpsGate(right);
        t.Frame();
    }
};

TEST_F(PromoGate, AMoreAppsRowOpensItsStorePageOnlyPastTheGate) {
    OpenShipped("main.json", "Main", {"MoreApps"}, [](nlohmann::json& objects) {
        objects[0]["behaviours"][0]["fields"].erase("_moreAppsBtn");
    });
    auto& handler = t.Director<MoreAppsHandler>();
    RunUntilIdle(handler);
    t.SetGrownUpsGate(true);
    t.Get("MoreApps").SendMessage("Open");
    t.Frame();
    engine::SceneObject* row = nullptr;
    for (const auto& r : t.Get("MoreApps_List_Content").Children())
        if (r->ActiveSelf() && !row) row = r.get();
    ASSERT_NE(row, nullptr);
    // Taken before the gate comes up and used for both tries, so the second tap lands on the same
    // row.
    const engine::Vec3 at = row->RequireBehaviour<ItemView>().btn.Object()->Position();

    t.TapAt({at.x, at.y});
    ASSERT_TRUE(GateUp());
    EXPECT_THAT(Opened(), IsEmpty());
    Answer(false);
    EXPECT_FALSE(GateUp());
    EXPECT_THAT(Opened(), IsEmpty()) << "a wrong answer opens nothing";
    EXPECT_TRUE(t.Get("MoreApps_Panel").ActiveSelf()) << "and leaves the child where they were";

    t.AfterDoubleTap();
    t.TapAt({at.x, at.y});
    Answer(true);
    // Exactly one address: the refused try left nothing behind that the right answer would open as
    // well.
    EXPECT_THAT(Opened(), ElementsAre(kDetails + "com.sweetkitchen.pizzaparty"));
}

TEST_F(PromoGate, ThePromotionCardOpensItsStorePageOnlyPastTheGate) {
    // Only the card's document is served; the other two addresses stay on a closed port.
    Documents("promo_v3_five.json", "", "");
    OpenShipped("main.json", "Main", {"Loading"});
    auto& handler = t.Director<SelfCrossPromotionHandler>();
    t.Get("Loading").SetActive(true);
    RunUntilIdle(handler);
    t.SetGrownUpsGate(true);

    t.TapOn("Loading_Promo_Play_Btn");
    ASSERT_TRUE(GateUp()) << "over the loading overlay";
    EXPECT_THAT(Opened(), IsEmpty());
    // Leaving the gate without an answer has to count as a refusal, just like a wrong answer.
    t.TapOn("Grown_Ups_Gate_Back");
    t.Frame();
    EXPECT_FALSE(GateUp());
    EXPECT_THAT(Opened(), IsEmpty());

    t.AfterDoubleTap();
    t.TapOn("Loading_Promo_Play_Btn");
    Answer(true);
    EXPECT_THAT(Opened(), ElementsAre(kDetails + handler.id));
}

}  // namespace
