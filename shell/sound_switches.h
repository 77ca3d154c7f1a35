#pragma once
#include <memory>

#include "engine/audio_output.h"

namespace engine {
class World;
}

// The grown-ups' sound switches, kept in the stored settings: "music" (the background music),
// "sounds" (every other sound of the game) and "voice" (the spoken lines, shell/voice.h), 1 on
// and 0 off, on when missing. They sit between the world and its audio output, so every source
// is silenced, not only the sound manager's: the music object's source is the music, the voice's
// source the voice, everything else is sounds.
namespace shell {

bool MusicOn();
bool SoundsOn();
bool VoiceOn();
// Stores the switch and applies it at once: the music stops or starts again; sounds already
// playing end, later ones are not heard.
void SetMusicOn(engine::World& world, bool on);
void SetSoundsOn(engine::World& world, bool on);
// Off stops the line that plays; later lines are not said.
void SetVoiceOn(engine::World& world, bool on);

// Puts the switches in front of the world's audio output, once per output.
void InstallSoundSwitches(engine::World& world);

// The source the background music plays on (the music object's id); 0 while there is none.
void SetMusicSource(unsigned long source);
unsigned long MusicSource();

// The switched output; exposed for the music object to start its track again.
class SwitchedAudio : public engine::AudioOutput {
public:
    explicit SwitchedAudio(engine::AudioOutput& inner) : inner_(inner) {}
    void Play(unsigned long source, const std::string& clip, bool loop, float volume) override;
    void Stop(unsigned long source) override { inner_.Stop(source); }
    bool IsPlaying(unsigned long source) const override { return inner_.IsPlaying(source); }
    void SetVolume(unsigned long source, float volume) override { inner_.SetVolume(source, volume); }
    engine::AudioOutput& Inner() const { return inner_; }

private:
    engine::AudioOutput& inner_;
};

}  // namespace shell
