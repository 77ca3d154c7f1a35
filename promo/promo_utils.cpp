/*
 * Gives the promotion handlers their data-folder paths, their icons as sprites, and the document
 * link and package name they need. An icon goes from LoadPicture to SpriteFromTexture: a file that
 * cannot be read stays nullopt all the way, while one that is read but is not a usable picture
 * ends as the placeholder.
 */
#include "promo/promo_utils.h"

#include "platform/files.h"
#include "platform/services.h"

namespace promo {

std::string DataPath(const std::string& name) {
    const std::string folder = platform::DataFiles().DataFolder();
    // "/data" and "/data/" both give "/data/a.json"; an empty folder leaves the name as it is.
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool DataFileExists(const std::string& name) { return platform::DataFiles().Exists(name); }

std::optional<Texture2D> LoadPicture(const std::string& path) {
    platform::Files& files = platform::DataFiles();
    if (!files.Exists(path)) return std::nullopt;
    auto bytes = files.ReadBytes(path);
    if (!bytes) return std::nullopt;
    Texture2D texture(2, 2);
    texture.path = path;
    // The result can be ignored because the texture itself carries decoded and problem on to
    // SpriteFromTexture.
    texture.LoadImage(*bytes);
    return texture;
}

std::optional<Sprite> SpriteFromTexture(const std::optional<Texture2D>& texture) {
    if (!texture) return std::nullopt;
    Texture2D copy(texture->width, texture->height);
    copy = *texture;
    copy.mipmaps = false;
    Sprite sprite;
    sprite.rect = {static_cast<float>(copy.width), static_cast<float>(copy.height)};
    sprite.pivot = {0.5f, 0.5f};
    sprite.pixelsPerUnit = 40;
    if (copy.decoded) {
        sprite.art = FileArtId(copy.path);
    } else {
        sprite.art = kPlaceholderArt;
        sprite.placeholder = true;
        sprite.problem = copy.problem;
    }
    return sprite;
}

}  // namespace promo

#include "ads/ads_ids.h"
#include "platform/build_settings.h"
#include "platform/device.h"
#include "promo/cached_document.h"

namespace promo {

std::string DocumentLink(std::string AdsIds::*field, const char* buildKey) {
    // A live AdsIds decides even when its field is empty; the build setting is read only when
    // there is no instance.
    if (AdsIds* ids = AdsIds::instance.Raw()) return ids->*field;
    // A scene opened on its own (tests, the snapshot tool) has no ad configuration.
    const platform::BuildSettings* build = platform::CurrentServices().build;
    return build && build->Has(buildKey) ? build->Text(buildKey) : std::string();
}

std::string RunningPackage() { return platform::ThisDevice().PackageIdentifier(); }

}  // namespace promo
