#include "scenes/menu/rate_us_popup.h"

#include <exception>

#include "ads/ads_ids.h"
#include "engine/registry.h"
#include "platform/build_settings.h"
#include "platform/device.h"
#include "shell/grown_ups_gate.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "platform/url.h"
#include "shell/general_script.h"
#include "scenes/menu/main_scene.h"

void RateUsPopup::Describe(engine::BehaviourInfo& info) { info.Operation("RateUs", &RateUsPopup::RateUs); }

void RateUsPopup::Awake() {
    auto& settings = platform::Settings();
    if (settings.GetInt("AppRate", 0) == 1) {
        Object().SetActive(false);
        return;
    }
    ratePopupCount = settings.GetInt("ratePopupCount", 1);
    if (ratePopupCount % 3 != 0) Object().SetActive(false);
    // Wraps like the stored 32-bit number it is, rather than overflowing.
    settings.SetInt("ratePopupCount", static_cast<int32_t>(static_cast<uint32_t>(ratePopupCount) + 1u));
}

void RateUsPopup::RateUs() {
    try {
        auto& device = platform::ThisDevice();
        // Behind the grown-ups' gate the game counts as rated only once a grown-up has let the
        // page open: a child who taps the button and goes back sees the popup again later.
        const bool gated = shell::GrownUpsGateOn();
        auto rated = [] { platform::Settings().SetInt("AppRate", 1); };
        std::function<void()> onOpen = gated ? std::function<void()>(rated) : nullptr;
        if (device.Kind() == platform::PlatformKind::Android)
            menu::OpenPage(GetWorld(), platform::Build().Text("store.details_prefix") + platform::PercentEncode(device.PackageIdentifier()),
                           onOpen);
        else
            menu::OpenPage(GetWorld(), AdsIds::rates_us, onOpen);
        if (!gated) rated();
    } catch (const std::exception& e) {
        if (GeneralScript* reports = GeneralScript::_instance.Raw())
            reports->SendExceptionEmail(e.what(), "RateUsPopup : RateUs()");
    } catch (...) {
        if (GeneralScript* reports = GeneralScript::_instance.Raw())
            reports->SendExceptionEmail("unknown error", "RateUsPopup : RateUs()");
    }
}

CAKE_REGISTER_BEHAVIOUR(RateUsPopup);
