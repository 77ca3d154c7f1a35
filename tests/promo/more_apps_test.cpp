// The more-apps page of the menu, as shipped, against a real web server on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promo/click_listeners.h"
#include "promo/more_apps.h"
#include "tests/promo/promo_fixture.h"

namespace {

using namespace promo_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Drives the shipped more-apps page through first launch, cache, update, scrolling and tapping.
// Open prepares the page before its first frame, RunUntilIdle lets the handler's sequences build
// the list, and the tests then read the rows from the list's content object. What a run keeps lies
// in the data folder under kCache and the Icon names, so Cache and Documents have to be called
// before the sequences run. The list is built while the panel is still hidden; ShowPage is needed
// only before rows are tapped or scrolled.
const std::string kCache = "Orvex_MoreApps.json";
// Numbered by the app's position in the document, not by its row: when apps are left out, a later
// row shows a file with a higher number than its own.
std::string Icon(int i) { return "MoreAppIcon_" + std::to_string(i) + ".png"; }

class MoreAppsPageTest : public PromoTest {
protected:
    // The menu's page object, before its first frame; `edit` sets scene values.
    MoreAppsHandler& Open(const std::function<void(MoreAppsHandler&)>& edit = {},
                          const std::function<void(nlohmann::json&)>& editScene = {}) {
        // The page without the menu: its opening button is only a reference, left out here.
        OpenShipped("main.json", "Main", {"MoreApps"}, [&](nlohmann::json& objects) {
            objects[0]["behaviours"][0]["fields"].erase("_moreAppsBtn");
            if (editScene) editScene(objects);
        });
        auto& handler = t.Director<MoreAppsHandler>();
        handler.logOn = true;
        // Runs after logOn is set and before the first frame, so a test can override either the
        // scene's values or this one.
        if (edit) edit(handler);
        return handler;
    }
    std::vector<engine::SceneObject*> Rows() {
        std::vector<engine::SceneObject*> rows;
        // Hidden children and destroyed ones do not count, so a row on its way out is not mistaken
        // for one of the current list.
        for (const auto& row : t.Get("MoreApps_List_Content").Children())
            if (row->ActiveSelf() && !row->Destroyed()) rows.push_back(row.get());
        return rows;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (auto* row : Rows()) names.push_back(row->RequireBehaviour<ItemView>().appName->text);
        return names;
    }
    // at() throws for an index past the shown rows, so a missing row fails the test instead of
    // reading outside the vector.
    ItemView& Row(size_t i) { return Rows().at(i)->RequireBehaviour<ItemView>(); }
    // Worked out afresh on each call because scrolling moves the rows; a position kept from before
    // a scroll points at something else.
    engine::Vec2 ButtonOf(size_t i) {
        const engine::Vec3 p = Row(i).btn.Object()->Position();
        return {p.x, p.y};
    }
    void ShowPage() {
        t.Get("MoreApps").SendMessage("Open");
        t.Frame();
    }
    engine::ScrollView& List() { return *t.Get("MoreApps_List").GetScrollView(); }
};

TEST_F(MoreAppsPageTest, OfflineOnFirstLaunchItShowsOnlyTheStaticRowsWithoutTheRunningGame) {
    auto& handler = Open();
    // No document was named, so the address is a closed port and the download fails at once with
    // the one error expected below.
    RunUntilIdle(handler);
    EXPECT_THAT(RowNames(), ElementsAre("Pizza Party", "Ice Cream Shop", "Cookie Bakery"));
    EXPECT_EQ(Row(0).icon->art, "promo_app_pizza");
    EXPECT_EQ(t.Director<MoreAppsScrollController>().ItemCount(), 3);
    ASSERT_THAT(Errors(), SizeIs(1));
    EXPECT_THAT(Errors()[0], StartsWith("MoreAppsPage: WWW error: "));
    EXPECT_THAT(Infos(), Contains("MoreAppsPage: data path: " + DataPath(kCache)));
    EXPECT_EQ(t.Get("MoreApps").GetBehaviour<ItemLoader>(), nullptr) << "the static list goes once used";

    ShowPage();
    t.TapAt(ButtonOf(1));
    EXPECT_THAT(Opened(), ElementsAre(kDetails + "com.sweetkitchen.icecreamshop"));
}

TEST_F(MoreAppsPageTest, ACachedDocumentListingOnlyTheRunningGameLeavesTheListEmpty) {
    Cache(kCache, "moreapps_self_only.json");
    Cache(Icon(0), "icons/tiles.png");
    Cache(Icon(1), "icons/pizza.png");
    Documents("", "", "moreapps_self_only.json");
    auto& handler = Open();
    RunUntilIdle(handler);
    t.Frame();
    EXPECT_THAT(RowNames(), IsEmpty());
    // Looks at the children directly and not through Rows, whose filter would pass over a hidden
    // or destroyed leftover.
    EXPECT_TRUE(t.Get("MoreApps_List_Content").Children().empty());
    EXPECT_EQ(t.Director<MoreAppsScrollController>().ItemCount(), 0);
    // The server offers the same document that is cached, so its version is not higher, and both
    // icons are on disk. That leaves the document as the only request.
    EXPECT_THAT(Requests(), ElementsAre("/moreapps_self_only.json"));
    EXPECT_THAT(Infos(), Contains("MoreAppsPage: Downloaded version is not new."));
}

TEST_F(MoreAppsPageTest, AnIconThatFailsLeavesItsRowOutAndTheOthersFollowInOrder) {
    Documents("", "", "moreapps_v1.json");
    auto& handler = Open();
    RunUntilIdle(handler);

    // The icons are asked for in document order, and the 404 at position 2 does not stop those
    // after it. Position 3 is the running game: its icon is fetched too, although it gets no row.
    EXPECT_THAT(Requests(), ElementsAre("/moreapps_v1.json", "/icons/pizza.png", "/icons/icecream.png", "/status/404",
                                        "/icons/tiles.png", "/icons/cupcake.jpg", "/icons/not_a_picture.png"));
    // Six apps give four rows: position 2 lost its icon and position 3 is the running game. The
    // rows close up but the files keep their numbers, so row 2 shows file 4.
    EXPECT_THAT(RowNames(), ElementsAre("Pizza Party", "Ice Cream Shop", "Cupcake Fair", "Candy Land"));
    EXPECT_THAT(Row(0).icon->art, StartsWith("file:" + DataPath(Icon(0)) + "#"));
    EXPECT_THAT(Row(2).icon->art, StartsWith("file:" + DataPath(Icon(4)) + "#"));
    EXPECT_EQ(Row(3).icon->art, "promo_icon_placeholder") << "a row whose icon is not a picture keeps its place";
    // The two failures differ. A download that fails logs two lines and costs the app its row,
    // while a file that arrives but is no picture logs one line and keeps the row with the
    // placeholder.
    EXPECT_THAT(Errors(), ElementsAre("MoreAppsPage: WWW error: HTTP 404", "MoreAppsPage: Failed to load image",
                                      "MoreAppsPage: icon 5 (" + DataPath(Icon(5)) +
                                          ") is not a picture: neither a PNG nor a JPEG picture; showing a placeholder"));
    EXPECT_THAT(Infos(), Contains("MoreAppsPage: First time file load"));
    EXPECT_EQ(DataText(kCache), Published("moreapps_v1.json"));
    EXPECT_FALSE(DataExists(Icon(2)));

    ShowPage();
    t.TapAt(ButtonOf(3));
    EXPECT_THAT(Opened(), ElementsAre(kDetails + "com.sweetkitchen.candyland"));
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(MoreAppsPageTest, InASplashItKeepsTheStaticRowsAndOnlyCaches) {
    Documents("", "", "moreapps_v1.json");
    auto& handler = Open([](MoreAppsHandler& h) { h.SplashLoadCrossPromotion = true; });
    RunUntilIdle(handler);
    EXPECT_THAT(RowNames(), ElementsAre("Pizza Party", "Ice Cream Shop", "Cookie Bakery"));
    EXPECT_EQ(DataText(kCache), Published("moreapps_v1.json"));
    EXPECT_TRUE(DataExists(Icon(0)));
    // Position 5 is the file that is not a picture; in a splash it is stored like the others.
    EXPECT_TRUE(DataExists(Icon(5)));
}

TEST_F(MoreAppsPageTest, WithoutAStaticListACacheOrANetworkTheListStaysEmpty) {
    auto& handler = Open({}, [](nlohmann::json& objects) {
        auto& behaviours = objects[0]["behaviours"];
        for (size_t i = 0; i < behaviours.size(); ++i)
            if (behaviours[i]["class"] == "ItemLoader") behaviours.erase(i);
    });
    // Stops here if the scene data no longer names the behaviour this way; the empty list below
    // means something only without the static rows.
    ASSERT_EQ(t.Get("MoreApps").GetBehaviour<ItemLoader>(), nullptr);
    RunUntilIdle(handler);
    EXPECT_THAT(RowNames(), IsEmpty());
    EXPECT_EQ(Exceptions(), 0);
}

// A newer document rebuilds the list once more; a list longer than the page scrolls with the
// wheel and the finger, and a row scrolled out of sight takes no tap.
TEST_F(MoreAppsPageTest, ANewerDocumentRebuildsTheListWhichScrollsByWheelAndFinger) {
    Cache(kCache, "moreapps_self_only.json");
    Cache(Icon(0), "icons/tiles.png");
    Cache(Icon(1), "icons/tiles.png");
    Documents("", "", "moreapps_six.json");
    auto& handler = Open();
    RunUntilIdle(handler);
    // Positions 0 and 1 have icon files already, but those belong to the older document, so six
    // icons are fetched anew. Two apps share pizza.png, which is why it is asked for twice.
    EXPECT_THAT(Requests(), ElementsAre("/moreapps_six.json", "/icons/pizza.png", "/icons/icecream.png",
                                        "/icons/cookies.png", "/icons/tiles.png", "/icons/cupcake.jpg",
                                        "/icons/pizza.png"));
    ASSERT_THAT(RowNames(), ElementsAre("Pizza Party", "Ice Cream Shop", "Cookie Bakery", "Toy Box", "Cupcake Fair",
                                        "Pizza Party 2"));

    ShowPage();
    t.Frame();
    EXPECT_FLOAT_EQ(List().offset, 0);

    // The wheel over the list, to the end.
    const engine::Vec2 centre = {0, -0.72f};
    t.MoveTo(centre);
    t.World().GetInput().Wheel(-10);
    t.Frame();
    t.Frame();
    // Six rows of 1.55 units are 9.3 high and the view is 6.3, so the list can move by 3.0 at
    // most, and the wheel stops there.
    EXPECT_FLOAT_EQ(List().offset, 6 * 1.55f - 6.3f);
    const engine::Vec2 hidden = ButtonOf(0);
    ASSERT_LT(hidden.y, 5.0f) << "the hidden row's button is still on the screen, under the page's title";
    // Aims at where the scrolled-away button now lies, outside the list's view, so only the
    // clipping to that view keeps the tap from opening a page.
    t.TapAt(hidden);
    EXPECT_THAT(Opened(), IsEmpty());
    t.TapAt(ButtonOf(5));
    EXPECT_THAT(Opened(), ElementsAre(kDetails + "com.sweetkitchen.pizzaparty2"));

    // A finger drags the list back down by two units; the drag opens nothing.
    t.Press(centre);
    // Ten steps of 0.2 make two units downwards, which takes the offset from 3.0 back to 1.0.
    for (int i = 1; i <= 10; ++i) t.MoveTo({centre.x, centre.y - 0.2f * i});
    t.Release();
    t.Frame();
    // Allows a small difference because the ten steps add up rounding errors.
    EXPECT_NEAR(List().offset, 6 * 1.55f - 6.3f - 2.0f, 1e-3);
    EXPECT_THAT(Opened(), SizeIs(1));
}

TEST_F(MoreAppsPageTest, ThePageOpensAndClosesAndAddedActionsRunAfterTheScenesOwn) {
    Open();
    t.Frame();
    EXPECT_FALSE(t.Get("MoreApps_Panel").ActiveSelf());
    ShowPage();
    EXPECT_TRUE(t.Get("MoreApps_Panel").ActiveSelf());
    EXPECT_EQ(t.Get("MoreApps_Ad_Text").GetUiText()->text, "Ad") << "the page is marked as the maker's ads";

    std::vector<std::string> order;
    engine::ComponentRef<engine::Button> close(t.Find("MoreApps_Close"));
    // Added at run time to a button that already has the scene's own action. The listener records
    // the panel's state when it runs, so finding it closed proves that the scene's action came
    // first.
    ClickListeners::AddListener(close, [&] {
        order.push_back(t.Get("MoreApps_Panel").ActiveSelf() ? "listener, page open" : "listener, page closed");
    });
    t.TapOn("MoreApps_Close");
    EXPECT_FALSE(t.Get("MoreApps_Panel").ActiveSelf());
    EXPECT_THAT(order, ElementsAre("listener, page closed"));
}

}  // namespace
