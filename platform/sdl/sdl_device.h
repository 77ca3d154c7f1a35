#pragma once
#include <string>

#include "platform/device.h"

struct SDL_Renderer;

namespace platform {
class StoredSettings;
class BuildSettings;
}  // namespace platform

namespace platform::sdl {

class SdlAudio;

// The desktop machine as the game sees it.
class SdlDevice : public Device {
public:
    static constexpr const char* kUniqueIdKey = "deviceUniqueId";

    // renderer and audio may be null (no window, no sound); build may be null in tools.
    SdlDevice(StoredSettings& settings, const BuildSettings* build, SDL_Renderer* renderer, SdlAudio* audio);

    DeviceInfo Info() override;
    void Vibrate() override;
    // Asks the frame loop to end (a quit event); nothing is cut off mid-frame.
    void Quit() override;
    // http, https and market addresses only; opened with the desktop's handler, never a shell.
    void OpenUrl(const std::string& url) override;
    std::string PackageIdentifier() override;
    PlatformKind Kind() override { return PlatformKind::Desktop; }
    bool InternetReachable() override;
    void SetAudioPaused(bool paused) override;
    bool AudioPaused() override { return audioPaused_; }
    // LANGUAGE (a list split by colons, as gettext reads it) first, then the system's.
    std::vector<std::string> PreferredLanguages() override;

    // What OpenUrl would hand to the system for this address; empty when it is refused.
    // market://details?id=<package> becomes the store page of the build settings.
    std::string ResolveUrl(const std::string& url) const;

private:
    std::string UniqueId();

    StoredSettings& settings_;
    const BuildSettings* build_;
    SDL_Renderer* renderer_;
    SdlAudio* audio_;
    bool audioPaused_ = false;
};

// A random version 4 UUID in its usual text form.
std::string RandomUuid();

}  // namespace platform::sdl
