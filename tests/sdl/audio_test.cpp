// Audio sources on SDL2_mixer, on SDL's dummy sound device (it mixes but plays nowhere).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/world.h"
#include "platform/sdl/mixer_library.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device.h"
#include "tests/sdl/screen_fixture.h"
#include "tests/support/fake_platform.h"
#include "tests/support/log_capture.h"

namespace {
using platform::sdl::SdlAudio;

// Drives the SDL audio backend by numeric source ids and checks the result both through its own
// queries and through SDL_mixer's channel functions. The fixture builds a fresh backend on the
// dummy driver for each of its tests and asks for the device before the body runs. Opening and
// decoding may still be under way when Play returns, so IsPlaying is also true for a sound that is
// merely asked for, while Mix_Playing counts what has really started. The tests without the
// fixture choose their own driver, or load the mixer library directly.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it has to be set before the backend is
        // built. The last argument replaces a value the environment already had.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<SdlAudio>(sdl_test::kAssets);
        ASSERT_TRUE(audio->HasDevice()) << "the dummy sound device should open";
    }
    void TearDown() override {
        // The backend goes first, while the dummy driver is still the one named in the
        // environment.
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(Audio, EachSourceIsOneVoiceOnItsOwnChannel) {
    audio->Play(1, "tone_a", false, 1.0f);
    audio->Play(2, "tone_b", false, 1.0f);
    EXPECT_NE(audio->ChannelOf(1), audio->ChannelOf(2));
    EXPECT_TRUE(audio->IsPlaying(1));
    EXPECT_TRUE(audio->IsPlaying(2));
    EXPECT_EQ(audio->ChannelsInUse(), 2);
    // A new clip on source 1 cuts its first one and leaves source 2 alone.
    audio->Play(1, "tone_b", false, 0.5f);
    EXPECT_EQ(audio->ChannelsInUse(), 2);
    // Equal clips here show two things at once: source 1 dropped tone_a, and both sources share
    // one loaded tone_b.
    EXPECT_EQ(audio->ClipOn(1), audio->ClipOn(2)) << "source 1 now plays tone_b (clips are loaded once)";
    // A volume of -1 asks without setting. Half of SDL_mixer's 128 steps is 64.
    EXPECT_EQ(Mix_Volume(audio->ChannelOf(1), -1), MIX_MAX_VOLUME / 2);
    audio->Stop(1);
    EXPECT_FALSE(audio->IsPlaying(1));
    EXPECT_TRUE(audio->IsPlaying(2));
    EXPECT_FALSE(audio->IsPlaying(3)) << "a source that never played";
}

TEST_F(Audio, ASoundAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
    // SetUp has already asked the first backend for its device, so a new one is needed to get Play
    // and Stop in before that question.
    audio.reset();
    audio = std::make_unique<SdlAudio>(sdl_test::kAssets);
    audio->Play(1, "tone_a", true, 1.0f);
    audio->Play(2, "tone_b", true, 1.0f);
    // The stop has to cancel the waiting request. Otherwise the looping tone_b would start with
    // the device and two channels would be in use below.
    audio->Stop(2);
    EXPECT_TRUE(audio->IsPlaying(1)) << "asked for: playing, or about to";
    ASSERT_TRUE(audio->HasDevice());
    EXPECT_TRUE(audio->IsPlaying(1));
    EXPECT_FALSE(audio->IsPlaying(2)) << "stopped before the device was open";
    EXPECT_EQ(audio->ChannelsInUse(), 1);
}

TEST_F(Audio, AClipIsDecodedBesideTheGameAndStartsAtAFrameAfter) {
    audio->Play(1, "tone_a", true, 1.0f);
    audio->Play(2, "tone_b", true, 1.0f);
    audio->Stop(2);
    EXPECT_TRUE(audio->IsPlaying(1)) << "asked for: playing, or about to";
    EXPECT_FALSE(audio->IsPlaying(2));
    // This asks the mixer itself, so a sound that is still being decoded does not count.
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing is decoded on the game's thread";
    // Up to 500 rounds of 2 ms give the decoder at least a second, and the loop ends as soon as a
    // channel plays. Poll stands for the game's frame, at which a decoded clip may start.
    for (int frame = 0; frame < 500 && Mix_Playing(-1) == 0; ++frame) {
        SDL_Delay(2);
        audio->Poll();
    }
    EXPECT_EQ(Mix_Playing(-1), 1) << "the first clip started, the stopped one did not";
    // No Poll comes between this call and the count: tone_a is already decoded, so it needs no
    // later frame.
    audio->Play(3, "tone_a", false, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 2) << "a clip decoded once starts at once";
}

TEST_F(Audio, MoreSourcesThanChannelsGetMoreChannels) {
    // All of them loop, so none ends by itself and frees a channel. Forty is well above
    // SDL_mixer's eight default channels.
    for (unsigned long s = 1; s <= 40; ++s) audio->Play(s, s % 2 ? "tone_a" : "tone_b", true, 1.0f);
    EXPECT_EQ(audio->ChannelsInUse(), 40);
    for (unsigned long s = 1; s <= 40; ++s) EXPECT_TRUE(audio->IsPlaying(s)) << s;
    // A finished channel serves the next new source.
    audio->Stop(5);
    // Sources 1 to 40 hold channels 0 to 39 in order, so stopping source 5 frees channel 4 for
    // source 41. Source 5 must then report no channel, although channel 4 is busy again.
    audio->Play(41, "tone_a", false, 1.0f);
    EXPECT_EQ(audio->ChannelOf(41), 4);
    EXPECT_EQ(audio->ChannelOf(5), -1);
    EXPECT_FALSE(audio->IsPlaying(5));
}

TEST_F(Audio, TheGlobalPauseHoldsEveryChannelAndNewSounds) {
    platform::sdl::SdlAudio& a = *audio;
    cake_test::MemorySettings settings;
    // The device gets the same audio object, so a pause set on the device shows on the mixer's
    // channels.
    platform::sdl::SdlDevice device(settings, nullptr, nullptr, &a);
    a.Play(1, "tone_a", true, 1.0f);
    device.SetAudioPaused(true);
    EXPECT_TRUE(device.AudioPaused());
    EXPECT_TRUE(Mix_Paused(a.ChannelOf(1)));
    a.Play(2, "tone_b", false, 1.0f);
    EXPECT_TRUE(Mix_Paused(a.ChannelOf(2))) << "a sound started during the pause waits";
    EXPECT_TRUE(a.IsPlaying(1)) << "paused is not stopped";
    device.SetAudioPaused(false);
    EXPECT_FALSE(Mix_Paused(a.ChannelOf(1)));
    EXPECT_FALSE(Mix_Paused(a.ChannelOf(2)));
}

TEST_F(Audio, SoundsOfObjectsThatAreGoneStop) {
    engine::World world;
    world.SetAudio(audio.get());
    auto music = world.NewObject("Music");
    music->AddAudioSource() = {"tone_a", true, 1.0f, false};
    world.AddToScene(music);
    world.MarkPersistent(*music);
    auto oven = world.NewObject("Oven");
    oven->AddAudioSource() = {"tone_b", true, 1.0f, false};
    world.AddToScene(oven);
    music->PlayAudio();
    oven->PlayAudio();
    // The id is kept because the test's own handle is dropped next, so that handle cannot keep the
    // oven alive after Destroy.
    const unsigned long ovenId = oven->Id();
    oven.reset();
    world.Step(0.016f);
    EXPECT_TRUE(audio->IsPlaying(world.Find("Music")->Id()));
    EXPECT_TRUE(audio->IsPlaying(ovenId)) << "the oven is still in the scene";
    world.Destroy(world.Find("Oven"));
    world.Step(0.016f);
    EXPECT_FALSE(audio->IsPlaying(ovenId)) << "a looping sound must not outlive its object";
    EXPECT_TRUE(audio->IsPlaying(world.Find("Music")->Id())) << "the persistent music plays on";
    // The fixture owns the audio object; the world merely borrowed it and lets go before it is
    // destroyed.
    world.SetAudio(nullptr);
}

TEST_F(Audio, AMissingClipIsReportedOnceAndPlaysNothing) {
    cake_test::LogCapture log;
    audio->Play(1, "no_such_clip", false, 1.0f);
    audio->Play(1, "no_such_clip", false, 1.0f);
    audio->Play(2, "../sound/tone_a", false, 1.0f);
    EXPECT_FALSE(audio->IsPlaying(1));
    EXPECT_FALSE(audio->IsPlaying(2)) << "clip ids are names, not paths";
    // Two plays of the same missing clip give one warning and the path-like id gives another. A
    // warning for each Play would make three.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(AudioWithoutDevice, FallsBackToSilenceWithOneInfoLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    cake_test::LogCapture log;
    {
        // The inner scope destroys the backend before the log is counted, so lines written on the
        // way out count too.
        SdlAudio audio(sdl_test::kAssets);
        EXPECT_FALSE(audio.HasDevice());
        audio.Play(1, "tone_a", true, 1.0f);
        EXPECT_FALSE(audio.IsPlaying(1));
        audio.SetPaused(true);
        audio.Stop(1);
        EXPECT_TRUE(audio.Paused());
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(log.Contains("playing silently"));
}

// Whether SDL2_mixer is loaded into this process.
bool MixerLoaded() {
    // Linux lists the mapped libraries here. If the list cannot be opened, the loop reads nothing
    // and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2_mixer") != std::string::npos) return true;
    return false;
}

TEST(AudioWithoutDevice, ADriverThatOpensNoOutputLoadsNoMixer) {
    // sndio starts without its server but opens nothing.
    setenv("SDL_AUDIODRIVER", "sndio", 1);
    // An earlier test in this process may have loaded the mixer already, and then its presence
    // afterwards would prove nothing.
    const bool loadedBefore = MixerLoaded();
    cake_test::LogCapture log;
    bool device = false;
    {
        SdlAudio audio(sdl_test::kAssets);
        device = audio.HasDevice();
        audio.Play(1, "tone_a", true, 1.0f);
        // Right on both kinds of machine: the sound plays exactly when a device was opened.
        EXPECT_EQ(audio.IsPlaying(1), device);
    }
    unsetenv("SDL_AUDIODRIVER");
    // GTEST_SKIP returns from the test, so the variable is cleared before it.
    if (device) GTEST_SKIP() << "this machine has a sound server for the driver";
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
    EXPECT_TRUE(log.Contains("no sound device"));
    if (!loadedBefore) {
        EXPECT_FALSE(MixerLoaded()) << "the mixer is not loaded for a game that plays silently";
    }
}

TEST(AudioLibrary, AMissingOrWrongSoundLibraryIsRefusedWithTheReason) {
    std::string problem;
    EXPECT_FALSE(platform::sdl::LoadMixer("libcake-no-such-sound-library.so.0", problem));
    EXPECT_NE(problem.find("the sound library cannot be loaded: "), std::string::npos) << problem;
    EXPECT_NE(problem.find("libcake-no-such-sound-library.so.0"), std::string::npos) << problem;
    // A library without the mixer's functions: the first one missing is named.
    EXPECT_FALSE(platform::sdl::LoadMixer("libz.so.1", problem));
    EXPECT_NE(problem.find("lacks Mix_Init"), std::string::npos) << problem;
    EXPECT_NE(platform::sdl::OpenMixer(), nullptr) << "the installed library opens";
}

}  // namespace
