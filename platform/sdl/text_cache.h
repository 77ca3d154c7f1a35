#pragma once
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

// The file of the first installed font of a fontconfig pattern list, for example
// {"Comic Neue:bold", "DejaVu Sans:bold"}; empty when none of the families is installed.
std::string FindFont(std::initializer_list<const char*> patterns);

// Texts as white textures (tinted when drawn), by text, pixel height and alignment of
// their lines. Uses one rounded, friendly font found through fontconfig.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // align: 0 left, 1 centre, 2 right (for texts of several lines). Each line wider than
    // maxWidth pixels (0: kMaxLinePixels) is cut to fit, ending in an ellipsis, so no
    // texture is wider than its box. Underlined, each line has a line under it.
    Picture Get(const std::string& text, int pixelHeight, int align, int maxWidth = 0, bool underline = false);
    // What Get draws of a text: its lines cut to fit (empty without a font).
    std::string Fit(const std::string& text, int pixelHeight, int maxWidth);

    static constexpr int kMaxLinePixels = 4096;
    bool HasFont() const { return !fontFile_.empty(); }
    const std::string& FontFile() const { return fontFile_; }

    // Once per drawn frame: lets go of texts, and of the fonts of sizes, not used lately (a
    // growing or shrinking text opens a font at each pixel size it passes through).
    void EndFrame();
    void Reset();
    size_t OpenFonts() const { return fonts_.size(); }

private:
    TTF_Font* Font(int pixelHeight);
    struct Entry {
        Picture picture;
        long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool warned_ = false;
    long frame_ = 0;
    struct OpenFont {
        TTF_Font* font = nullptr;
        long lastUsed = 0;
    };
    std::map<int, OpenFont> fonts_;
    std::map<std::tuple<std::string, int, int, int, bool>, Entry> texts_;
};

}  // namespace platform::sdl
