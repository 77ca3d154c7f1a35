// The grown-ups' sound settings: behind the gate, remembered across runs, and they silence
// exactly what they name: the music, or every other sound.
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/shown_text.h"
#include "shell/grown_ups_gate.h"
#include "shell/language.h"
#include "scenes/menu/grown_ups_settings.h"
#include "shell/sound_manager.h"
#include "shell/sound_switches.h"
#include "shell/voice.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

// A run of the game on stored settings carried over from an earlier run.
struct GameRun : SceneTest {
    // The settings are written before Start opens the first scene, so the game reads them as if an
    // earlier run had saved them. Each GameRun has its own settings; a test that plays two runs
    // carries the stored value across by hand.
    explicit GameRun(int music = 1, int sounds = 1) : SceneTest(nullptr) {
        SetGrownUpsGate(true);
        settings.SetInt("privacy", 1);
        settings.SetInt("PrivacyPolicy", 1);
        settings.SetInt("music", music);
        settings.SetInt("sounds", sounds);
    }
    // From the first scene to the menu, as a run starts.
    GameRun& Start() {
        // Splash has to give way to Main within 3.5 s, and another 2.7 s let the menu settle
        // before anything is tapped. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        Open("Splash");
        Advance(3.5f);
        EXPECT_EQ(World().CurrentScene(), "Main");
        Advance(2.7f);
        return *this;
    }
    // The music is told apart by the id of the object that plays it. The kitchen tests call this
    // after a change of scene, so BG_Sound has to live on from scene to scene.
    unsigned long Music() const { return Get("BG_Sound").Id(); }
    bool MusicPlaying() const { return audio.NowPlaying(Music()) == "bg_music"; }
    // Sounds other than the music heard since the last Clear.
    int OtherSounds() const {
        // Goes by the playing source and not by clip name, so any clip from another source counts,
        // voice lines included.
        int n = 0;
        for (const auto& p : audio.History()) n += p.source != Music();
        return n;
    }
    void OpenSettings() {
        TapOn("Settings_Btn");
        Frame();
        // The gate is answered only if it came up, so the helper works whether or not the tap
        // leads through it.
        if (Find("Grown_Ups_Gate")) {
            AnswerGrownUpsGate();
            Frame();
        }
        // A failed ASSERT leaves only this helper; the calling test still goes on.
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

    // The settings button was tapped only moments ago, and a quick second tap on a button is
    // ignored, so some time has to pass before it is tapped again.
    t.AfterDoubleTap();
    t.OpenSettings();
    EXPECT_EQ(t.SwitchArt("Settings_Music_Switch"), "switch_on");
    EXPECT_EQ(t.SwitchArt("Settings_Sounds_Switch"), "switch_on");
    t.TapOn("Settings_Close");
    t.Frame();
    EXPECT_FALSE(t.Get("Settings_Panel").ActiveInHierarchy());
}

TEST(GrownUpsSettings, MusicOffStopsTheMusicAtOnceAndForTheNextRunButKeepsTheSounds) {
    // Starts as 1, and the setting is read with a default of 1, so the check for 0 passes only if
    // the switch really stored its new state.
    int storedMusic = 1;
    {
        // The inner block ends the first run completely before the second one is created.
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
        // Cleared after the panel closes, so only what the tap on the flour box and the click
        // below play is counted.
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
    // Starting with the music off must not lose the track: the switch has to bring it back within
    // the same run.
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
        // Called directly, so the silence comes from the switch and not from a tap that missed its
        // button.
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
    // Steps of the kitchen's play that go through its own objects. The voice test below hears
    // sounds in this same kitchen with the switch on, which gives the zero here its meaning.
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(2.2f);
    t.TapOn("Biscuit_Spoon_Blade");
    t.Advance(0.2f);
    t.TapAt({0.5f, -0.2f});
    t.Advance(0.2f);
    EXPECT_EQ(t.OtherSounds(), 0);
    EXPECT_TRUE(t.MusicPlaying());
}

namespace {

// The size of a picture in world units (100 px of its view box to a unit).
engine::Vec2 ArtSize(const std::string& art) {
    // Reads only the first 200 characters, so width and height must stand there side by side as
    // plain numbers: width="560" height="420" gives 5.6 by 4.2. A missing file or another layout
    // gives a zero size, which the caller catches.
    std::ifstream in(std::string(CAKE_SOURCE_ASSETS) + "/art/" + art + ".svg");
    std::string head(200, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::smatch m;
    if (!std::regex_search(head, m, std::regex(R"re(width="([0-9.]+)" height="([0-9.]+)")re"))) return {};
    return {std::stof(m[1]) / 100, std::stof(m[2]) / 100};
}

// The grey title band along the top of the grown-ups' cards (tools/art/art_family.py).
constexpr float kBand = 0.92f;

void ExpectInTheBand(const SceneTest& t, const char* card, const char* art, const char* title, const char* close) {
    const engine::Vec2 size = ArtSize(art);
    ASSERT_GT(size.y, 0) << art;
    const float top = t.Get(card).Position().y + size.y / 2;
    for (const char* name : {title, close}) {
        const float y = t.Get(name).Position().y;
        EXPECT_GT(y, top - kBand) << name << " sits in the title band of " << card;
        EXPECT_LT(y, top) << name;
    }
    // The card's button must cover the whole picture, or a tap near its rim would pass through to
    // what lies behind. The 0.01 allows for rounding.
    const auto& tapArea = t.Get(card).RequireButton().size;
    EXPECT_GE(tapArea.x, size.x - 0.01f) << "a tap anywhere on " << card << " stays on it";
    EXPECT_GE(tapArea.y, size.y - 0.01f) << "a tap anywhere on " << card << " stays on it";
}

}  // namespace

TEST(GrownUpsSettings, TheCardsTitleAndCloseButtonSitInItsTitleBandLikeTheGates) {
    GameRun t;
    t.Start();
    t.OpenSettings();
    ExpectInTheBand(t, "Settings_Card", "settings_card", "Settings_Title", "Settings_Close");
    t.TapOn("Settings_Close");
    // The gate is left unanswered this time, so that its own card can be measured by the same
    // rule.
    t.TapOn("Settings_Btn");
    t.Frame();
    ExpectInTheBand(t, "Grown_Ups_Gate_Card", "gate_card", "Grown_Ups_Gate_Title", "Grown_Ups_Gate_Back");
}

// The voice switch: off, no line is said in any scene (the hints still come back, silently),
// the sounds and the music go on, and the next run starts with the voice off.
TEST(GrownUpsSettings, VoiceOffSilencesEveryLineForThisRunAndTheNext) {
    int storedVoice = 1;
    {
        GameRun t;
        // The constructor takes only music and sounds, so the voice is set separately, and before
        // Start.
        t.SetVoice(true);
        t.Start();
        t.OpenSettings();
        EXPECT_EQ(t.SwitchArt("Settings_Voice_Switch"), "switch_on");
        t.TapOn("Settings_Voice_Switch");
        t.Frame();
        EXPECT_EQ(t.SwitchArt("Settings_Voice_Switch"), "switch_off");
        storedVoice = t.settings.GetInt("voice", 1);
    }
    EXPECT_EQ(storedVoice, 0);
    GameRun t;
    t.SetVoice(storedVoice != 0);
    t.Start();
    t.World().OpenScene("Biscuit_Crush_Scene_1");
    t.audio.Clear();
    // A long idle stretch, so that the hints come back on their own, which is when a line would
    // otherwise be said.
    t.Advance(20.0f);
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(3.0f);
    int lines = 0, others = 0;
    // The conditional picks which counter to raise. Counting the other sounds as well guards
    // against a zero that only means nothing played at all.
    for (const auto& p : t.audio.History()) (p.source == shell::kVoiceSource ? lines : others)++;
    EXPECT_EQ(lines, 0) << "no line in the kitchen";
    EXPECT_GT(others, 0) << "its sounds play";
    EXPECT_TRUE(t.MusicPlaying());
    EXPECT_EQ(SoundManager::Instance->Hints()->Returns(), 2) << "the hand still comes back";

    t.World().OpenScene("Main");
    // The same wait as at the end of Start, so the menu has settled before the settings are
    // opened.
    t.Advance(2.7f);
    t.OpenSettings();
    EXPECT_EQ(t.SwitchArt("Settings_Voice_Switch"), "switch_off") << "remembered";
    t.TapOn("Settings_Voice_Switch");
    t.Frame();
    EXPECT_TRUE(shell::VoiceOn()) << "and on again at once";
}

// The language key: each tap the next language, its name written in itself; the card's texts
// and the voice change at once, and the choice is the next run's language.
TEST(GrownUpsSettings, TheLanguageKeyChangesTextsAndVoiceAtOnceAndLastsIntoTheNextRun) {
    // The language is shared by the whole process. The destructor puts English back even when an
    // ASSERT leaves the test early, and being declared first it runs after the GameRun objects are
    // gone.
    struct Reset {
        ~Reset() { shell::UseLanguage("en"); }
    } reset;
    struct Step {
        const char* code;
        const char* name;
        const char* music;  // the music switch's text as shown
        const char* voice;  // the language lines are said in; empty: silent
    };
    // From English, five taps pass through the other four languages and come back to English, so
    // the list covers the full cycle in order.
    const Step cycle[] = {{"it", "Italiano", "Musica", "it"}, {"de", "Deutsch", "Musik", ""},
                          {"es", "Español", "Música", ""},    {"fr", "Français", "Musique", ""},
                          {"en", "English", "Music", "en"}};
    std::string stored;
    {
        GameRun t;
        // Makes the run start in English, where the cycle above expects to begin.
        t.device.languages = {"en_GB"};
        t.Start();
        t.OpenSettings();
        EXPECT_EQ(t.Get("Settings_Language_Name").RequireUiText().text, "English");
        for (const Step& step : cycle) {
            t.TapOn("Settings_Language_Button");
            t.Frame();
            EXPECT_EQ(shell::CurrentLanguage(), step.code);
            EXPECT_EQ(platform::Shown(t.Get("Settings_Language_Name").RequireUiText().text), step.name);
            EXPECT_EQ(platform::Shown(t.Get("Settings_Music_Text").RequireUiText().text), step.music) << step.code;
            EXPECT_EQ(shell::VoiceLanguage(), step.voice) << step.code;
            // Checked after every tap: the choice is stored at once and not only when the panel
            // closes.
            EXPECT_EQ(t.settings.GetString("language", ""), step.code);
            // The same key is tapped again on the next pass; without the pause it could be taken
            // for a double tap and ignored.
            t.AfterDoubleTap();
        }
        // One tap beyond the full cycle stops at Italian. The stored language then differs from
        // the device's, so the next run can show which of the two wins.
        t.TapOn("Settings_Language_Button");
        t.Frame();
        stored = t.settings.GetString("language", "");
    }
    // An ASSERT, because the second run only makes sense with Italian stored.
    ASSERT_EQ(stored, "it");
    GameRun t;
    t.SetVoice(true);
    t.settings.SetString("language", stored);
    t.device.languages = {"en_GB"};
    t.Start();
    EXPECT_EQ(shell::CurrentLanguage(), "it") << "the stored choice, not the device's";
    t.World().OpenScene("Selection_Scene");
    t.audio.Clear();
    t.Advance(3.0f);
    std::vector<std::string> lines;
    for (const auto& p : t.audio.History())
        if (p.source == shell::kVoiceSource) lines.push_back(p.clip);
    // Stops here if no line was said, since the next check reads the first one.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "voice_it_pick_cake");
}
