#include "platform/sdl/art_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/log.h"
#include "engine/picture_header.h"
#include "engine/quoted_text.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/sdl/svg_rasteriser.h"

namespace platform::sdl {
namespace fs = std::filesystem;

namespace {
// Frames a texture may go unused before it is let go (about five seconds).
constexpr long kKeepFrames = 300;
// A data-folder picture file bigger than this is not read at all.
constexpr std::uintmax_t kMaxPictureFileBytes = 16u * 1024 * 1024;
// The most pixels a side of a flat picture is rasterised with, however large it is drawn.
constexpr int kFlatPixels = 8;

bool SpaceAt(const std::string& text, size_t i) {
    return i < text.size() && std::isspace(static_cast<unsigned char>(text[i]));
}

// The value of name="..." (or '...') in a tag's text, the name preceded by white space.
std::optional<std::string> Attribute(const std::string& tag, const char* name) {
    const size_t length = std::strlen(name);
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // Without this test "width" would be found inside "stroke-width".
        if (at == 0 || !SpaceAt(tag, at - 1)) continue;
        size_t i = at + length;
        while (SpaceAt(tag, i)) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (SpaceAt(tag, i)) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i];
        const size_t close = tag.find_first_of("\"'", i + 1);
        if (close == std::string::npos || tag[close] != quote) continue;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

// A length such as "160", "160px" or "1.6e2"; other units are not used by our art.
std::optional<float> Length(const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}
// A picture that is one flat rectangle over its whole view box (a dimming veil): every
// pixel of it is the same, so a few pixels stretched look exactly like a full-size raster.
bool FlatFill(const std::string& svgText, engine::Vec2 natural) {
    std::vector<std::string> tags;
    for (size_t at = svgText.find('<'); at != std::string::npos; at = svgText.find('<', at + 1)) {
        const char next = at + 1 < svgText.size() ? svgText[at + 1] : '\0';
        if (next == '/' || next == '?' || next == '!') continue;
        const size_t close = svgText.find('>', at);
        if (close == std::string::npos || tags.size() == 2) return false;
        tags.push_back(svgText.substr(at, close - at));
    }
    if (tags.size() != 2 || tags[0].rfind("<svg", 0) != 0 || tags[1].rfind("<rect", 0) != 0) return false;
    const std::string& rect = tags[1];
    for (const char* unsure : {"url(", "stroke", "transform", "rx", "ry", "filter", "clip", "mask", "style"})
        if (rect.find(unsure) != std::string::npos) return false;
    auto number = [&rect](const char* name, float otherwise) {
        const auto value = Attribute(rect, name);
        return value ? std::strtof(value->c_str(), nullptr) : otherwise;
    };
    const auto box = Attribute(tags[0], "viewBox");
    if (!box) return false;
    std::string numbers = *box;
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    float left = -1, top = -1;
    if (!(in >> left >> top) || left != 0 || top != 0) return false;
    return number("x", 0) == 0 && number("y", 0) == 0 && number("width", -1) == natural.x * 100.0f &&
           number("height", -1) == natural.y * 100.0f;
}

// At most `limit` bytes of a file (one past a size limit is enough to tell a file that is too
// big), read in pieces: the text held is as long as the file, not as the limit, for every
// picture loaded.
std::string ReadUpTo(std::istream& in, size_t limit) {
    std::string text;
    char piece[16 * 1024];
    while (text.size() < limit && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, std::min(static_cast<size_t>(in.gcount()), limit - text.size()));
    text.shrink_to_fit();
    return text;
}

// Drawn in place of a picture that cannot be read whole: a soft tile of the picture's size
// with a cross, plainly a gap and not a half-drawn picture.
std::shared_ptr<const std::string> PlaceholderSvg(engine::Vec2 size) {
    const float w = size.x * 100.0f, h = size.y * 100.0f, line = std::max(1.0f, 0.03f * std::min(w, h));
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w << ' ' << h << "\">"
        << "<rect x=\"" << line / 2 << "\" y=\"" << line / 2 << "\" width=\"" << w - line << "\" height=\"" << h - line
        << "\" rx=\"" << 2 * line << "\" fill=\"#F9C6D3\" stroke=\"#6B4430\" stroke-width=\"" << line << "\"/>"
        << "<path d=\"M" << 3 * line << ' ' << 3 * line << 'L' << w - 3 * line << ' ' << h - 3 * line << 'M' << w - 3 * line
        << ' ' << 3 * line << 'L' << 3 * line << ' ' << h - 3 * line << "\" stroke=\"#6B4430\" stroke-width=\"" << line
        << "\" stroke-linecap=\"round\"/></svg>";
    return std::make_shared<const std::string>(svg.str());
}
}  // namespace

std::optional<engine::Vec2> SvgNaturalSize(const std::string& svgText) {
    const size_t start = svgText.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    const size_t end = svgText.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    const std::string tag = svgText.substr(start, end - start);
    // The view box wins over width and height: "0 0 160 90" gives 1.6 x 0.9. One that is malformed
    // or has no area ends the search, without falling back to the other two.
    if (auto box = Attribute(tag, "viewBox")) {
        std::string numbers = *box;
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        std::istringstream in(numbers);
        float x, y, w, h;
        if (in >> x >> y >> w >> h && w > 0 && h > 0) return engine::Vec2{w / 100.0f, h / 100.0f};
        return std::nullopt;
    }
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (!w || !h) return std::nullopt;
    auto wl = Length(*w), hl = Length(*h);
    if (!wl || !hl) return std::nullopt;
    return engine::Vec2{*wl / 100.0f, *hl / 100.0f};
}

ArtCache::ArtCache(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer), root_(std::move(assetsRoot)), rasteriser_(std::make_unique<SvgRasteriser>()) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
    // Zero stands for a renderer that states no limit. This must precede flatPixels_, which may
    // copy the value, and the clamps in Texture and Prepare need an upper bound of at least 1.
    if (maxTexture_ <= 0) maxTexture_ = 8192;
    // The software renderer's stretching is not exact at a picture's edges.
    flatPixels_ = (info.flags & SDL_RENDERER_SOFTWARE) ? maxTexture_ : kFlatPixels;
}

ArtCache::~ArtCache() {
    // The textures belong to the renderer, so this object must be destroyed before it. A surface
    // still in decoded was loaded but never turned into a texture, and its source still owns it.
    Reset();
    for (auto& [art, source] : sources_)
        if (source.decoded) SDL_FreeSurface(source.decoded);
}

void ArtCache::Complain(const std::string& art, const std::string& why) {
    if (complained_.insert(art).second) engine::Log::Warning("art " + engine::Quoted(art, 160) + ": " + why);
}

// The most pixels a side of an SVG picture is rasterised with: what the window can show of it.
int ArtCache::WindowPixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = maxTexture_;
    return std::clamp(std::max(w, h), 1, maxTexture_);
}

// The size an SVG picture is rasterised at: as it is drawn, its shape kept, no side over what
// the window shows (a document asking for more is told once); a flat one at a few pixels.
void ArtCache::FitSvg(const std::string& art, const Source& s, int& width, int& height) {
    const int most = s.flat ? std::min(flatPixels_, WindowPixels()) : WindowPixels();
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width <= most && height <= most) return;
    if (s.flat) {
        width = std::min(width, most);
        height = std::min(height, most);
        return;
    }
    Complain(art, "asks to be drawn at " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels, more than the window shows; rasterised at most " + std::to_string(most) +
                      " pixels a side");
    const double scale = static_cast<double>(most) / std::max(width, height);
    width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, most);
    height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, most);
}

const ArtCache::Source& ArtCache::Load(const std::string& art) {
    auto found = sources_.find(art);
    if (found != sources_.end()) return found->second;
    Source& s = sources_[art];
    // "file:<absolute path>[#tag]": a picture the game keeps in its data folder (downloaded
    // icons). The tag only tells apart reads of a file that was written again.
    if (art.rfind("file:", 0) == 0) {
        const fs::path path = fs::path(art.substr(5, art.rfind('#') - 5)).lexically_normal();
        const platform::Files* files = platform::CurrentServices().files;
        const fs::path inside = files ? path.lexically_relative(files->DataFolder()) : fs::path();
        if (!path.is_absolute() || inside.empty() || *inside.begin() == "..") {
            Complain(art, "not a file in the data folder");
        } else {
            LoadDataPicture(art, path, s);
        }
        return s;
    }
    // Asset ids are plain names; anything else could leave the art folder.
    if (art.empty() || art.find('/') != std::string::npos || art.find('\\') != std::string::npos ||
        art.find("..") != std::string::npos) {
        Complain(art, "not a plain asset id");
        return s;
    }
    const fs::path folder = fs::path(root_) / "art";
    const fs::path svg = folder / (art + ".svg");
    const fs::path png = folder / (art + ".png");
    if (std::ifstream in{svg, std::ios::binary}) {
        s.svgText = std::make_shared<const std::string>(ReadUpTo(in, kMaxSvgBytes + 1));
        s.svg = true;
        if (auto size = SvgNaturalSize(*s.svgText)) {
            s.size = *size;
            s.ok = true;
            if (const std::string problem = SvgProblem(*s.svgText); !problem.empty()) {
                Complain(art, svg.string() + " cannot be read whole (" + problem + "); a placeholder is drawn instead");
                s.svgText = PlaceholderSvg(s.size);
            }
            s.flat = FlatFill(*s.svgText, s.size);
        } else {
            Complain(art, svg.string() + " has no view box or size");
        }
    } else if (fs::exists(png)) {
        if (SDL_Surface* surface = IMG_Load(png.string().c_str())) {
            s.size = {surface->w / 100.0f, surface->h / 100.0f};
            s.ok = true;
            SDL_FreeSurface(surface);
        } else {
            Complain(art, std::string("cannot be read: ") + IMG_GetError());
        }
    } else {
        Complain(art, "no such picture in " + folder.string());
    }
    return s;
}

void ArtCache::LoadDataPicture(const std::string& art, const fs::path& path, Source& s) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(path, error);
    const fs::file_time_type written = error ? fs::file_time_type() : fs::last_write_time(path, error);
    if (error) {
        Complain(art, "cannot be read: " + error.message());
        return;
    }
    // Keyed by path, not by name, so the same bad file under a new tag is not decoded again until
    // its size or time changes.
    FileState& state = files_[path.string()];
    if (state.failed && state.bytes == bytes && state.written == written) {
        Complain(art, "cannot be read: " + state.why);
        return;
    }
    // Counts as failed until the end is reached, so the early return below leaves the failure
    // recorded with its reason.
    state = FileState{bytes, written, true, {}};
    std::string file;
    if (bytes > kMaxPictureFileBytes) {
        state.why = "a file of " + std::to_string(bytes) + " bytes";
    } else if (std::ifstream in{path, std::ios::binary}) {
        file.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        state.why = "the file cannot be opened";
    }
    if (state.why.empty()) {
        const std::vector<uint8_t> data(file.begin(), file.end());
        if (!engine::ReadPictureHeader(data, &state.why)) {
            // refused from its header: never decoded
        } else if (SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()))) {
            ++decodes_;
            s.decoded = IMG_Load_RW(rw, 1);
            if (!s.decoded) state.why = IMG_GetError();
        }
    }
    if (!s.decoded) {
        if (state.why.empty()) state.why = "it does not decode";
        Complain(art, "cannot be read: " + state.why);
        return;
    }
    state.failed = false;
    s.size = {s.decoded->w / 100.0f, s.decoded->h / 100.0f};
    s.file = path.string();
    s.dataFile = true;
    s.ok = true;
}

std::optional<engine::Vec2> ArtCache::NaturalSize(const std::string& art) {
    const Source& s = Load(art);
    if (!s.ok) return std::nullopt;
    return s.size;
}

SDL_Texture* ArtCache::Texture(const std::string& art, int width, int height) {
    return Texture(art, width, height, nullptr);
}

SDL_Texture* ArtCache::Again(const void* entry) {
    auto* e = const_cast<Entry*>(static_cast<const Entry*>(entry));
    e->lastUsed = frame_;
    e->scene = scene_;
    return e->texture;
}

SDL_Texture* ArtCache::Texture(const std::string& art, int width, int height, const void** entryOut) {
    if (entryOut) *entryOut = nullptr;
    Source& s = const_cast<Source&>(Load(art));
    if (!s.ok) return nullptr;
    if (s.svg) {
        FitSvg(art, s, width, height);
    } else {
        width = height = 0;  // one texture at the file's own size
    }
    auto key = std::make_tuple(art, width, height);
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        found->second.lastUsed = frame_;
        found->second.scene = scene_;
        if (entryOut) *entryOut = &found->second;
        return found->second.texture;
    }
    bool standIn = false;
    SDL_Surface* surface = Decode(art, s, key, standIn);
    Entry entry = MakeEntry(surface);
    entry.standIn = standIn;
    if (!entry.texture) {
        Complain(art, std::string("cannot be drawn: ") + SDL_GetError());
        if (!s.svg) textures_[key] = entry;  // not decoded again every frame
        return nullptr;
    }
    Entry& kept = textures_[key] = entry;
    if (entryOut) *entryOut = &kept;
    return entry.texture;
}

// A new texture's pixels: decoded, rasterised (here, or taken from the rasteriser's threads),
// or a quick stand-in while the whole picture is rasterised.
SDL_Surface* ArtCache::Decode(const std::string& art, Source& s, const TextureKey& key, bool& standIn) {
    const int width = std::get<1>(key), height = std::get<2>(key);
    SDL_Surface* surface = nullptr;
    if (s.decoded) {
        surface = s.decoded;  // decoded once when it was loaded
        s.decoded = nullptr;
    } else if (s.dataFile) {
        Source again;  // the texture was let go; the file is checked afresh
        LoadDataPicture(art, s.file, again);
        surface = again.decoded;
    } else if (s.svg) {
        constexpr int kStandInPixels = 512 * 512;
        const bool big = standIns_ && width * height > kStandInPixels;
        const std::optional<SDL_Surface*> finished = big ? rasteriser_->TakeIfFinished(key) : std::nullopt;
        if (finished) {
            surface = *finished;
        } else if (big) {
            rasteriser_->Queue(key, s.svgText);
            standIn = true;
            surface = SvgRasteriser::Rasterise(*s.svgText, std::max(1, width / 2), std::max(1, height / 2));
        } else {
            // Finished or begun on the rasteriser's threads, or made here.
            const std::optional<SDL_Surface*> prepared = rasteriser_->Take(key);
            surface = prepared ? *prepared : SvgRasteriser::Rasterise(*s.svgText, width, height);
        }
    } else {
        surface = IMG_Load(s.file.empty() ? (fs::path(root_) / "art" / (art + ".png")).string().c_str() : s.file.c_str());
    }
    return surface;
}

ArtCache::Entry ArtCache::MakeEntry(SDL_Surface* surface) {
    Entry entry;
    entry.lastUsed = frame_;
    entry.scene = scene_;
    if (!surface) return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        ++made_;
    }
    // Opaque when no pixel has any transparency (a backdrop): what lies under it is hidden.
    entry.opaque = WhollyOpaque(surface);
    SDL_FreeSurface(surface);
    return entry;
}

bool ArtCache::Opaque(const void* entry) { return entry && static_cast<const Entry*>(entry)->opaque; }

long ArtCache::Version(const void* entry) { return entry ? static_cast<const Entry*>(entry)->version : 0; }

void ArtCache::NewScene() {
    // Entries keep their old stamp until they are used again, so a picture shared by both scenes
    // survives LetGoOfOtherScenes once it has been touched.
    ++scene_;
    // What was waiting for the last scene is not wanted any more.
    rasteriser_->Clear();
}

void ArtCache::Prepare(const std::string& art, int width, int height) {
    const Source& s = Load(art);
    if (!s.ok || !s.svg) return;
    FitSvg(art, s, width, height);
    auto key = std::make_tuple(art, width, height);
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastUsed = frame_;
        found->second.scene = scene_;
        return;
    }
    rasteriser_->Queue(key, s.svgText);
}

void ArtCache::UploadFinished(double budgetMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double limit = budgetMs / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency());
    SvgRasteriser::Key key;
    SDL_Surface* surface = nullptr;
    // The time is tested before each picture, so one upload can run past the budget, and a budget
    // of zero uploads nothing.
    while (static_cast<double>(SDL_GetPerformanceCounter() - start) < limit && rasteriser_->TakeFinished(key, surface)) {
        auto held = textures_.find(key);
        // A full-size texture made in the meantime stays, and a failed raster has nothing to give.
        if ((held != textures_.end() && !held->second.standIn) || !surface) {
            if (surface) SDL_FreeSurface(surface);
            continue;
        }
        Entry entry = MakeEntry(surface);
        if (!entry.texture) continue;
        if (held != textures_.end()) {
            // The whole picture in place of its stand-in, in the same entry: what was drawn
            // with it is drawn again, and nothing else.
            SDL_DestroyTexture(held->second.texture);
            // Replacing is not a use, so the age is carried over; MakeEntry had stamped the
            // current frame.
            entry.lastUsed = held->second.lastUsed;
            entry.version = held->second.version + 1;
            held->second = entry;
            ++replacements_;
        } else {
            textures_[key] = entry;
        }
    }
}

void ArtCache::FinishPrepared() {
    // Finished pictures hold the rasteriser back until their textures are made.
    while (true) {
        UploadFinished(1e9);
        if (rasteriser_->Idle()) break;
        SDL_Delay(1);
    }
    // A picture may finish between the upload above and the Idle test; this pass collects it.
    UploadFinished(1e9);
}

bool ArtCache::Preparing() { return !rasteriser_->Drained(); }

void ArtCache::LetGoOfOtherScenes() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.scene != scene_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
            ++generation_;
        } else {
            ++it;
        }
    }
}

void ArtCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Both must hold: unused for more than 300 frames and not of the current scene. An earlier
        // scene's texture last used at frame 100 stays at 400 and goes at 401.
        if (frame_ - it->second.lastUsed > kKeepFrames && it->second.scene != scene_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
            ++generation_;
        } else {
            ++it;
        }
    }
}

void ArtCache::Reset() {
    rasteriser_->Clear();
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    // sources_ stays, so natural sizes remain known and an SVG is rasterised again from the text
    // held; a data picture whose surface was used up is read from its file again.
    textures_.clear();
    ++generation_;
}

}  // namespace platform::sdl
