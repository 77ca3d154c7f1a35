#pragma once
#include <string>

namespace engine {

// Where audio sources play. Each source (by object id) is one voice: a new clip on it cuts
// the one before. The SDL front end plays for real; headless runs use a silent one.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(unsigned long source, const std::string& clip, bool loop, float volume) = 0;
    virtual void Stop(unsigned long source) = 0;
    virtual bool IsPlaying(unsigned long source) const = 0;
    // The volume (0 to 1) of what the source plays now, changed while it plays (the music
    // lowered under a spoken line). The next Play sets its own.
    virtual void SetVolume(unsigned long /*source*/, float /*volume*/) {}
};

class SilentAudio : public AudioOutput {
public:
    void Play(unsigned long, const std::string&, bool, float) override {}
    void Stop(unsigned long) override {}
    bool IsPlaying(unsigned long) const override { return false; }
};

}  // namespace engine
