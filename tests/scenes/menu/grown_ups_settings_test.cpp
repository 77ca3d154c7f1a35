// The grown-ups' sound settings: behind the gate, remembered across runs, and they silence
// exactly what they name: the music, or every other sound.
#include <string>

#include <gtest/gtest.h>

#include "shell/grown_ups_gate.h"
#include "scenes/menu/grown_ups_settings.h"
#include "shell/sound_manager.h"
#include "shell/sound_switches.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

// A run of the game on stored settings carried over from an earlier run.
struct GameRun : SceneTest {
    explicit GameRun(int music = 1, int sounds = 1) : SceneTest(nullptr) {
        SetGrownUpsGate(true);
        settings.SetInt("privacy", 1);
        settings.SetInt("PrivacyPolicy", 1);
        settings.SetInt("music", music);
        settings.SetInt("sounds", sounds);
    }
    // From the first scene to the menu, as a run starts.
    GameRun& Start() {
        Open("Splash");
        Advance(3.5f);
        EXPECT_EQ(World().CurrentScene(), "Main");
        Advance(2.7f);
        return *this;
    }
    unsigned long Music() const { return Get("BG_Sound").Id(); }
    bool MusicPlaying() const { return audio.NowPlaying(Music()) == "bg_music"; }
    // Sounds other than the music heard since the last Clear.
    int OtherSounds() const {
        int n = 0;
        for (const auto& p : audio.History()) n += p.source != Music();
        return n;
    }
    void OpenSettings() {
        TapOn("Settings_Btn");
        Frame();
        if (engine::ObjectHandle gate = Find("Grown_Ups_Gate")) {
            TapOn("Grown_Ups_Gate_Answer_" + std::to_string(gate->RequireBehaviour<GrownUpsGate>().RightChoice()));
            Frame();
        }
        ASSERT_TRUE(Get("Settings_Panel").ActiveInHierarchy());
    }
    std::string SwitchArt(const char* name) const { return Get(name).RequireSprite().art; }
};

}  // namespace

TEST(GrownUpsSettings, OpenOnlyPastTheGateAndCloseBackToTheMenu) {
    GameRun t;
    t.SetGrownUpsGate(true);
    t.Start();
    t.TapOn("Settings_Btn");
    t.Frame();
    EXPECT_FALSE(t.Get("Settings_Panel").ActiveInHierarchy()) << "the gate comes first";
    t.TapOn("Grown_Ups_Gate_Back");
    t.Frame();
    EXPECT_FALSE(t.Get("Settings_Panel").ActiveInHierarchy()) << "a child who leaves the gate is back in the menu";

    t.OpenSettings();
    EXPECT_EQ(t.SwitchArt("Settings_Music_Switch"), "switch_on");
    EXPECT_EQ(t.SwitchArt("Settings_Sounds_Switch"), "switch_on");
    t.TapOn("Settings_Close");
    t.Frame();
    EXPECT_FALSE(t.Get("Settings_Panel").ActiveInHierarchy());
}

TEST(GrownUpsSettings, MusicOffStopsTheMusicAtOnceAndForTheNextRunButKeepsTheSounds) {
    int storedMusic = 1;
    {
        GameRun t;
        t.Start();
        ASSERT_TRUE(t.MusicPlaying());
        t.OpenSettings();
        t.TapOn("Settings_Music_Switch");
        t.Frame();
        EXPECT_FALSE(t.MusicPlaying()) << "stopped at once";
        EXPECT_EQ(t.SwitchArt("Settings_Music_Switch"), "switch_off");
        storedMusic = t.settings.GetInt("music", 1);
        t.TapOn("Settings_Close");
        t.audio.Clear();
        t.TapOn("Flour_Box");
        t.Advance(0.3f);
        SoundManager::Instance->playClick();
        EXPECT_GT(t.OtherSounds(), 0) << "the sounds stay on";
    }
    EXPECT_EQ(storedMusic, 0);
    GameRun t{storedMusic, 1};
    t.Start();
    EXPECT_FALSE(t.MusicPlaying()) << "the next run starts without music";
    t.OpenSettings();
    EXPECT_EQ(t.SwitchArt("Settings_Music_Switch"), "switch_off");
    t.TapOn("Settings_Music_Switch");
    t.Frame();
    EXPECT_TRUE(t.MusicPlaying()) << "switched on, the track plays again";
}

TEST(GrownUpsSettings, SoundsOffSilencesEverySoundButTheMusicInEveryScene) {
    int storedSounds = 1;
    {
        GameRun t;
        t.Start();
        t.OpenSettings();
        t.TapOn("Settings_Sounds_Switch");
        t.Frame();
        EXPECT_EQ(t.SwitchArt("Settings_Sounds_Switch"), "switch_off");
        storedSounds = t.settings.GetInt("sounds", 1);
        t.audio.Clear();
        SoundManager::Instance->playClick();
        SoundManager::Instance->PlayObjectsSounds(5);
        EXPECT_EQ(t.OtherSounds(), 0);
        EXPECT_TRUE(t.MusicPlaying());
    }
    EXPECT_EQ(storedSounds, 0);
    GameRun t{1, storedSounds};
    t.Start();
    EXPECT_TRUE(t.MusicPlaying());
    // A kitchen's own sources are silent too, not only the sound manager.
    t.World().OpenScene("Biscuit_Crush_Scene_1");
    t.Frame();
    t.audio.Clear();
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(2.2f);
    t.TapOn("Biscuit_Spoon_Blade");
    t.Advance(0.2f);
    t.TapAt({0.5f, -0.2f});
    t.Advance(0.2f);
    EXPECT_EQ(t.OtherSounds(), 0);
    EXPECT_TRUE(t.MusicPlaying());
}
