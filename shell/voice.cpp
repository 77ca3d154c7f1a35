/*
 * Speaks one line at a time on the voice source and lowers the music meanwhile. SayLine checks
 * switch, language, covering panels and clip before it plays; TickVoice then has to be called
 * regularly to notice the line's end and to move the music's share towards its target. One static
 * state serves all functions and starts over when another world is passed in, except for the
 * language. Nothing is queued here: a refused line returns false.
 */
#include "shell/voice.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene_library.h"
#include "engine/world.h"
#include "shell/sound_switches.h"
#include "shell/voice_lines.h"

namespace shell {
namespace {

struct VoiceState {
    // Only compared by address, never followed.
    const engine::World* world = nullptr;
    bool speaking = false;
    float spoken = 0;  // seconds the line has played
    float share = 1;   // the music's share of its volume
    // The share last passed to the output, so that an unchanged level is not sent again.
    float shareSent = 1;
    std::string language = "en";
};

VoiceState& State() {
    static VoiceState state;
    return state;
}

VoiceState& StateOf(const engine::World& world) {
    VoiceState& s = State();
    if (s.world != &world) {
        s.world = &world;
        s.speaking = false;
        s.share = s.shareSent = 1;
    }
    return s;
}

bool HasClip(const engine::World& world, const std::string& clip) {
    const engine::SceneLibrary* scenes = world.Scenes();
    // Without a scene library the clip cannot be looked up and counts as present.
    return !scenes || scenes->Assets().HasSound(clip);
}

// The music object's own volume, times the share.
void SendMusicLevel(engine::World& world, VoiceState& s) {
    // With no music source shareSent keeps its old value, so a changed share is still sent once a
    // source appears.
    if (s.share == s.shareSent || !MusicSource()) return;
    s.shareSent = s.share;
    world.ScanObjects([&](engine::SceneObject& o) {
        if (o.Id() != MusicSource()) return;
        if (const engine::AudioSource* a = o.GetAudioSource()) world.Audio().SetVolume(o.Id(), a->volume * s.share);
    });
}

}  // namespace

bool Covered(const engine::World& world) {
    bool covered = false;
    world.ScanObjects([&](const engine::SceneObject& o) {
        if (!covered && o.Modal() && !o.Destroyed() && o.ActiveInHierarchy()) covered = true;
    });
    return covered;
}

bool SayLine(engine::World& world, const std::string& key) {
    VoiceState& s = StateOf(world);
    if (!VoiceOn() || s.language.empty() || Covered(world)) return false;
    const std::string clip = VoiceClip(s.language, key);
    if (!HasClip(world, clip)) {
        engine::Log::Warning("voice: no clip \"" + clip + "\" for the line \"" + key + "\"");
        return false;
    }
    InstallSoundSwitches(world);
    world.Audio().Play(kVoiceSource, clip, false, 1.0f);  // cuts the line before
    s.speaking = true;
    // Starts from 0 even when this line cut another one short, so each line gets the full time
    // limit.
    s.spoken = 0;
    engine::Log::Info("voice: says \"" + key + "\" (" + s.language + ")");
    return true;
}

void StopLine(engine::World& world) {
    VoiceState& s = StateOf(world);
    if (!s.speaking) return;
    world.Audio().Stop(kVoiceSource);
    // The share stays lowered here; later TickVoice calls bring the music back gradually.
    s.speaking = false;
}

void TickVoice(engine::World& world, float dt) {
    VoiceState& s = StateOf(world);
    if (s.speaking) {
        s.spoken += dt;
        // A line ends when a panel covers the scene, when its clip is over, or at the time limit
        // in case the output goes on reporting it as playing.
        if (Covered(world) || !world.Audio().IsPlaying(kVoiceSource) || s.spoken > kLongestLine) StopLine(world);
    }
    const float target = s.speaking ? kMusicUnderVoice : 1.0f;
    // Sized so that the whole way takes the set number of seconds. If the lowered share were 0.4
    // and the time down 0.5 s, a frame of 0.1 s would move it by 0.6 * 0.1 / 0.5 = 0.12.
    const float step = (1.0f - kMusicUnderVoice) * dt / (s.speaking ? kMusicDownSeconds : kMusicBackSeconds);
    // min and max stop the share exactly on the target, so a long frame cannot overshoot and
    // SendMusicLevel's equality test then holds.
    s.share = s.share < target ? std::min(target, s.share + step) : std::max(target, s.share - step);
    SendMusicLevel(world, s);
}

bool Speaking(const engine::World& world) { return StateOf(world).speaking; }

// Takes no world, so this is the share of the world last passed to the functions above, or 1
// before that.
float MusicShare() { return State().share; }

const std::string& VoiceLanguage() { return State().language; }

// Counts from the next SayLine on; a line already playing goes on. An empty language makes SayLine
// refuse.
void SetVoiceLanguage(std::string language) { State().language = std::move(language); }

}  // namespace shell
