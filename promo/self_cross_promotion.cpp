/*
 * Fits the shared PromotionHandler template to two panels, which differ in their document link,
 * file names and buttons. The template's Start asks DocumentAddress where the document is, and its
 * ShowPick hands the picked app's store action to AddStoreAction, which passes it to
 * ClickListeners for each of the panel's buttons.
 */
#include "promo/self_cross_promotion.h"

#include "ads/ads_ids.h"
#include "engine/registry.h"
#include "promo/click_listeners.h"

// Each class has its own flag, shared by its instances and kept for the life of the process, so
// one panel's check does not count for the other.
bool SelfCrossPromotionHandler::_updatesChecked = false;
bool NativeAdsHandler::_updatesChecked = false;

void SelfCrossPromotionHandler::Describe(engine::BehaviourInfo& info) {
    info.Field("SplashLoadCrossPromotion", &SelfCrossPromotionHandler::SplashLoadCrossPromotion);
    info.Field("logOn", &SelfCrossPromotionHandler::logOn);
    info.Field("PromoImage", &SelfCrossPromotionHandler::PromoImage);
    info.Field("PlayBtn", &SelfCrossPromotionHandler::PlayBtn);
    info.Field("OkBtn", &SelfCrossPromotionHandler::OkBtn);
    info.Field("PromoWindow", &SelfCrossPromotionHandler::PromoWindow);
    info.Operation("checkForUpdates", &SelfCrossPromotionHandler::checkForUpdates);
    info.Operation("DownloadJsonDescriptor", &SelfCrossPromotionHandler::DownloadJsonDescriptor);
}

std::string SelfCrossPromotionHandler::DocumentAddress() {
    return promo::DocumentLink(&AdsIds::loadingScreenLink, "web.cross_promotion");
}

void SelfCrossPromotionHandler::AddStoreAction(const std::function<void()>& action) {
    ClickListeners::AddListener(PlayBtn, action);
    ClickListeners::AddListener(OkBtn, action);
}

// This class has no PromoWindow, so the template's ShowCard compiles to nothing here, and a
// document without apps hides only PromoImage.
void NativeAdsHandler::Describe(engine::BehaviourInfo& info) {
    info.Field("SplashLoadCrossPromotion", &NativeAdsHandler::SplashLoadCrossPromotion);
    info.Field("logOn", &NativeAdsHandler::logOn);
    info.Field("PromoImage", &NativeAdsHandler::PromoImage);
    info.Field("PlayBtn", &NativeAdsHandler::PlayBtn);
    info.Operation("checkForUpdates", &NativeAdsHandler::checkForUpdates);
    info.Operation("DownloadJsonDescriptor", &NativeAdsHandler::DownloadJsonDescriptor);
}

std::string NativeAdsHandler::DocumentAddress() {
    return promo::DocumentLink(&AdsIds::nativeAdsLink, "web.native_ads");
}

void NativeAdsHandler::AddStoreAction(const std::function<void()>& action) { ClickListeners::AddListener(PlayBtn, action); }

CAKE_REGISTER_BEHAVIOUR(SelfCrossPromotionHandler);
CAKE_REGISTER_BEHAVIOUR(NativeAdsHandler);
