#include "platform/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>

#include "engine/log.h"

namespace platform::sdl {
namespace {
constexpr long kKeepFrames = 300;
constexpr int kMaxPixelHeight = 512;
}  // namespace

std::string FindFont(std::initializer_list<const char*> patterns) {
    if (!FcInit()) return {};
    for (const char* pattern : patterns) {
        FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        if (!wanted) continue;
        FcChar8* wantedFamily = nullptr;
        FcPatternGetString(wanted, FC_FAMILY, 0, &wantedFamily);
        FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, wanted, &result);
        std::string file;
        if (match) {
            FcChar8* family = nullptr;
            FcChar8* path = nullptr;
            // fontconfig always offers some font; only take the family that was asked for.
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && wantedFamily &&
                strcasecmp(reinterpret_cast<const char*>(family), reinterpret_cast<const char*>(wantedFamily)) == 0)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(wanted);
        if (!file.empty()) return file;
    }
    return {};
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("text: the font library failed: ") + TTF_GetError());
        return;
    }
    fontFile_ = FindFont({"Comic Neue:bold", "DejaVu Sans:bold"});
    if (fontFile_.empty()) engine::Log::Error("text: neither Comic Neue nor DejaVu Sans is installed; texts are not drawn");
}

TextCache::~TextCache() {
    Reset();
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelHeight) {
    auto found = fonts_.find(pixelHeight);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelHeight);
    if (!font && !warned_) {
        warned_ = true;
        engine::Log::Error("text: cannot open " + fontFile_ + ": " + TTF_GetError());
    }
    fonts_[pixelHeight] = font;
    return font;
}

TextCache::Picture TextCache::Get(const std::string& text, int pixelHeight, int align) {
    if (fontFile_.empty() || text.empty()) return {};
    pixelHeight = std::clamp(pixelHeight, 4, kMaxPixelHeight);
    auto key = std::make_tuple(text, pixelHeight, align);
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.picture;
    }
    Entry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* font = Font(pixelHeight)) {
        TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
        // Wrap length 0: lines break only where the text has line breaks.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0)) {
            entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry.picture.width = s->w;
            entry.picture.height = s->h;
            SDL_FreeSurface(s);
            if (entry.picture.texture) SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    texts_[key] = entry;
    return entry.picture;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Reset() {
    for (auto& [key, entry] : texts_)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    texts_.clear();
}

}  // namespace platform::sdl
