/*
 * Filters what the world plays: a Play call is passed on or dropped by the stored switch for
 * music, voice or other sounds. InstallSoundSwitches puts the filter in front of the world's
 * output. The setters store the new value, make sure the filter is installed and then deal with
 * what is already playing. g_musicSource is the shared mark that tells the music from the rest.
 */
#include "shell/sound_switches.h"

#include <vector>

#include "engine/world.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "shell/voice.h"

namespace shell {
namespace {

constexpr const char* kMusic = "music";
constexpr const char* kSounds = "sounds";
constexpr const char* kVoice = "voice";
unsigned long g_musicSource = 0;

// One switched output per output it wraps; kept for the run, since a world may hold on to it.
std::vector<std::unique_ptr<SwitchedAudio>>& Switches() {
    // Held by pointer so that a switched output keeps its address when the vector grows; worlds
    // are given that raw address.
    static std::vector<std::unique_ptr<SwitchedAudio>> all;
    return all;
}

bool Stored(const char* key) {
    platform::StoredSettings* settings = platform::CurrentServices().settings;
    // Without a settings service the switch counts as on, and so does any stored value other than
    // 0.
    return !settings || settings->GetInt(key, 1) != 0;
}

}  // namespace

bool MusicOn() { return Stored(kMusic); }
bool SoundsOn() { return Stored(kSounds); }
bool VoiceOn() { return Stored(kVoice); }

void SetMusicSource(unsigned long source) { g_musicSource = source; }
unsigned long MusicSource() { return g_musicSource; }

void SwitchedAudio::Play(unsigned long source, const std::string& clip, bool loop, float volume) {
    // The test for 0 matters while no music is registered: g_musicSource is then 0 too, and source
    // 0 would pass for music.
    const bool music = source != 0 && source == g_musicSource;
    const bool on = music ? MusicOn() : source == kVoiceSource ? VoiceOn() : SoundsOn();
    // The clip is dropped, not held back, so switching on later does not bring it back.
    if (!on) return;
    inner_.Play(source, clip, loop, volume);
}

void InstallSoundSwitches(engine::World& world) {
    engine::AudioOutput& current = world.Audio();
    // The world already plays through a switched output; wrapping that again would stack one
    // filter on another.
    for (const auto& s : Switches())
        if (s.get() == &current) return;
    // The world has a bare output that was wrapped before, so its existing wrapper is used again.
    for (const auto& s : Switches())
        if (&s->Inner() == &current) {
            world.SetAudio(s.get());
            return;
        }
    Switches().push_back(std::make_unique<SwitchedAudio>(current));
    world.SetAudio(Switches().back().get());
}

void SetMusicOn(engine::World& world, bool on) {
    // Stored first because SwitchedAudio::Play reads the setting on each call and would drop the
    // restarted track if it still said off.
    platform::Settings().SetInt(kMusic, on ? 1 : 0);
    InstallSoundSwitches(world);
    if (!g_musicSource) return;
    if (!on) {
        world.Audio().Stop(g_musicSource);
        return;
    }
    // The music object plays its own track again.
    world.ForEachObject([&](engine::SceneObject& o) {
        // A track that is already playing is left alone, so switching on twice does not start it
        // over.
        if (o.Id() == g_musicSource && o.GetAudioSource() && !o.AudioPlaying()) o.PlayAudio();
    });
}

void SetSoundsOn(engine::World& world, bool on) {
    platform::Settings().SetInt(kSounds, on ? 1 : 0);
    InstallSoundSwitches(world);
    // Sounds that were cut are not resumed; only later ones are heard.
    if (on) return;
    world.ForEachObject([&](engine::SceneObject& o) {
        if (o.Id() != g_musicSource && o.GetAudioSource() && o.AudioPlaying()) world.Audio().Stop(o.Id());
    });
}

void SetVoiceOn(engine::World& world, bool on) {
    platform::Settings().SetInt(kVoice, on ? 1 : 0);
    InstallSoundSwitches(world);
    if (!on) StopLine(world);
}

}  // namespace shell
