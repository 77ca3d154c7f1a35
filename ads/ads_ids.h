#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ad_document.h"
#include "engine/behaviour.h"
#include "engine/field_types.h"
#include "platform/ad_networks.h"

// Banner kinds; the AdMob adapter treats anything other than Simple_Banner as smart.
enum class BannerType : int32_t { Simple_Banner = 1, Smart_Banner = 2 };

namespace engine {
class BehaviourInfo;
// Scene files name these by value or by name ("Smart_Banner", "BottomLeft").
template <>
struct FieldCodec<BannerType> : ScalarCodec<BannerType> {
    static std::string TypeName();
    static BannerType Read(const nlohmann::json& j, const FieldContext& context);
};
template <>
struct FieldCodec<platform::AdMobPosition> : ScalarCodec<platform::AdMobPosition> {
    static std::string TypeName();
    static platform::AdMobPosition Read(const nlohmann::json& j, const FieldContext& context);
};
}  // namespace engine

// The game's advertising configuration. Lives on an object of the first scene and keeps it
// for the whole run. When created it publishes the effective ids (stored ones first, the
// scene's as fallback) in class-wide fields and starts two downloads: the ad configuration
// document, whose record for this app is stored when its counter is newer, and the promotion
// permission document. Downloaded ids count from the next launch; sequences are read from the
// stored settings at each ad request, so they count at once.
//
// The editor values start as the build's settings (assets/settings.json); the scene may set
// any of them.
class AdsIds : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    AdsIds();
    void Awake() override;

    // Shared for the whole run.
    static int32_t adsCounter;
    static engine::Ref<AdsIds> instance;

    // Editor values.
    std::string admobBanner;
    std::string admobInterstial;
    std::string admobRewarded;
    platform::AdMobPosition adsPosition = platform::AdMobPosition::Bottom;
    BannerType bannerType = BannerType::Simple_Banner;

    static std::string admobBan;
    static std::string admobReward;
    static std::string admobInter;
    static platform::AdMobPosition _adsposition;
    static BannerType Banner_Type;

    std::string vireoId;
    std::string LovinID;
    static std::string _lovinid;
    std::string ironSourceId;
    static std::string _ironId;
    std::string moreGames;
    std::string ratesusIOS;
    std::string ratesusAndroid;
    std::string privacypolicy;
    int32_t pause_ads_sequence = 0;
    int32_t menu_ads_sequence = 0;
    int32_t gameEnd_ads_sequence = 0;
    int32_t selection_ads_sequence = 0;
    int32_t rewarded_ads_sequence = 0;
    static std::string more_games;
    static std::string rates_us;
    static std::string privacy_policy;
    std::string CB_permissionUrl;
    nlohmann::json itemData;
    static bool CB_Promotion;
    std::string moreGamesLink;
    std::string nativeAdsLink;
    std::string loadingScreenLink;
    std::string adsIdsConfigLink;
    std::string textToShare;
    int appIndex = -1;
    AdIdsObject item;

    engine::StepSequence CheckCB_Permission();
    engine::StepSequence DownloadJsonDescriptor();
    engine::StepSequence updateNativeAds(std::string text);
    std::optional<AdsIdsDescriptor> parseResponse(const std::string& text);
    AdIdsObject parseItem(const nlohmann::json& node);
    void OtherVerfication(const AdIdsObject& record);
    void UpdateAdIdsInSettings(const AdIdsObject& record);

    // The data-folder name the configuration's validators are kept under.
    static const char* const kValidatorsName;

private:
    // Takes a parsed document (nothing when it did not parse: logged, nothing changes).
    void Apply(const std::optional<AdsIdsDescriptor>& descriptor);
};
