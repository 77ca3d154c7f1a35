/*
 * Turns strings into white textures through SDL_ttf and keeps both the textures and the opened
 * fonts in maps stamped with a frame counter. Get looks a text up first; on a miss it takes the
 * font of that size from Font, has Fit cut the lines, renders them and stores the result. EndFrame
 * moves the counter on and drops what has gone unused. The cache owns every texture it hands out,
 * so a Picture must not be used after an EndFrame or Reset that lets go of it.
 */
#include "platform/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/log.h"

namespace platform::sdl {
namespace {
// Counted in calls of EndFrame: an entry last used at frame 10 is still there at 310 and goes at
// 311.
constexpr long kKeepFrames = 300;
constexpr int kMaxPixelHeight = 512;
// No box shows more letters than this; a longer text is cut before it is measured.
constexpr size_t kMaxTextBytes = 2048;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// The longest start of `text` no longer than `bytes`, not splitting a UTF-8 letter.
size_t LetterBoundary(const std::string& text, size_t bytes) {
    // This early return also keeps text[bytes] below inside the string. Otherwise it steps back
    // over continuation bytes: for an "a" and a two-byte letter, a limit of 2 falls inside the
    // letter and gives 1.
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return bytes;
}

int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    // An empty line, or one that cannot be measured, counts as 0 wide, so FitLine returns it as it
    // is.
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The line as it fits: whole, or the longest start that fits with the ellipsis after it.
std::string FitLine(TTF_Font* font, const std::string& line, int maxWidth) {
    if (LineWidth(font, line) <= maxWidth) return line;
    size_t low = 0, high = line.size();  // low fits, high does not
    while (high - low > 1) {
        const size_t mid = LetterBoundary(line, (low + high) / 2);
        // Stepping back to a letter's start can land on low again, and the search would then
        // repeat the same step without end.
        if (mid <= low) break;
        if (LineWidth(font, line.substr(0, mid) + kEllipsis) <= maxWidth) low = mid;
        else high = mid;
    }
    // When not even one letter fits beside the ellipsis, the line becomes empty rather than a lone
    // ellipsis.
    return low == 0 ? std::string() : line.substr(0, low) + kEllipsis;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // On failure fontFile_ stays empty, which is what makes Get and Fit return nothing from then
    // on.
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("text: the font library failed: ") + TTF_GetError());
        return;
    }
    fontFile_ = FindFont({"Comic Neue:bold", "DejaVu Sans:bold"});
    if (fontFile_.empty()) engine::Log::Error("text: neither Comic Neue nor DejaVu Sans is installed; texts are not drawn");
}

TextCache::~TextCache() {
    // Destroying textures needs the renderer, so the cache must go before it does. The fonts are
    // closed before TTF_Quit takes down the library they depend on.
    Reset();
    for (auto& [size, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelHeight) {
    auto found = fonts_.find(pixelHeight);
    if (found != fonts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.font;
    }
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelHeight);
    if (!font && !warned_) {
        warned_ = true;
        engine::Log::Error("text: cannot open " + fontFile_ + ": " + TTF_GetError());
    }
    // A font that failed to open is stored too, as null, so a text asked for in every frame does
    // not try the file again each time.
    fonts_[pixelHeight] = {font, frame_};
    return font;
}

std::string TextCache::Fit(const std::string& text, int pixelHeight, int maxWidth) {
    if (fontFile_.empty()) return {};
    TTF_Font* font = Font(std::clamp(pixelHeight, 4, kMaxPixelHeight));
    if (!font) return {};
    maxWidth = maxWidth > 0 ? std::min(maxWidth, kMaxLinePixels) : kMaxLinePixels;
    const std::string capped = text.substr(0, LetterBoundary(text, kMaxTextBytes));
    std::string fitted;
    size_t start = 0;
    // Line breaks are copied as they are and empty lines pass through, so "A\n\nB" keeps its three
    // lines.
    while (true) {
        const size_t end = capped.find('\n', start);
        fitted += FitLine(font, capped.substr(start, end == std::string::npos ? std::string::npos : end - start), maxWidth);
        if (end == std::string::npos) break;
        fitted += '\n';
        start = end + 1;
    }
    return fitted;
}

TextCache::Picture TextCache::Get(const std::string& text, int pixelHeight, int align, int maxWidth, bool underline) {
    if (fontFile_.empty() || text.empty()) return {};
    pixelHeight = std::clamp(pixelHeight, 4, kMaxPixelHeight);
    // The key holds the clamped height and the capped text, so heights 2 and 4 share one picture,
    // as do texts that differ only past the cap.
    auto key = std::make_tuple(text.substr(0, LetterBoundary(text, kMaxTextBytes)), pixelHeight, align, maxWidth, underline);
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.picture;
    }
    Entry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* font = Font(pixelHeight)) {
        // Alignment is a setting of the shared font as well, so it is set anew before every
        // rendering.
        TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
        // Wrap length 0: lines break only where the text has line breaks.
        const std::string fitted = Fit(text, pixelHeight, maxWidth);
        // The font of a size is shared by every text of that size: the style is only for this one.
        TTF_SetFontStyle(font, underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
        SDL_Surface* s = fitted.empty() ? nullptr
                                        : TTF_RenderUTF8_Blended_Wrapped(font, fitted.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        if (s) {
            entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry.picture.width = s->w;
            entry.picture.height = s->h;
            SDL_FreeSurface(s);
            if (entry.picture.texture) SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Stored even when nothing could be rendered: the null texture then answers later calls
    // without another try, for as long as the text stays in use.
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
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.font) TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

// The fonts stay open, as they do not depend on the renderer; the next Get only has to render
// again.
void TextCache::Reset() {
    for (auto& [key, entry] : texts_)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    texts_.clear();
}

}  // namespace platform::sdl
