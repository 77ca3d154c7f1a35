#include "platform/sdl/mixer_library.h"

#include <dlfcn.h>

#include <mutex>

namespace platform::sdl {
namespace {

template <typename F>
bool Resolve(void* handle, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

bool ResolveAll(void* h, MixerLibrary& m, std::string& missing) {
    // Every one is tried, so that `missing` names the first absent function.
    bool ok = true;
    ok &= Resolve(h, "Mix_Init", m.init, missing);
    ok &= Resolve(h, "Mix_Quit", m.quit, missing);
    ok &= Resolve(h, "Mix_OpenAudio", m.open_audio, missing);
    ok &= Resolve(h, "Mix_CloseAudio", m.close_audio, missing);
    ok &= Resolve(h, "Mix_AllocateChannels", m.allocate_channels, missing);
    ok &= Resolve(h, "Mix_LoadWAV_RW", m.load_wav_rw, missing);
    ok &= Resolve(h, "Mix_FreeChunk", m.free_chunk, missing);
    ok &= Resolve(h, "Mix_PlayChannelTimed", m.play_channel_timed, missing);
    ok &= Resolve(h, "Mix_HaltChannel", m.halt_channel, missing);
    ok &= Resolve(h, "Mix_Volume", m.volume, missing);
    ok &= Resolve(h, "Mix_Playing", m.playing, missing);
    ok &= Resolve(h, "Mix_Pause", m.pause, missing);
    ok &= Resolve(h, "Mix_Resume", m.resume, missing);
    ok &= Resolve(h, "Mix_PauseMusic", m.pause_music, missing);
    ok &= Resolve(h, "Mix_ResumeMusic", m.resume_music, missing);
    ok &= Resolve(h, "Mix_GetChunk", m.get_chunk, missing);
    return ok;
}

}  // namespace

std::optional<MixerLibrary> LoadMixer(const char* file, std::string& problem) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        problem = std::string("the sound library cannot be loaded: ") + (error ? error : file);
        return std::nullopt;
    }
    MixerLibrary found{};
    std::string missing;
    if (ResolveAll(handle, found, missing)) return found;  // kept open for the rest of the run
    problem = std::string("the sound library ") + file + " lacks " + missing;
    dlclose(handle);
    return std::nullopt;
}

const MixerLibrary* OpenMixer(std::string* problem) {
    static std::mutex mutex;
    static std::optional<MixerLibrary> library;
    static std::string why;
    std::lock_guard lock(mutex);
    if (!library && why.empty()) library = LoadMixer(CAKE_MIXER_LIBRARY, why);
    if (!library && problem) *problem = why;
    return library ? &*library : nullptr;
}

}  // namespace platform::sdl
