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
// Icons download side by side; the panel picks among the apps whose icons are ready as soon
// as every download has ended, or after a short wait once one is ready, so one slow icon never
// blanks the panel. Where no icon is ready at all it shows a placeholder tile and the buttons
// still open the app's page. Until an app is known (no cache, nothing downloaded yet) and
// for a document without apps, the card shows nothing and does nothing: its picture, its
// button and its children are put away. The icon is hidden and shown through its object's
// active flag, so PromoImage must be an object of its own, not the handler's.
template <class Derived, class Files>
class PromotionHandler : public CachedDocument<Derived, CrossPromoDescriptor, Files> {
    using Base = CachedDocument<Derived, CrossPromoDescriptor, Files>;

public:
    // How long the panel waits for slower icons once one is ready (game time).
    static constexpr float kPickWait = 1.0f;

    void Start() override {
        Derived& self = this->Self();
        self.configFileUrl = Derived::DocumentAddress();
        if (!self.SplashLoadCrossPromotion) ShowCard(false);  // until an app is picked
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
        const std::shared_ptr<typename Base::IconFetches> fetches = this->StartIconFetches(forceReplace);
        if (self.SplashLoadCrossPromotion) co_return;
        std::vector<int> ready = Ready(*fetches);
        for (float waited = 0; fetches->running > 0 && (ready.empty() || waited < kPickWait);) {
            co_await engine::Wait(0.05f);
            if (!ready.empty()) waited += 0.05f;
            ready = Ready(*fetches);
        }
        ShowPick(ready);
        if (!forceReplace && !Derived::_updatesChecked) this->checkForUpdates();
    }

private:
    // Positions whose icon is downloaded and a picture; each file is checked once.
    std::vector<int> Ready(typename Base::IconFetches& fetches) {
        std::vector<int> ready;
        for (size_t i = 0; i < fetches.busy.size(); ++i) {
            if (fetches.busy[i]) continue;
            if (fetches.ready[i] < 0) fetches.ready[i] = Base::IconReady(static_cast<int>(i)) ? 1 : 0;
            if (fetches.ready[i] == 1) ready.push_back(static_cast<int>(i));
        }
        return ready;
    }

    // The card (the handler's own object, when it names one) with its picture, button and
    // children, or nothing of it.
    void ShowCard(bool shown) {
        if constexpr (requires { this->Self().PromoWindow; }) {
            engine::ObjectHandle card = this->Self().PromoWindow;
            if (!card.Alive()) return;
            if (engine::UiImage* picture = card->GetUiImage()) {
                if (!shown && picture->color.a > 0) cardAlpha_ = picture->color.a;
                picture->color.a = shown ? cardAlpha_ : 0.0f;
            }
            if (engine::Button* button = card->GetButton()) button->enabled = shown;
            for (const auto& child : card->Children()) child->SetActive(shown);
        }
    }

    float cardAlpha_ = 1.0f;  // the card picture's own, while it is put away

    // `ready`: the positions to pick from; all of them when none is ready.
    void ShowPick(std::vector<int> ready) {
        Derived& self = this->Self();
        const auto& items = self._currentDesc->Items;
        engine::SceneObject& image = *self.PromoImage.Object();
        if (items.empty()) {
            Base::Error("the descriptor lists no app; the panel shows none");
            ShowCard(false);
            image.SetActive(false);
            return;
        }
        ShowCard(true);
        if (ready.empty())
            for (int i = 0; i < static_cast<int>(items.size()); ++i) ready.push_back(i);
        self.randomNumberofApps = ready[static_cast<size_t>(this->RandomRange(0, static_cast<int>(ready.size())))];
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
