#pragma once
#include <optional>
#include <string>

#include "promo/picture.h"

// File and picture operations of the three promotion handlers. Each handler keeps its
// document and icons under its own names in the app's data folder; apart from the names the
// operations are the same, so they are written once here.

namespace promo {

// The whole path of a name in the data folder.
std::string DataPath(const std::string& name);
bool DataFileExists(const std::string& name);
// If the file exists: a texture made from its bytes (2 x 2, resized by the decoder).
std::optional<Texture2D> LoadPicture(const std::string& path);
// A copy of the texture as a sprite over all of it, pivot in the centre, 40 pixels per unit.
// A texture that did not decode gives the placeholder; no texture gives nothing.
std::optional<Sprite> SpriteFromTexture(const std::optional<Texture2D>& texture);

template <class Names>
class PromoUtils {
public:
    // Names relative to the data folder, for the file operations.
    static std::string SettingsFileName() { return Names::kSettingsFile; }
    static std::string ImageFileName(int position) { return Names::kImagePrefix + std::to_string(position) + ".png"; }

    static std::string GetSettingsFilePath() { return DataPath(SettingsFileName()); }
    static bool ConfigFileExists() { return DataFileExists(SettingsFileName()); }
    static std::string GetImagePath(int position) { return DataPath(ImageFileName(position)); }
    static std::optional<Texture2D> LoadPNG(const std::string& path) { return LoadPicture(path); }
    static std::optional<Sprite> SpriteFromTex2d(const std::optional<Texture2D>& texture) {
        return SpriteFromTexture(texture);
    }
    static std::optional<Sprite> GetSprite(int position) { return SpriteFromTex2d(LoadPNG(GetImagePath(position))); }
};

struct SelfCrossPromoNames {
    static constexpr const char* kSettingsFile = "Orvex_SelfCrossPromo.json";
    static constexpr const char* kImagePrefix = "SelfCrossPromo_";
};
struct NativeAdsNames {
    static constexpr const char* kSettingsFile = "Orvex_NativeAds.json";
    static constexpr const char* kImagePrefix = "NativeAds_";
};
struct MoreAppsNames {
    static constexpr const char* kSettingsFile = "Orvex_MoreApps.json";
    static constexpr const char* kImagePrefix = "MoreAppIcon_";
};

}  // namespace promo

class SelfCrossPromoUtils : public promo::PromoUtils<promo::SelfCrossPromoNames> {
public:
    static constexpr const char* MORE_APPS_FILENAME = promo::SelfCrossPromoNames::kSettingsFile;
};

class NativeAdsUtils : public promo::PromoUtils<promo::NativeAdsNames> {
public:
    static constexpr const char* MORE_APPS_FILENAME = promo::NativeAdsNames::kSettingsFile;
};

// The more-apps page's files.
class Utils : public promo::PromoUtils<promo::MoreAppsNames> {};
