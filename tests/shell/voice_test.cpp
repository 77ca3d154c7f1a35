// The voice in the scenes: a hint's line when it shows, the hint back after 8 s and 16 s of
// nothing (never while a finger is down), the music lowered under a line, nothing over a panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/sound_switches.h"
#include "shell/voice.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

// Lines last a second here, so that the music can be heard coming back.
constexpr long kLineFrames = 60;

// A scene opened with the voice on. Length and switch are set before Open(), so the line a hint
// says as the scene starts is already recorded and ends after kLineFrames frames.
struct VoiceScene : SceneTest {
    // The base gets nullptr so that it sets up the world without opening a scene, and leaves the
    // voice off, which is why SetVoice(true) follows.
    explicit VoiceScene(const std::string& scene) : SceneTest(nullptr) {
        audio.SetLength("voice_", kLineFrames);
        SetVoice(true);
        Open(scene);
        Frame();
    }
    // The voice's clips in the order they were started, read from the history. A line that was cut
    // short still counts, since stopping a source leaves the history alone.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& p : audio.History())
            if (p.source == shell::kVoiceSource) out.push_back(p.clip);
        return out;
    }
    int Returns() const { return SoundManager::Instance->Hints()->Returns(); }
    // The line of the hint now in force, or an empty string when there is none.
    std::string CurrentHint() const {
        const shell::VoiceMoment* m = SoundManager::Instance->Hints()->Current();
        return m ? m->line : std::string();
    }
};

}  // namespace

TEST(Voice, AHintSaysItsLineOnceAndComesBackAfterEightAndSixteenSecondsOfNothing) {
    VoiceScene t{"Biscuit_Crush_Scene_1"};
    EXPECT_EQ(t.Lines(), std::vector<std::string>{"voice_en_biscuits_to_plate"});
    EXPECT_EQ(t.CurrentHint(), "biscuits_to_plate");

    // 7.8 s is still short of the 8 s wait; the 0.3 s after it brings the total to 8.1 s, just
    // past it.
    t.Advance(7.8f);
    EXPECT_EQ(t.Returns(), 0);
    EXPECT_EQ(t.Lines().size(), 1u);
    t.Advance(0.3f);
    EXPECT_EQ(t.Returns(), 1) << "8 s of nothing: the hand shows again";
    EXPECT_EQ(t.Lines().size(), 2u) << "with its line";
    // The hint came back inside the last 0.3 s, so an animation started over then cannot have run
    // longer than that.
    EXPECT_LT(t.Get("Indicator_Biscuit").RequireAnimator().time, 0.3f) << "its animation starts over";

    // 8.1 s + 8.0 s = 16.1 s since the scene opened, just past the second return.
    t.Advance(8.0f);
    EXPECT_EQ(t.Returns(), 2) << "16 s: once more";
    EXPECT_EQ(t.Lines().size(), 2u) << "silently: no line twice in a row while nobody plays";
    t.Advance(30.0f);
    EXPECT_EQ(t.Returns(), 2) << "and then it waits for the child";

    // The tap starts the wait afresh and lets the line be said again. Returns() is not reset by
    // it: the count goes on from 2 to 3.
    t.TapAt({6.5f, -4.5f});  // anywhere: the child is back
    t.Advance(8.2f);
    EXPECT_EQ(t.Returns(), 3);
    EXPECT_EQ(t.Lines().size(), 3u);
}

TEST(Voice, NothingComesBackWhileTheChildDrags) {
    VoiceScene t{"Biscuit_Crush_Scene_1"};
    t.Press(t.PositionOf("Plate_Biscuitee_Anim"));
    // MoveTo() steps a frame of its own, so a turn runs two frames: one with the finger moving,
    // one with it held still. Neither may start the wait.
    for (int i = 0; i < 20 * 60; ++i) {
        // x creeps from -4.0 to -3.901 and jumps back after 100 turns, so the finger keeps moving
        // but stays near one place.
        t.MoveTo({-4.0f + 0.001f * static_cast<float>(i % 100), -1.5f});
        t.Frame();
    }
    EXPECT_EQ(t.Returns(), 0) << "20 s of dragging is not doing nothing";
    t.Release();
    t.Advance(8.2f);
    EXPECT_EQ(t.Returns(), 1) << "the wait starts when the finger lifts";
}

TEST(Voice, EachStepSaysItsOwnLineAndTheKitchenPraisesAtTheEnd) {
    VoiceScene t{"Biscuit_Crush_Scene_1"};
    // Lines() keeps growing through the steps, so the checks below look at back(), the line said
    // last.
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(2.3f);
    EXPECT_EQ(t.Lines().back(), "voice_en_tap_spoon");
    t.TapOn("Biscuit_Spoon_Blade");
    t.Advance(1.0f);
    EXPECT_EQ(t.Lines().back(), "voice_en_crush_biscuits");
    // Taps until the praise is heard, 40 times at most. If it does not come, the loop still ends
    // and the check below fails instead of the test hanging.
    for (int i = 0; i < 40 && t.Lines().back() != "voice_en_well_done"; ++i) {
        t.TapAt({0.5f, -0.2f});
        t.Advance(0.1f);
    }
    // The praise lasts a second, so after two it is over, and it must still be the last line said.
    t.Advance(2.0f);
    EXPECT_EQ(t.Lines().back(), "voice_en_well_done");
    t.Advance(8.5f);
    EXPECT_EQ(t.Lines().back(), "voice_en_tap_ok") << "at the OK button, the hint that comes back asks for it";
}

TEST(Voice, TheMusicGoesDownUnderALineAndComesBackSmoothly) {
    SceneTest t{nullptr};
    t.audio.SetLength("voice_", kLineFrames);
    t.SetVoice(true);
    t.Open("Splash");
    t.Frame();
    // The id and the full volume are taken before the scene changes; the recorder is asked by id,
    // so the music's object need not be looked up again in the next scene.
    const unsigned long music = t.Get("BG_Sound").Id();
    const float full = t.Get("BG_Sound").RequireAudioSource().volume;
    t.World().LoadScene("Selection_Scene");
    // Waits up to 600 frames and stops on the frame in which the line is first heard, so that the
    // times below count from its start.
    for (int i = 0; i < 600 && t.audio.NowPlaying(shell::kVoiceSource).empty(); ++i) t.Frame();
    ASSERT_EQ(t.audio.NowPlaying(shell::kVoiceSource), "voice_en_pick_cake") << t.Time();
    // 0.3 s into a line of one second: it is still being said, and the music must already be fully
    // down.
    t.Advance(0.3f);
    EXPECT_NEAR(t.audio.VolumeOf(music), full * shell::kMusicUnderVoice, 1e-4);

    // 1.3 s after the line began, so about 0.3 s after it ended: the volume must lie strictly
    // between the lowered and the full one.
    t.Advance(1.0f);  // the line is over
    const float rising = t.audio.VolumeOf(music);
    EXPECT_GT(rising, full * shell::kMusicUnderVoice);
    EXPECT_LT(rising, full) << "not at once: it comes back over a moment";
    t.Advance(shell::kMusicBackSeconds);
    EXPECT_NEAR(t.audio.VolumeOf(music), full, 1e-4);
}

TEST(Voice, ANewLineStopsTheOneBeforeAndNothingIsSaidOverAPanel) {
    VoiceScene t{"Biscuit_Crush_Scene_1"};
    // One frame after opening, the hint's own line is still being said, so the next one has
    // something to cut.
    ASSERT_TRUE(t.audio.IsPlaying(shell::kVoiceSource));
    EXPECT_TRUE(SoundManager::Instance->SayLine("tap_spoon"));
    EXPECT_EQ(t.audio.NowPlaying(shell::kVoiceSource), "voice_en_tap_spoon") << "one voice: the line before is cut";

    t.TapOn("Pause_Btn");
    t.Frame();
    ASSERT_TRUE(t.Get("Pause_Panel").ActiveInHierarchy());
    EXPECT_FALSE(t.audio.IsPlaying(shell::kVoiceSource)) << "a panel stops the line";
    EXPECT_FALSE(SoundManager::Instance->SayLine("tap_spoon"));
    // Long enough for both the 8 s and the 16 s return, had the wait gone on under the panel.
    t.Advance(20.0f);
    EXPECT_EQ(t.Returns(), 0) << "no hint comes back over the panel";
}

TEST(Voice, VoiceOffSilencesEveryLineAndNotTheOtherSounds) {
    // Not a VoiceScene, since that one turns the voice on before it opens the scene.
    SceneTest t{nullptr};
    t.SetVoice(false);
    t.Open("Biscuit_Crush_Scene_1");
    t.Advance(20.0f);
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(3.0f);
    int lines = 0, others = 0;
    // The condition picks which of the two counters goes up: lines for the voice's source, others
    // for the rest.
    for (const auto& p : t.audio.History()) (p.source == shell::kVoiceSource ? lines : others)++;
    EXPECT_EQ(lines, 0);
    EXPECT_GT(others, 0);
    // Both came in the first 20 s; the drag and the 3 s after it are too short for another.
    EXPECT_EQ(SoundManager::Instance->Hints()->Returns(), 2) << "the hand still comes back, silently";

    shell::SetVoiceOn(t.World(), true);
    EXPECT_TRUE(SoundManager::Instance->SayLine("tap_spoon"));
    // No frame runs between switching off and the check, so the line has to stop within the call
    // itself.
    shell::SetVoiceOn(t.World(), false);
    EXPECT_FALSE(t.audio.IsPlaying(shell::kVoiceSource)) << "off stops the line at once";
}

TEST(Voice, TheEatPromptIsSaidThroughTheTableOnce) {
    VoiceScene t{"Toping_Scene 1"};
    t.Advance(6.0f);
    GameManager::Instance().voice = 1;
    t.Advance(1.0f);
    // Counts this one clip and not all lines, since the scene's hints may have spoken in the first
    // 6 s.
    int prompts = 0;
    for (const auto& l : t.Lines()) prompts += l == "voice_en_tap_to_eat";
    EXPECT_EQ(prompts, 1) << "the prompt, and not its hint's line a second time";
    EXPECT_TRUE(t.Get("Tap-to-Eat-Text").RequireSprite().visible);
    // The GameManager outlives the scene, so the request is taken back before the test ends.
    GameManager::Instance().voice = 0;
}

// The prompt comes as the kitchen's loading screen goes up after the decorating: it waits for
// the screen to go, and is then said once.
TEST(Voice, TheEatPromptAskedUnderTheLoadingScreenIsSaidWhenItGoes) {
    VoiceScene t{"Toping_Scene 1"};
    t.Advance(6.0f);
    // Forgets the lines said so far, so that the checks below see what follows the request and
    // nothing before it.
    t.audio.Clear();
    engine::SceneObject& loading = t.Get("Loading");
    // The screen goes up before the prompt is asked for, so the request is made while it already
    // covers the scene.
    loading.SetActive(true);
    GameManager::Instance().voice = 1;
    t.Advance(1.0f);
    EXPECT_TRUE(t.Lines().empty()) << "nothing over the loading screen";
    loading.SetActive(false);
    t.Advance(3.0f);
    // Comparing the whole list also proves that the prompt was said once and that no other line
    // came with it.
    EXPECT_EQ(t.Lines(), std::vector<std::string>{"voice_en_tap_to_eat"});
    GameManager::Instance().voice = 0;
}
