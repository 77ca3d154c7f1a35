// The page links SDL2_mixer into the game itself: there is no library to open at run time.
#include "platform/sdl/mixer_library.h"

namespace platform::sdl {

std::optional<MixerLibrary> LoadMixer(const char*, std::string&) {
    return MixerLibrary{&Mix_Init,       &Mix_Quit,         &Mix_OpenAudio,         &Mix_CloseAudio,
                        &Mix_AllocateChannels, &Mix_LoadWAV_RW, &Mix_FreeChunk,  &Mix_PlayChannelTimed,
                        &Mix_HaltChannel, &Mix_Volume,      &Mix_Playing,           &Mix_Pause,
                        &Mix_Resume,     &Mix_PauseMusic,   &Mix_ResumeMusic,       &Mix_GetChunk};
}

const MixerLibrary* OpenMixer(std::string*) {
    static const std::optional<MixerLibrary> library = [] {
        std::string unused;
        return LoadMixer(nullptr, unused);
    }();
    return &*library;
}

}  // namespace platform::sdl
