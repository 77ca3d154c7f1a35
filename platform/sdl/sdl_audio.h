#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio_output.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace platform::sdl {

struct MixerLibrary;
class ClipLoader;

// Audio sources on SDL2_mixer. Each source has a channel of its own (more are allocated as
// sources come), so a new clip on a source cuts the one before and nothing else. Clips come
// from assets/sound/<id>.ogg (or .wav), decoded once. Without a sound device the game plays
// silently and says so once in the log.
//
// The device is opened on a thread of its own, so that the first frame does not wait for it
// (finding out that there is none can take a tenth of a second), and clips are decoded on
// another (see ClipLoader). Sounds asked for meanwhile start at the first frame after.
class SdlAudio : public engine::AudioOutput {
public:
    explicit SdlAudio(std::string assetsRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(unsigned long source, const std::string& clip, bool loop, float volume) override;
    void Stop(unsigned long source) override;
    bool IsPlaying(unsigned long source) const override;
    void SetVolume(unsigned long source, float volume) override;

    // The global pause: every channel and the music stop where they are and go on later.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Once a frame: starts what waited for the device, once it is open, and for its clip.
    void Poll();

    // Waits for the device to be opened (or found missing).
    bool HasDevice() const {
        Settle(true);
        return open_;
    }
    // For tests: the channel a source plays on (-1 when none) and what it plays (each waits
    // for the device and the clips asked for).
    int ChannelOf(unsigned long source) const;
    const Mix_Chunk* ClipOn(unsigned long source) const;
    int ChannelsInUse() const;

private:
    struct Waiting {
        std::string clip;
        bool loop = false;
        float volume = 1;
    };
    void Open();
    // True once the opening is over (waiting for it when `wait`).
    bool Settle(bool wait) const;
    // Waits for the device and the clips being decoded, and starts what waited for them.
    void SettleClips() const;
    void StartDecoded();
    void Start(unsigned long source, const std::string& clip, Mix_Chunk* chunk, bool loop, float volume);
    int ChannelFor(unsigned long source);

    std::string root_;
    mutable std::thread opener_;
    std::atomic<bool> opened_{false};
    mutable bool settled_ = false;
    mutable std::map<unsigned long, Waiting> waiting_;  // asked for before the device was open
    bool open_ = false;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*> clips_;
    std::unique_ptr<ClipLoader> loader_;  // set with open_
    std::map<unsigned long, Waiting> decoding_;  // asked for before their clip was decoded
    const MixerLibrary* mix_ = nullptr;  // set with open_
    std::set<std::string> missing_;
    std::map<unsigned long, int> channels_;  // source -> channel
    std::vector<unsigned long> owners_;      // channel -> source (0: free)
};

}  // namespace platform::sdl
