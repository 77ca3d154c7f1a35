#pragma once
#include <SDL2/SDL_mixer.h>

#include <optional>
#include <string>

namespace platform::sdl {

// SDL2_mixer's functions, the library opened by the sound device's own thread rather than
// when the game starts: it brings a dozen libraries of its own (a MIDI synthesiser, its
// sound servers, decoders), and loading them before the first frame costs a start
// milliseconds.
struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) open_audio;
    decltype(&Mix_CloseAudio) close_audio;
    decltype(&Mix_AllocateChannels) allocate_channels;
    decltype(&Mix_LoadWAV_RW) load_wav_rw;
    decltype(&Mix_FreeChunk) free_chunk;
    decltype(&Mix_PlayChannelTimed) play_channel_timed;
    decltype(&Mix_HaltChannel) halt_channel;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
    decltype(&Mix_PauseMusic) pause_music;
    decltype(&Mix_ResumeMusic) resume_music;
    decltype(&Mix_GetChunk) get_chunk;
};

// The library opened for the whole program (any thread may ask). nullptr when it cannot be
// had, with the reason in `problem`.
const MixerLibrary* OpenMixer(std::string* problem = nullptr);

// The library file of that name opened afresh; nullopt with the reason in `problem` when it
// cannot be had.
std::optional<MixerLibrary> LoadMixer(const char* file, std::string& problem);

}  // namespace platform::sdl
