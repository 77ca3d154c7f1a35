/*
 * Collects ad ids, network sequences and links, publishes them class-wide and refreshes the stored
 * ones from a download. The constructor takes defaults from the build, scene values may replace
 * them, and Awake lets stored settings win for the ids before it starts two downloads. The
 * permission answer sets CB_Promotion; the configuration passes through parseResponse, Apply and
 * OtherVerfication into the stored settings. The class-wide ids are copied only in Awake, so
 * downloaded ids count from the next Awake, while AdCaller reads its sequences from the stored
 * settings at each placement.
 */
#include "ads/ads_ids.h"

#include <exception>

#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "platform/build_settings.h"
#include "platform/device.h"
#include "platform/ad_networks.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "platform/files.h"
#include "platform/web.h"
#include "platform/web_validators.h"
#include "shell/catch_all.h"
#include "shell/general_script.h"

using engine::Log;
using nlohmann::json;
namespace keys = ads::record_keys;

// ---- scene field types ----------------------------------------------------------------------

namespace engine {
namespace {
// Shared by both field types below: an exact, case-sensitive name or its whole number matches, and
// anything outside the given table ends in an error that quotes typeName as what was expected.
template <class E>
E ReadEnum(const json& j, std::initializer_list<std::pair<const char*, E>> names, const std::string& typeName) {
    for (auto& [name, value] : names) {
        if (j.is_string() && j.get<std::string>() == name) return value;
        if (j.is_number_integer() && j.get<long long>() == static_cast<long long>(value)) return value;
    }
    ThrowFieldError(typeName, j);
}
}  // namespace

std::string FieldCodec<BannerType>::TypeName() { return "a banner type (1 Simple_Banner or 2 Smart_Banner)"; }
BannerType FieldCodec<BannerType>::Read(const json& j, const FieldContext&) {
    return ReadEnum<BannerType>(j, {{"Simple_Banner", BannerType::Simple_Banner}, {"Smart_Banner", BannerType::Smart_Banner}},
                                TypeName());
}

std::string FieldCodec<platform::AdMobPosition>::TypeName() {
    return "a banner position (0 Top, 1 Bottom, 2 TopLeft, 3 TopRight, 4 BottomLeft, 5 BottomRight, 6 Center)";
}
platform::AdMobPosition FieldCodec<platform::AdMobPosition>::Read(const json& j, const FieldContext&) {
    using P = platform::AdMobPosition;
    return ReadEnum<P>(j,
                                {{"Top", P::Top},
                                 {"Bottom", P::Bottom},
                                 {"TopLeft", P::TopLeft},
                                 {"TopRight", P::TopRight},
                                 {"BottomLeft", P::BottomLeft},
                                 {"BottomRight", P::BottomRight},
                                 {"Center", P::Center}},
                                TypeName());
}
}  // namespace engine

// ---- AdsIds -----------------------------------------------------------------------------------

int32_t AdsIds::adsCounter = 0;
engine::Ref<AdsIds> AdsIds::instance;
// Empty until Awake fills them. The AdMob adapter reads these copies, not the fields of the
// instance.
std::string AdsIds::admobBan;
std::string AdsIds::admobReward;
std::string AdsIds::admobInter;
platform::AdMobPosition AdsIds::_adsposition = platform::AdMobPosition::Bottom;
BannerType AdsIds::Banner_Type = BannerType::Simple_Banner;
std::string AdsIds::_lovinid;
std::string AdsIds::_ironId;
std::string AdsIds::more_games;
std::string AdsIds::rates_us;
std::string AdsIds::privacy_policy;
bool AdsIds::CB_Promotion = false;

// CB_permissionUrl is not described here, so it comes from the build setting alone. ratesusIOS is
// the reverse case: a scene field with no default from the build.
void AdsIds::Describe(engine::BehaviourInfo& info) {
    info.Field("admobBanner", &AdsIds::admobBanner);
    info.Field("admobInterstial", &AdsIds::admobInterstial);
    info.Field("admobRewarded", &AdsIds::admobRewarded);
    info.Field("adsPosition", &AdsIds::adsPosition);
    info.Field("bannerType", &AdsIds::bannerType);
    info.Field("vireoId", &AdsIds::vireoId);
    info.Field("LovinID", &AdsIds::LovinID);
    info.Field("ironSourceId", &AdsIds::ironSourceId);
    info.Field("moreGames", &AdsIds::moreGames);
    info.Field("ratesusIOS", &AdsIds::ratesusIOS);
    info.Field("ratesusAndroid", &AdsIds::ratesusAndroid);
    info.Field("privacypolicy", &AdsIds::privacypolicy);
    info.Field("pause_ads_sequence", &AdsIds::pause_ads_sequence);
    info.Field("menu_ads_sequence", &AdsIds::menu_ads_sequence);
    info.Field("gameEnd_ads_sequence", &AdsIds::gameEnd_ads_sequence);
    info.Field("selection_ads_sequence", &AdsIds::selection_ads_sequence);
    info.Field("rewarded_ads_sequence", &AdsIds::rewarded_ads_sequence);
    info.Field("moreGamesLink", &AdsIds::moreGamesLink);
    info.Field("nativeAdsLink", &AdsIds::nativeAdsLink);
    info.Field("loadingScreenLink", &AdsIds::loadingScreenLink);
    info.Field("adsIdsConfigLink", &AdsIds::adsIdsConfigLink);
    info.Field("textToShare", &AdsIds::textToShare);
    info.Operation("CheckCB_Permission", &AdsIds::CheckCB_Permission);
    info.Operation("DownloadJsonDescriptor", &AdsIds::DownloadJsonDescriptor);
}

AdsIds::AdsIds() {
    bannerType = BannerType::Simple_Banner;
    // Addresses and network ids are settings of the build; a scene value overrides them.
    const platform::BuildSettings* build = platform::CurrentServices().build;
    // With no build settings the fields keep their initial values and only the scene can fill
    // them.
    if (!build) return;
    auto text = [build](const char* key, std::string& into) {
        // An absent key leaves the member as it was instead of clearing it.
        if (build->Has(key)) into = build->Text(key);
    };
    text("web.promotion_permission", CB_permissionUrl);
    text("ads.admob_banner", admobBanner);
    text("ads.admob_interstitial", admobInterstial);
    text("ads.admob_rewarded", admobRewarded);
    text("ads.vireo_game_id", vireoId);
    text("ads.applovin_key", LovinID);
    text("ads.ironsource_key", ironSourceId);
    text("store.maker_page", moreGames);
    text("store.game_page", ratesusAndroid);
    text("store.privacy_policy", privacypolicy);
    text("web.more_apps", moreGamesLink);
    text("web.native_ads", nativeAdsLink);
    text("web.cross_promotion", loadingScreenLink);
    text("web.ad_config", adsIdsConfigLink);
    text("share.text", textToShare);
}

void AdsIds::Awake() {
    shell::CatchAll([&] {
        instance = this;
        // AdCaller asks no network while this is 0, so after each Awake the next placement only
        // counts.
        adsCounter = 0;
        // Shared screenshots carry this object's text, read when the sheet opens.
        GeneralScript::textToShareSource = [] {
            // Captures nothing and looks the object up at each call, so once the object is gone
            // the build's own text is shared instead.
            AdsIds* ids = instance.Raw();
            return ids ? ids->textToShare : platform::Build().Text("share.text");
        };
        MarkPersistent();
        Banner_Type = bannerType;
        platform::StoredSettings& stored = platform::Settings();
        // The stored value wins and this object's field is the fallback: with "a" in the scene and
        // "b" stored, admobBan becomes "b". Until a record has been stored, the scene or build
        // value is used.
        admobBan = stored.GetString(keys::admobBanner.stored, admobBanner);
        admobInter = stored.GetString(keys::admobInterstial.stored, admobInterstial);
        admobReward = stored.GetString(keys::admobRewarded.stored, admobRewarded);
        // Position and banner type are not part of the downloaded record, so the scene's values
        // always stand.
        _adsposition = adsPosition;
        platform::Ads().Vireo().Initialize(stored.GetString(keys::vireoId.stored, vireoId));
        _lovinid = stored.GetString(keys::LovinID.stored, LovinID);
        _ironId = stored.GetString(keys::ironSourceId.stored, ironSourceId);
        more_games = moreGames;
        StartSequence(CheckCB_Permission(), "CheckCB_Permission");
        StartSequence(DownloadJsonDescriptor(), "DownloadJsonDescriptor");
        rates_us = ratesusAndroid;
        privacy_policy = privacypolicy;
    });
}

engine::StepSequence AdsIds::CheckCB_Permission() {
    const platform::WebResult answer = co_await platform::WebRequests().Get(CB_permissionUrl);
    // A failed request turns the promotion off, even if an earlier answer had allowed it.
    if (!answer.Ok()) {
        CB_Promotion = false;
        co_return;
    }
    try {
        itemData = ads::ReadDocumentText(answer.text);
        // Assigned only once ReadPermission has returned, so an answer that can't be read is
        // reported and leaves the flag at its former value.
        CB_Promotion = ads::ReadPermission(itemData);
    } catch (const std::exception& e) {
        GeneralScript::ReportCaught(e.what());
    }
}

// The configuration's values live in the stored settings; the validators of the document they
// came from are kept in the data folder, so an unchanged document is not downloaded again.
const char* const AdsIds::kValidatorsName = "AdsIdsConfig";

engine::StepSequence AdsIds::DownloadJsonDescriptor() {
    platform::Files* files = platform::CurrentServices().files;
    // Without a data folder there is nothing held, and the document is handled as if fetched for
    // the first time.
    const platform::WebValidators held = files ? platform::ReadValidators(*files, kValidatorsName) : platform::WebValidators{};
    const platform::WebRequest request = platform::ConditionalRequest(adsIdsConfigLink, held);
    const platform::WebResult answer = co_await platform::WebRequests().Fetch(request);
    if (!answer.Ok()) {
        Log::Error("AdsIds: WWW error: " + answer.error);
        co_return;
    }
    // A not-modified answer is accepted only if validators were held, because only then do the
    // stored settings stand for an earlier document.
    if (answer.NotModified() && !held.Empty()) {
        Log::Info("AdsIds: Descriptor not modified");
        co_return;
    }
    Log::Error("AdsIds: Descriptor downloaded");
    const std::optional<AdsIdsDescriptor> descriptor = parseResponse(answer.text);
    if (files) {
        // Validators are kept only for a document that parsed. If a refused one left them behind,
        // the next request could be answered as not modified and the configuration would not be
        // read again.
        if (descriptor) platform::KeepValidators(*files, kValidatorsName, platform::ValidatorsOf(answer));
        else platform::ForgetValidators(*files, kValidatorsName);
    }
    Apply(descriptor);
}

// Applies a text already at hand, with no request and no validators. It is taken by value so that
// the sequence owns it however late its body runs.
engine::StepSequence AdsIds::updateNativeAds(std::string text) {
    Apply(parseResponse(text));
    co_return;
}

void AdsIds::Apply(const std::optional<AdsIdsDescriptor>& descriptor) {
    if (!descriptor) {
        Log::Error("NativeAds: Error parsing downloaded descriptor file");
        return;
    }
    const std::string package = platform::ThisDevice().PackageIdentifier();
    // Becomes the position of the first match, so 2 for the third record, or -1 when this
    // application isn't listed, in which case nothing is stored.
    appIndex = ads::FindRecord(*descriptor, package, [](const std::string& id) { Log::Error("Id of Application." + id); });
    if (appIndex != -1) OtherVerfication(descriptor->Items[static_cast<size_t>(appIndex)]);
}

// One record that doesn't fit refuses the whole document, as the exception leaves the read and
// becomes nullopt. Afterwards item holds the last record read, which need not be the one for this
// application.
std::optional<AdsIdsDescriptor> AdsIds::parseResponse(const std::string& text) {
    try {
        item = AdIdsObject{};
        return ads::ReadAdDocument(text, [this](const json& node) {
            item = parseItem(node);
            return item;
        });
    } catch (const std::exception& e) {
        Log::Error("NativeAds: Json parse error");
        Log::Error("NativeAds: the document was refused: " + engine::TextPrefix(e.what(), 200));
        return std::nullopt;
    }
}

AdIdsObject AdsIds::parseItem(const json& node) {
    // Logged before the conversion, so a record that makes it throw can still be seen in the log,
    // cut to a prefix.
    Log::Error(engine::JsonPrefix(node, 200));
    return node.get<AdIdsObject>();
}

// The counter must rise: with 3 stored, a record with 3 changes nothing and one with 4 replaces
// everything. With no stored counter 0 is assumed, so a first record needs at least 1.
void AdsIds::OtherVerfication(const AdIdsObject& record) {
    if (ads::ReplacesStored(platform::Settings().GetInt(keys::updateCounter.stored, 0), record))
        UpdateAdIdsInSettings(record);
}

void AdsIds::UpdateAdIdsInSettings(const AdIdsObject& record) {
    // One batch: a kill half-way must not leave the new counter over old values, since an
    // equal counter never replaces them again.
    platform::SettingsBatch batch;
    // Covers every field of the record, updateCounter included, each under its stored key and with
    // its own type.
    for (const ads::StoredValue& v : ads::StoredValues(record)) {
        if (auto* text = std::get_if<std::string>(&v.value)) batch.SetString(v.key, *text);
        else batch.SetInt(v.key, std::get<int32_t>(v.value));
    }
    // The settings are touched only here, so an exception while the batch is being filled leaves
    // the old values whole.
    platform::Settings().Write(batch);
}

CAKE_REGISTER_BEHAVIOUR(AdsIds);
