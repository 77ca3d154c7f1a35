// The browser's web, mail, device and share.
#include "platform/sdl/front_end_parts.h"
#include "platform/web/fetch_web.h"
#include "platform/web/stored_mailer.h"
#include "platform/web/web_device.h"
#include "platform/web/web_share.h"

namespace platform::sdl {

// Runs with the default limits and the main queue; its constructor makes it the service that
// receives the browser's answers.
std::unique_ptr<Web> MakeWeb() { return std::make_unique<web::FetchWeb>(); }

// Both arguments go unused: the reports are kept in the browser's storage, not in local files.
std::unique_ptr<Mailer> MakeMailer(const BuildSettings&, LocalFiles&) { return std::make_unique<web::StoredMailer>(); }

std::unique_ptr<SdlDevice> MakeDevice(StoredSettings& settings, const BuildSettings* build, SDL_Renderer* renderer,
                                      SdlAudio* audio) {
    return std::make_unique<web::WebDevice>(settings, build, renderer, audio);
}

std::unique_ptr<Share> MakeShare() { return std::make_unique<web::WebShare>(); }

}  // namespace platform::sdl
