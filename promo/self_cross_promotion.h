#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/field_types.h"
#include "promo/cached_document.h"
#include "promo/promo_utils.h"

namespace promo {

// The loading-screen panel: one of the maker's other apps, picked at random from the
// document, its icon in PromoImage and its store page behind the panel's buttons. With
// SplashLoadCrossPromotion set (in a splash scene) it only fills the cache.
//
// Where the panel cannot show an icon (the app's icon file is missing because its download
// failed, or the file is not a picture) it shows a placeholder tile and the buttons still
// open the app's page; a document without apps hides the image and adds no action. The
// image is hidden and shown through its object's active flag, so PromoImage must be an
// object of its own, not the handler's.
template <class Derived, class Files>
class PromotionHandler : public CachedDocument<Derived, CrossPromoDescriptor, Files> {
    using Base = CachedDocument<Derived, CrossPromoDescriptor, Files>;

public:
    void Start() override {
        Derived& self = this->Self();
        self.configFileUrl = Derived::DocumentAddress();
        this->StartFromCache();
    }

    // Brings the icons up to date (every one when forced, else the missing ones), then picks
    // the app to show and adds its store page to the buttons.
    engine::StepSequence updateUI(bool forceReplace) {
        Derived& self = this->Self();
        if (!self._currentDesc) {
            Base::Error("desciptor is NULL");
            co_return;
        }
        for (int i = 0; i < self._currentDesc->AppsCount; ++i) {
            if (platform::DataFiles().Exists(Files::ImageFileName(i)) && !forceReplace) continue;
            ResultSequence download;
            co_await download.Run(this->downloadImage(i));
            if (!download.Succeeded()) Base::Error("Failded to load image");
        }
        if (self.SplashLoadCrossPromotion) co_return;
        ShowPick();
        if (!forceReplace && !Derived::_updatesChecked) this->checkForUpdates();
    }

private:
    void ShowPick() {
        Derived& self = this->Self();
        const auto& items = self._currentDesc->Items;
        engine::SceneObject& image = *self.PromoImage.Object();
        if (items.empty()) {
            Base::Error("the descriptor lists no app; the panel shows none");
            image.SetActive(false);
            return;
        }
        self.randomNumberofApps = this->RandomRange(0, static_cast<int>(items.size()));
        self.id = items[static_cast<size_t>(self.randomNumberofApps)].Id;
        if (self.id == RunningPackage()) {
            image.SetActive(false);
        } else {
            image.SetActive(true);
            self.PromoImage.Get().art = this->IconArt(self.randomNumberofApps);
        }
        self.AddStoreAction(this->getBtnAction(self.id));
    }
};

}  // namespace promo

class SelfCrossPromotionHandler
    : public promo::PromotionHandler<SelfCrossPromotionHandler, SelfCrossPromoUtils> {
public:
    static void Describe(engine::BehaviourInfo& info);
    static constexpr const char* kLog = "SelfCrossPromo: ";
    // AdsIds.instance.loadingScreenLink.
    static std::string DocumentAddress();

    bool SplashLoadCrossPromotion = false;
    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APPLIST = "AppsList";
    static constexpr const char* KEY_IOS = "-iOS";
    static constexpr const char* KEY_ANDROID = "-Android";
    bool logOn = false;
    std::string configFileUrl;
    engine::ComponentRef<engine::UiImage> PromoImage;
    engine::ComponentRef<engine::Button> PlayBtn;
    engine::ComponentRef<engine::Button> OkBtn;
    engine::ObjectHandle PromoWindow;
    std::optional<CrossPromoDescriptor> _currentDesc;
    static bool _updatesChecked;
    int32_t randomNumberofApps = 0;
    std::string id;

    engine::StepSequence updateMoreAppsPage(std::string text) { return AcceptDocument(std::move(text)); }
    // Both buttons get the action; earlier ones stay.
    void AddStoreAction(const std::function<void()>& action);
};

// The native-ad panel: the same promotion fed by its own document, with one button.
class NativeAdsHandler : public promo::PromotionHandler<NativeAdsHandler, NativeAdsUtils> {
public:
    static void Describe(engine::BehaviourInfo& info);
    static constexpr const char* kLog = "NativeAds: ";
    // AdsIds.instance.nativeAdsLink.
    static std::string DocumentAddress();

    bool SplashLoadCrossPromotion = false;
    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APPLIST = "AppsList";
    static constexpr const char* KEY_IOS = "-iOS";
    static constexpr const char* KEY_ANDROID = "-Android";
    bool logOn = false;
    std::string configFileUrl;
    engine::ComponentRef<engine::UiImage> PromoImage;
    engine::ComponentRef<engine::Button> PlayBtn;
    std::optional<CrossPromoDescriptor> _currentDesc;
    static bool _updatesChecked;
    int32_t randomNumberofApps = 0;
    std::string id;

    engine::StepSequence updateNativeAds(std::string text) { return AcceptDocument(std::move(text)); }
    void AddStoreAction(const std::function<void()>& action);
};
