#pragma once
#include "platform/sdl/sdl_device.h"

namespace platform::web {

// The machine as a page sees it: the browser's vibration and network state; a page is not
// closed by the game, so quitting leaves the child in the game.
class WebDevice : public sdl::SdlDevice {
public:
    using SdlDevice::SdlDevice;
    void Vibrate() override;
    void Quit() override;
    bool InternetReachable() override;
};

}  // namespace platform::web
