#include "platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace platform::sdl {
namespace fs = std::filesystem;

SdlAudio::SdlAudio(std::string assetsRoot) : root_(std::move(assetsRoot)) {
    opener_ = std::thread([this] {
        Open();
        opened_ = true;
    });
}

void SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Info(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    owners_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
}

bool SdlAudio::Settle(bool wait) const {
    if (settled_) return true;
    if (!wait && !opened_) return false;
    opener_.join();
    settled_ = true;
    auto* self = const_cast<SdlAudio*>(this);
    std::map<unsigned long, Waiting> waiting;
    waiting.swap(waiting_);
    if (open_) {
        for (const auto& [source, w] : waiting) self->Play(source, w.clip, w.loop, w.volume);
        if (paused_) self->SetPaused(true);
    }
    return true;
}

SdlAudio::~SdlAudio() {
    Settle(true);
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Clip(const std::string& id) {
    auto found = clips_.find(id);
    if (found != clips_.end()) return found->second;
    if (missing_.count(id)) return nullptr;
    Mix_Chunk* chunk = nullptr;
    // Asset ids are plain names: nothing outside the sound folder is read.
    if (!id.empty() && id.find('/') == std::string::npos && id.find("..") == std::string::npos) {
        for (const char* ext : {".ogg", ".wav"}) {
            const fs::path file = fs::path(root_) / "sound" / (id + ext);
            if (fs::exists(file) && (chunk = Mix_LoadWAV(file.string().c_str()))) break;
        }
    }
    if (!chunk) {
        missing_.insert(id);
        engine::Log::Warning("audio: clip \"" + id + "\" cannot be played: " + Mix_GetError());
        return nullptr;
    }
    clips_[id] = chunk;
    return chunk;
}

int SdlAudio::ChannelFor(unsigned long source) {
    auto found = channels_.find(source);
    if (found != channels_.end()) return found->second;
    // A channel whose sound has ended may serve another source.
    int channel = -1;
    for (size_t c = 0; c < owners_.size(); ++c) {
        if (owners_[c] == 0 || !Mix_Playing(static_cast<int>(c))) {
            channel = static_cast<int>(c);
            break;
        }
    }
    if (channel < 0) {
        channel = static_cast<int>(owners_.size());
        owners_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(owners_.size() * 2))), 0);
    }
    if (owners_[channel] != 0) channels_.erase(owners_[channel]);
    owners_[channel] = source;
    channels_[source] = channel;
    return channel;
}

void SdlAudio::Play(unsigned long source, const std::string& clip, bool loop, float volume) {
    if (!Settle(false)) {
        waiting_[source] = {clip, loop, volume};
        return;
    }
    if (!open_) return;
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return;
    const int channel = ChannelFor(source);
    Mix_HaltChannel(channel);  // one voice per source
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        engine::Log::Warning("audio: clip \"" + clip + "\" did not start: " + Mix_GetError());
        return;
    }
    if (paused_) Mix_Pause(channel);  // it starts when the game's sound is back
}

void SdlAudio::Stop(unsigned long source) {
    if (!Settle(false)) {
        waiting_.erase(source);
        return;
    }
    if (!open_) return;
    auto found = channels_.find(source);
    if (found != channels_.end()) Mix_HaltChannel(found->second);
}

bool SdlAudio::IsPlaying(unsigned long source) const {
    if (!Settle(false)) return waiting_.count(source) != 0;
    if (!open_) return false;
    auto found = channels_.find(source);
    return found != channels_.end() && Mix_Playing(found->second) != 0;
}

void SdlAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (!Settle(false) || !open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int SdlAudio::ChannelOf(unsigned long source) const {
    Settle(true);
    auto found = channels_.find(source);
    return found == channels_.end() ? -1 : found->second;
}

const Mix_Chunk* SdlAudio::ClipOn(unsigned long source) const {
    const int channel = ChannelOf(source);
    if (channel < 0 || !Mix_Playing(channel)) return nullptr;
    return Mix_GetChunk(channel);
}

int SdlAudio::ChannelsInUse() const {
    if (!Settle(true) || !open_) return 0;
    return Mix_Playing(-1);
}

}  // namespace platform::sdl
