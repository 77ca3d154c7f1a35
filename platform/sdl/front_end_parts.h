#pragma once
#include <memory>

struct SDL_Renderer;

namespace platform {
class BuildSettings;
class LocalFiles;
class Mailer;
class Share;
class StoredSettings;
class Web;
}  // namespace platform

namespace platform::sdl {

class SdlAudio;
class SdlDevice;

// The services that differ between the desktop and the browser. The build links one of
// desktop_parts.cpp (libcurl, the desktop's handlers) and platform/web/web_parts.cpp (the
// browser's fetch, storage and share sheet).
std::unique_ptr<Web> MakeWeb();
std::unique_ptr<Mailer> MakeMailer(const BuildSettings& build, LocalFiles& files);
std::unique_ptr<SdlDevice> MakeDevice(StoredSettings& settings, const BuildSettings* build, SDL_Renderer* renderer,
                                      SdlAudio* audio);
std::unique_ptr<Share> MakeShare();

}  // namespace platform::sdl
