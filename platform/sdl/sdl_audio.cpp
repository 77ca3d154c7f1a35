/*
 * Plays the game's sounds on SDL mixer channels and takes requests before the device is ready.
 * Open sets up mix_, loader_ and owners_ once, on a thread of its own where the build has threads,
 * and calls from outside go through Settle before touching them. A Play request moves from
 * waiting_ (no device yet) through decoding_ (no clip yet) to Start, which gives it a channel.
 * Poll moves waiting requests on without blocking. When open_ stays false, requests are dropped
 * and questions are answered as for silence.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "engine/quoted_text.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "platform/sdl/clip_loader.h"
#include "platform/sdl/mixer_library.h"
#include "platform/threads.h"

namespace platform::sdl {
namespace fs = std::filesystem;

namespace {
// Whether a sound output opens at all (closed again at once). Without one the mixer, and the
// dozen libraries it brings, is not loaded for a game that plays silently.
bool OutputOpens(std::string& problem) {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec got{};
    // Any change of rate or format is accepted, so a device that works in another form still
    // counts as an output.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0) {
        problem = SDL_GetError();
        return false;
    }
    SDL_CloseAudioDevice(device);
    return true;
}
}  // namespace

SdlAudio::SdlAudio(std::string assetsRoot) : root_(std::move(assetsRoot)) {
    if constexpr (!kOwnThreads) {
        // A browser opens its sound at once (silent until the first touch lets it play).
        Open();
        opened_ = true;
        return;
    }
    opener_ = std::thread([this] {
        Open();
        // Set last, so whoever reads true can join the thread with practically nothing left to
        // wait for.
        opened_ = true;
    });
}

// A step that fails undoes those before it, and open_ is set only once the mixer is up: while it
// is false, mix_ and loader_ must not be used.
void SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    std::string problem;
    if (!OutputOpens(problem)) {
        engine::Log::Info("audio: no sound device (" + problem + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    const MixerLibrary* mix = OpenMixer(&problem);
    if (!mix) {
        engine::Log::Info("audio: no sound (" + problem + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix->init(MIX_INIT_OGG);
    if (mix->open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Info(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_ = mix;
    loader_ = std::make_unique<ClipLoader>(*mix_, (fs::path(root_) / "sound").string());
    open_ = true;
    // Sized by the count the mixer reports, not by the 16 asked for, so that each index is a real
    // channel.
    owners_.assign(static_cast<size_t>(mix_->allocate_channels(16)), 0);
}

bool SdlAudio::Settle(bool wait) const {
    if (settled_) return true;
    if (!wait && !opened_) return false;
    // The join also makes everything Open wrote visible to this thread.
    if (opener_.joinable()) opener_.join();
    // Set before the replay, because Play and SetPaused call Settle themselves and must find the
    // opening over.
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

void SdlAudio::SettleClips() const {
    if (!Settle(true) || !open_) return;
    loader_->Finish();
    const_cast<SdlAudio*>(this)->StartDecoded();
}

SdlAudio::~SdlAudio() {
    // Joins the opener, since destroying a joinable std::thread ends the program. After that the
    // order matters: channels stop before their chunks are freed, and the loader, which was given
    // the mixer, goes before the mixer closes.
    Settle(true);
    if (!open_) return;
    mix_->halt_channel(-1);
    loader_.reset();
    for (auto& [id, chunk] : clips_) mix_->free_chunk(chunk);
    mix_->close_audio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Takes over what the loader has finished, then walks decoding_: a source whose clip came is
// started, one whose clip failed is dropped, and the rest stay for a later call. Two sources
// waiting for one clip share its chunk.
void SdlAudio::StartDecoded() {
    for (ClipLoader::Decoded& d : loader_->TakeDecoded()) {
        if (d.chunk) {
            clips_[d.id] = d.chunk;
        } else {
            missing_.insert(d.id);
            engine::Log::Warning("audio: clip " + engine::Quoted(d.id) + " cannot be played: " + d.problem);
        }
    }
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        const Waiting& w = it->second;
        if (auto clip = clips_.find(w.clip); clip != clips_.end()) {
            Start(it->first, w.clip, clip->second, w.loop, w.volume);
        } else if (!missing_.count(w.clip)) {
            ++it;
            continue;
        }
        // Start leaves decoding_ alone, so the iterator and w stay valid up to this erase.
        it = decoding_.erase(it);
    }
}

// Keeps channels_ and owners_ the inverse of each other. A source holds its channel until another
// takes it after the sound has ended; a paused channel still counts as playing, so a pause gives
// none away.
int SdlAudio::ChannelFor(unsigned long source) {
    auto found = channels_.find(source);
    if (found != channels_.end()) return found->second;
    // A channel whose sound has ended may serve another source.
    int channel = -1;
    for (size_t c = 0; c < owners_.size(); ++c) {
        if (owners_[c] == 0 || !mix_->playing(static_cast<int>(c))) {
            channel = static_cast<int>(c);
            break;
        }
    }
    if (channel < 0) {
        // All are busy, so the count doubles: with 16 channels the new one is number 16 of 32.
        channel = static_cast<int>(owners_.size());
        owners_.resize(static_cast<size_t>(mix_->allocate_channels(static_cast<int>(owners_.size() * 2))), 0);
    }
    // Without this a later Stop for the former owner would halt the new owner's sound.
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
    // A newer request replaces one still waiting for its clip, which would otherwise start later
    // and cut this one.
    decoding_.erase(source);
    if (auto found = clips_.find(clip); found != clips_.end()) {
        Start(source, clip, found->second, loop, volume);
    } else if (missing_.count(clip)) {
        return;
    } else if (!loader_->Exists(clip)) {
        // Remembered, so the clip is looked for and warned about once.
        missing_.insert(clip);
        engine::Log::Warning("audio: clip " + engine::Quoted(clip) + " cannot be played: there is no such sound");
    } else {
        // Decoded beside the game; it starts at the first frame after.
        Stop(source);
        decoding_[source] = {clip, loop, volume};
        loader_->Request(clip);
    }
}

void SdlAudio::Start(unsigned long source, const std::string& clip, Mix_Chunk* chunk, bool loop, float volume) {
    const int channel = ChannelFor(source);
    mix_->halt_channel(channel);  // one voice per source
    // Volume 0.5 becomes 64 of 128; values outside 0..1 go to the nearer end.
    mix_->volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // A loop count of -1 repeats until halted and 0 plays once; the last -1 sets no time limit.
    if (mix_->play_channel_timed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        engine::Log::Warning("audio: clip " + engine::Quoted(clip) + " did not start: " + Mix_GetError());
        return;
    }
    if (paused_) mix_->pause(channel);  // it starts when the game's sound is back
}

void SdlAudio::Stop(unsigned long source) {
    if (!Settle(false)) {
        waiting_.erase(source);
        return;
    }
    if (!open_) return;
    decoding_.erase(source);
    auto found = channels_.find(source);
    if (found != channels_.end()) mix_->halt_channel(found->second);
}

void SdlAudio::SetVolume(unsigned long source, float volume) {
    if (!Settle(false)) {
        if (auto w = waiting_.find(source); w != waiting_.end()) w->second.volume = volume;
        return;
    }
    if (!open_) return;
    if (auto d = decoding_.find(source); d != decoding_.end()) d->second.volume = volume;
    if (auto found = channels_.find(source); found != channels_.end())
        mix_->volume(found->second, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// A sound still waiting for the device or its clip counts as playing, so a caller does not take it
// for one that has ended.
bool SdlAudio::IsPlaying(unsigned long source) const {
    if (!Settle(false)) return waiting_.count(source) != 0;
    if (!open_) return false;
    if (decoding_.count(source)) return true;
    auto found = channels_.find(source);
    return found != channels_.end() && mix_->playing(found->second) != 0;
}

void SdlAudio::SetPaused(bool paused) {
    // Stored before Settle, which may start the waiting sounds in this very call and reads the
    // flag as it does so.
    paused_ = paused;
    if (!Settle(false) || !open_) return;
    if (paused) {
        mix_->pause(-1);
        mix_->pause_music();
    } else {
        mix_->resume(-1);
        mix_->resume_music();
    }
}

void SdlAudio::Poll() {
    if (Settle(false) && open_) StartDecoded();
}

int SdlAudio::ChannelOf(unsigned long source) const {
    SettleClips();
    auto found = channels_.find(source);
    return found == channels_.end() ? -1 : found->second;
}

const Mix_Chunk* SdlAudio::ClipOn(unsigned long source) const {
    const int channel = ChannelOf(source);
    // A channel can still name its last chunk after the sound has ended, so it is asked only while
    // playing.
    if (channel < 0 || !mix_->playing(channel)) return nullptr;
    return mix_->get_chunk(channel);
}

int SdlAudio::ChannelsInUse() const {
    SettleClips();
    if (!open_) return 0;
    return mix_->playing(-1);
}

}  // namespace platform::sdl
