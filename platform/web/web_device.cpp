#include "platform/web/web_device.h"

#include <emscripten.h>

#include "engine/log.h"

namespace platform::web {
namespace {
// Browsers let a page vibrate only once the user has touched it.
EM_JS(int, cake_vibrate, (int ms), {
    if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive)) return 0;
    return navigator.vibrate(ms) ? 1 : 0;
});
EM_JS(int, cake_online, (), { return navigator.onLine ? 1 : 0; });
}  // namespace

void WebDevice::Vibrate() {
    if (!cake_vibrate(400)) engine::Log::Info("device: vibrate (this browser cannot)");
}

void WebDevice::Quit() { engine::Log::Info("device: a page stays open; back to the game"); }

bool WebDevice::InternetReachable() { return cake_online() != 0; }

}  // namespace platform::web
