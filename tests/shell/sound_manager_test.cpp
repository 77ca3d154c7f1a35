/*
 * Checks which clips the sound manager, the background music and the eat prompt play, and on which
 * source. The tests load a scene, call a method or let time pass, and then read the history and
 * the clip now playing from the recorded audio. The current manager is a shared instance that
 * changes when a scene loads, so the helpers look it up afresh on each call. Scenes written as
 * JSON inside the tests cover cases such as two managers in one file or an empty click list.
 */
#include <set>

#include <gtest/gtest.h>

#include "shell/for_voic_play.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "tests/shell/inline_scene.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

SoundManager& Manager() { return SoundManager::Instance.Get(); }
// The manager's audio source is on its own object, so the object's id is what the audio history
// records as the source.
unsigned long ManagerSource() { return Manager().Object().Id(); }

// Returns the clips started on one source in the order they were played, so a restart shows up as
// a second entry, which the clip now playing would not reveal.
std::vector<std::string> ClipsOn(const SceneTest& t, unsigned long source) {
    std::vector<std::string> out;
    for (auto& p : t.audio.History())
        if (p.source == source) out.push_back(p.clip);
    return out;
}

}  // namespace

TEST(SoundManager, EachSceneRegistersItsOwnOnLoad) {
    SceneTest t{"Splash"};
    ASSERT_TRUE(SoundManager::Instance.Alive());
    // A handle and not a reference, so that it can still be asked whether the object is alive
    // after the load has destroyed it.
    engine::ObjectHandle splashManager = Manager().Handle();
    EXPECT_EQ(Manager().Object().SceneName(), "Splash");
    EXPECT_EQ(Manager().Controller.Object(), Manager().Handle()) << "the source is on its own object";

    t.World().LoadScene("Main");
    t.Frame();
    EXPECT_FALSE(splashManager.Alive()) << "not persistent: the load destroys it";
    ASSERT_TRUE(SoundManager::Instance.Alive());
    EXPECT_EQ(Manager().Object().SceneName(), "Main");
    // Plays through the new manager to show that it is usable and not merely registered.
    Manager().PlayObjectsSounds(12);
    EXPECT_EQ(t.audio.NowPlaying(ManagerSource()), "yummy");
}

// Index order is not declaration order (2 is Lamp, 3 is zoom, 0 is _click); the clips are
// the ones assets/sound/README.md lists for each slot.
TEST(SoundManager, ObjectSoundsByIndexPlayTheirSlotOnTheOneSource) {
    SceneTest t{"Main"};
    SoundManager& m = Manager();
    // The place in this list is the index passed to PlayObjectsSounds, so index 2 is Lamp. Each
    // slot is compared twice: with the field, which catches a wrong order in the manager, and with
    // the clip name, which catches wrong data in the scene.
    const std::vector<std::pair<const engine::SoundId*, std::string>> slots = {
        {&m._click, "click_soft"},     {&m.open_dish, "dish_clink"},        {&m.Lamp, "lamp_ding"},
        {&m.zoom, "zoom"},             {&m.FlightSchedule, "hop"},          {&m.CoffeePour, "success_chime"},
        {&m.walkThrougSound, "plop"},  {&m.BagError, "bubble_glug"},        {&m.PhotoClick, "pop"},
        {&m.flush, "whoosh"},          {&m.Cabin, "bell_soft"},             {&m.OxygenClick, "rattle"},
        {&m.yummy, "yummy"}};
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        t.audio.Clear();
        m.PlayObjectsSounds(i);
        // Exactly one entry must be there before the first is read; the assertion stops the test
        // if the call played nothing.
        ASSERT_EQ(t.audio.History().size(), 1u) << "index " << i;
        EXPECT_EQ(t.audio.History()[0].source, ManagerSource()) << "index " << i;
        EXPECT_EQ(t.audio.History()[0].clip, slots[i].first->id) << "index " << i;
        EXPECT_EQ(t.audio.History()[0].clip, slots[i].second) << "index " << i;
    }
}

TEST(SoundManager, IndexOutsideTheTablePlaysNothingAndLeavesTheClipPlaying) {
    SceneTest t{"Main"};
    Manager().PlayObjectsSounds(2);
    // Empties the history but does not stop the sound, as the last check still finds the lamp's
    // clip playing.
    t.audio.Clear();
    // The slots run from 0 to 12, so 13 is the first index past the end and -1 the first before
    // the start; the other two lie far outside.
    for (int index : {13, -1, 100, INT32_MIN}) Manager().PlayObjectsSounds(index);
    EXPECT_TRUE(t.audio.History().empty());
    EXPECT_EQ(t.audio.NowPlaying(ManagerSource()), "lamp_ding");
}

TEST(SoundManager, ClickAndPartSoundPickAtRandomFromTheirLists) {
    SceneTest t{"Main"};
    std::set<std::string> clicks, parts;
    // If the three clips are equally likely, the chance that a given one is absent from 60 picks
    // is (2/3)^60, which is next to nothing.
    for (int i = 0; i < 60; ++i) {
        t.audio.Clear();
        Manager().playClick();
        clicks.insert(t.audio.NowPlaying(ManagerSource()));
        Manager().partSound_();
        parts.insert(t.audio.NowPlaying(ManagerSource()));
        EXPECT_EQ(t.audio.History().size(), 2u);
    }
    EXPECT_EQ(clicks, (std::set<std::string>{"click_1", "click_2", "click_3"}));
    EXPECT_EQ(parts, (std::set<std::string>{"sparkle_1", "sparkle_2", "sparkle_3"}));
}

TEST(SoundManager, ClickThenPartSoundInOneStepIsHeardAsThePartSoundAlone) {
    SceneTest t{"Main"};
    t.Frame();
    t.audio.Clear();
    // Sent by method name, the way scene events reach a behaviour, and with no frame between the
    // two, so both land in the same step.
    t.Get("SoundManager").SendMessage("playClick");
    t.Get("SoundManager").SendMessage("partSound_");
    const auto& h = t.audio.History();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].source, h[1].source) << "one voice: the part sound cuts the click";
    EXPECT_EQ(h[0].frame, h[1].frame);
    EXPECT_EQ(h[1].clip.rfind("sparkle_", 0), 0u) << h[1].clip;
    // Both clips are in the history, but only the second is still playing, since a source holds
    // one clip at a time.
    EXPECT_EQ(t.audio.NowPlaying(h[0].source), h[1].clip);
}

TEST(SoundManager, ASecondManagerInTheSceneRemovesItsOwnObject) {
    SceneTest t{"Main"};
    engine::ObjectHandle first = t.Find("SoundManager");
    engine::ObjectHandle copy = t.World().Instantiate(first, {1, 1, 0}, 0);
    // Checked before the frame as well as after it: the copy must not take over the instance even
    // for the short time it exists.
    EXPECT_EQ(SoundManager::Instance.Raw(), first->GetBehaviour<SoundManager>());
    t.Frame();
    EXPECT_FALSE(copy.Alive());
    EXPECT_TRUE(first.Alive());
    EXPECT_EQ(SoundManager::Instance.Raw(), first->GetBehaviour<SoundManager>());
}

TEST(SoundManager, OfTwoInOneSceneFileTheFirstCreatedStays) {
    SceneTest t{nullptr};
    const std::string manager = R"({"audio": {}, "behaviours": [{"class": "SoundManager",
        "fields": {"clickSound": ["click_1"], "partSound": ["sparkle_1"]}}]})";
    auto object = [&](const std::string& name) {
        // The manager's JSON loses its opening brace here, so that the name can be put in front of
        // its other fields in a single object.
        return R"({"name": ")" + name + R"(", )" + manager.substr(1);
    };
    shell_test::OpenInline(t, "Two_Managers", R"({"objects": [)" + object("First") + "," + object("Second") + "]}");
    t.Frame();
    EXPECT_TRUE(t.Find("First").Alive());
    EXPECT_FALSE(t.Find("Second").Alive());
    EXPECT_EQ(Manager().Object().Name(), "First");
}

TEST(SoundManager, EmptyClickListFailsWithTheObjectsName) {
    SceneTest t{nullptr};
    // The behaviour has no fields, so its click list is empty and there is no clip to pick from.
    shell_test::OpenInline(t, "No_Clicks", R"({"objects": [{"name": "Quiet", "audio": {},
        "behaviours": [{"class": "SoundManager"}]}]})");
    try {
        Manager().playClick();
        FAIL() << "expected an error";
    } catch (const engine::EngineError& e) {
        // The name must appear in quotes in the message, so that whoever reads the error can find
        // the object in the scene.
        EXPECT_NE(std::string(e.what()).find("\"Quiet\""), std::string::npos) << e.what();
    }
}

TEST(BackgroundMusic, KeepsPlayingOnTheSameSourceAcrossSceneLoads) {
    SceneTest t{"Splash"};
    engine::ObjectHandle music = t.Find("BG_Sound");
    ASSERT_TRUE(music.Alive());
    const unsigned long source = music->Id();
    EXPECT_EQ(t.audio.NowPlaying(source), "bg_music");
    EXPECT_TRUE(music->RequireAudioSource().loop);

    t.Advance(3.1f);  // the splash moves on to the menu
    ASSERT_EQ(t.World().CurrentScene(), "Main");
    // Loads the menu a second time, so the music has to survive both the change from the splash
    // and a plain reload.
    t.World().LoadScene("Main");
    t.Advance(1.0f);
    EXPECT_TRUE(music.Alive());
    EXPECT_EQ(music->SceneName(), "") << "persistent objects belong to no scene";
    EXPECT_TRUE(t.audio.IsPlaying(source));
    // A source that was stopped and started again would still be playing, but it would have two
    // entries here.
    EXPECT_EQ(ClipsOn(t, source), std::vector<std::string>{"bg_music"}) << "never restarted";
    EXPECT_EQ(t.World().Find("BG_Sound"), music) << "only one copy";
}

namespace {
// The eat prompt's home scene is built elsewhere; this one holds just what it touches.
void OpenEatScene(SceneTest& t) {
    // The voice object's "eating_s" field names the object itself, so the clip is expected on that
    // object's own source. The text starts hidden, which lets the tests see when the prompt shows
    // it.
    shell_test::OpenInline(t, "Eat", R"({"objects": [
        {"name": "Eat_Voice", "audio": {"clip": "voice_en_tap_to_eat"},
         "behaviours": [{"class": "for_voic_Play", "fields": {"eating_s": "Eat_Voice"}}]},
        {"name": "Tap-to-Eat-Text", "sprite": {"art": "star", "visible": false}}]})");
}
}  // namespace

TEST(EatPrompt, PlaysOnceInTheFrameAfterVoiceIsSetWhenRunningLongEnough) {
    SceneTest t{nullptr};
    OpenEatScene(t);
    const unsigned long source = t.Get("Eat_Voice").Id();
    // Goes well past the five seconds the prompt waits, to show that time alone does not start it
    // while voice is still 0.
    t.Advance(10.0f);
    EXPECT_TRUE(ClipsOn(t, source).empty());

    GameManager::Instance().voice = 1;
    t.Frame();
    EXPECT_EQ(ClipsOn(t, source), std::vector<std::string>{"voice_en_tap_to_eat"});
    // The prompt puts the flag back to 0 when it plays, which is why the six seconds further down
    // bring no second clip.
    EXPECT_EQ(GameManager::Instance().voice, 0);
    EXPECT_TRUE(t.Get("Tap-to-Eat-Text").RequireSprite().visible);

    t.Advance(6.0f);
    EXPECT_EQ(ClipsOn(t, source).size(), 1u) << "only the first check that saw 1 plays";
}

TEST(EatPrompt, WaitsFiveSecondsFromItsStartEvenWhenVoiceIsAlreadySet) {
    SceneTest t{nullptr};
    // Set before the scene opens, so only the wait measured from the prompt's own start can hold
    // the clip back.
    GameManager::Instance().voice = 1;
    OpenEatScene(t);
    const unsigned long source = t.Get("Eat_Voice").Id();
    // The two steps stand on either side of the limit: nothing at 4.95 seconds, played by 5.05.
    t.Advance(4.95f);
    EXPECT_TRUE(ClipsOn(t, source).empty());
    EXPECT_FALSE(t.Get("Tap-to-Eat-Text").RequireSprite().visible);
    t.Advance(0.1f);
    EXPECT_EQ(ClipsOn(t, source).size(), 1u);
    EXPECT_EQ(GameManager::Instance().voice, 0);
}
