/*
 * Looks up SDL2_mixer's functions by name at run time and hands them out as a table of pointers.
 * LoadMixer does the work afresh on each call; OpenMixer runs it under a lock and shares one
 * stored table.
 */
#include "platform/sdl/mixer_library.h"

#include <mutex>

#include "platform/run_time_library.h"

namespace platform::sdl {
namespace {

void ResolveAll(RunTimeLibrary& l, MixerLibrary& m) {
    l.Resolve("Mix_Init", m.init);
    l.Resolve("Mix_Quit", m.quit);
    l.Resolve("Mix_OpenAudio", m.open_audio);
    l.Resolve("Mix_CloseAudio", m.close_audio);
    l.Resolve("Mix_AllocateChannels", m.allocate_channels);
    l.Resolve("Mix_LoadWAV_RW", m.load_wav_rw);
    l.Resolve("Mix_FreeChunk", m.free_chunk);
    l.Resolve("Mix_PlayChannelTimed", m.play_channel_timed);
    l.Resolve("Mix_HaltChannel", m.halt_channel);
    l.Resolve("Mix_Volume", m.volume);
    l.Resolve("Mix_Playing", m.playing);
    l.Resolve("Mix_Pause", m.pause);
    l.Resolve("Mix_Resume", m.resume);
    l.Resolve("Mix_PauseMusic", m.pause_music);
    l.Resolve("Mix_ResumeMusic", m.resume_music);
    l.Resolve("Mix_GetChunk", m.get_chunk);
}

}  // namespace

std::optional<MixerLibrary> LoadMixer(const char* file, std::string& problem) {
    RunTimeLibrary library(file, "the sound library", problem);
    if (!library.Open()) return std::nullopt;
    MixerLibrary found{};
    ResolveAll(library, found);
    // A failed check gives up the whole table, so no caller gets a partly filled one.
    if (!library.AllFound(problem)) return std::nullopt;
    library.Keep();  // for the rest of the run
    return found;
}

const MixerLibrary* OpenMixer(std::string* problem) {
    static std::mutex mutex;
    static std::optional<MixerLibrary> library;
    static std::string why;
    std::lock_guard lock(mutex);
    // A reason left in `why` by a failed load stops later calls from trying again.
    if (!library && why.empty()) library = LoadMixer(CAKE_MIXER_LIBRARY, why);
    if (!library && problem) *problem = why;
    // Once filled, the static optional is not assigned again, so the pointer outlasts the lock.
    return library ? &*library : nullptr;
}

}  // namespace platform::sdl
