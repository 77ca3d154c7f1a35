/*
 * Describes a desktop Linux machine to the game and carries a few requests back to it. The facts
 * come from /sys, /proc, uname, the network interfaces and SDL, and many of them have a fallback
 * for when the source cannot be read. Info gathers them in one go, and UniqueId keeps its answer
 * in the stored settings. OpenUrl hands on only what ResolveUrl lets through, and Quit just queues
 * an event. The renderer, audio and build pointers may be null and are tested before use.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL2/SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/log.h"
#include "platform/build_settings.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/stored_settings.h"

namespace platform::sdl {

namespace {
// A file that cannot be opened leaves the line empty, so the caller handles it just like a blank
// one.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// Takes the first core's entry: from "model name", a tab and ": X100" the part after the colon is
// " X100", and cutting the leading blanks leaves "X100".
std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string v = line.substr(colon + 1);
        v.erase(0, v.find_first_not_of(" \t"));
        return v;
    }
    return "unknown";
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// A renderer on OpenGL can tell which graphics device draws; the others cannot.
void GlStrings(SDL_Renderer* renderer, DeviceInfo& info) {
    SDL_RendererInfo ri{};
    if (!renderer || SDL_GetRendererInfo(renderer, &ri) != 0 || !ri.name || std::string(ri.name) != "opengl") return;
    // The strings belong to a GL context; without a current one the values Info has set stay as
    // they are.
    if (!SDL_GL_GetCurrentContext()) return;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return;
    auto text = [&](unsigned int name) {
        const unsigned char* s = get(name);
        // A null answer becomes an empty text, which the assignments below skip, so one missing
        // string does not wipe what Info filled in.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    constexpr unsigned int kVendor = 0x1F00, kRenderer = 0x1F01, kVersion = 0x1F02;
    if (auto v = text(kRenderer); !v.empty()) info.graphicsDeviceName = v;
    if (auto v = text(kVendor); !v.empty()) info.graphicsDeviceVendor = v;
    if (auto v = text(kVersion); !v.empty()) info.graphicsDeviceVersion = "OpenGL " + v;
}
}  // namespace

std::string RandomUuid() {
    std::random_device device;
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        // Each draw supplies 32 bits, so four draws fill the 16 bytes, low byte first.
        const unsigned v = device();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // The upper four bits hold the version, 4: 0xAB becomes 0x4B.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // The top two bits hold the variant, binary 10: 0xFF becomes 0xBF.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // Room for 32 hex digits, 4 dashes and the closing zero.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

SdlDevice::SdlDevice(StoredSettings& settings, const BuildSettings* build, SDL_Renderer* renderer, SdlAudio* audio)
    : settings_(settings), build_(build), renderer_(renderer), audio_(audio) {}

std::string SdlDevice::UniqueId() {
    std::string id = settings_.GetString(kUniqueIdKey, "");
    // An empty stored value counts as none. A new id is stored at once, so that later calls return
    // the same one.
    if (id.empty()) {
        id = RandomUuid();
        settings_.SetString(kUniqueIdKey, id);
    }
    return id;
}

DeviceInfo SdlDevice::Info() {
    DeviceInfo info;
    utsname u{};
    const bool haveUname = uname(&u) == 0;
    info.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Some boards carry this unfilled text in place of a product name, so it is treated as a
    // missing one.
    if (info.model.empty() || info.model == "To Be Filled By O.E.M.") info.model = "Desktop PC";
    info.name = haveUname ? u.nodename : "desktop";
    info.kind = "Desktop";
    info.uniqueIdentifier = UniqueId();
    info.operatingSystem = SDL_GetPlatform();
    if (haveUname) info.operatingSystem += std::string(" (") + u.sysname + " " + u.release + " " + u.machine + ")";
    info.systemMemoryMB = SDL_GetSystemRAM();
    info.processorType = CpuModel();
    info.processorCount = SDL_GetCPUCount();
    SDL_DisplayMode mode{};
    // The display calls need SDL's video to be running; without it the size and density keep their
    // defaults.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        info.screenWidth = mode.w;
        info.screenHeight = mode.h;
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) info.screenDpi = ddpi;
    }
    // SDL's desktop full-screen flag includes the plain full-screen bit, so one test covers both
    // kinds.
    if (renderer_)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_))
            info.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_RendererInfo ri{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &ri) == 0) {
        info.graphicsDeviceName = ri.name ? ri.name : "";
        info.graphicsDeviceVendor = "SDL";
        SDL_version v;
        SDL_GetVersion(&v);
        info.graphicsDeviceVersion = "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                                     std::to_string(v.patch) + " " + info.graphicsDeviceName;
        info.maxTextureSize = std::max(ri.max_texture_width, ri.max_texture_height);
        // Comes last, because it replaces SDL's general answers with the graphics driver's own
        // where there are any.
        GlStrings(renderer_, info);
    } else {
        info.graphicsDeviceName = "none";
    }
    return info;
}

void SdlDevice::Vibrate() { engine::Log::Info("device: vibrate (a desktop cannot)"); }

void SdlDevice::Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    if (SDL_PushEvent(&e) < 0) engine::Log::Error(std::string("device: cannot ask to quit: ") + SDL_GetError());
}

// An empty result means refused. One space, control character or DEL refuses the whole address,
// while bytes from 0x80 up pass.
std::string SdlDevice::ResolveUrl(const std::string& url) const {
    // The address goes to another program as one argument; still refuse anything odd in it.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return {};
    if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://"))
        return url.find("://") + 3 < url.size() ? url : "";
    if (StartsWithNoCase(url, "market:")) {
        const std::string details = "market://details?id=";
        if (StartsWithNoCase(url, details) && build_ && build_->Has("store.details_prefix")) {
            // Only the 20 characters of the prefix are cut, so the id keeps its case: a.B is added
            // to the store prefix as a.B.
            const std::string rest = url.substr(details.size());
            if (rest.empty()) return {};
            return build_->Text("store.details_prefix") + rest;
        }
        // Other market addresses, and a details one when the build names no store page, go on
        // unchanged.
        return url;
    }
    return {};
}

void SdlDevice::OpenUrl(const std::string& url) {
    const std::string target = ResolveUrl(url);
    if (target.empty()) {
        engine::Log::Error("device: refused to open an address that is not http, https or market");
        return;
    }
    engine::Log::Info("device: opening " + target);
    if (SDL_OpenURL(target.c_str()) != 0) engine::Log::Error(std::string("device: cannot open the address: ") + SDL_GetError());
}

std::string SdlDevice::PackageIdentifier() {
    if (build_ && build_->Has("app.package")) return build_->Text("app.package");
    return "com.sweetkitchen.cakemaker";
}

// Judges by the interfaces' addresses and sends nothing, so true means there may be a way out, not
// that a server answers.
bool SdlDevice::InternetReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface can be listed without an address, so the null test must come before the
        // family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            found = true;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            // A link-local address alone reaches no further than the cable.
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            found = !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
        }
    }
    // Freed by its head once the loop is over, since a and in6 point into the list.
    freeifaddrs(list);
    return found;
}

std::vector<std::string> SdlDevice::PreferredLanguages() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("LANGUAGE")) {
        // Reads at most 256 bytes, which also bounds how many entries the variable can add.
        std::string list(env, strnlen(env, 256));
        // For "de:fr" the first pass takes 0 to 2 and goes on at 3, the second takes 3 to 5 and
        // sets at to 6, past the end. Empty entries, as in "de::fr", are skipped.
        for (size_t at = 0; at <= list.size();) {
            const size_t end = std::min(list.find(':', at), list.size());
            if (end > at) out.push_back(list.substr(at, end - at));
            at = end + 1;
        }
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The array ends with an entry whose language is null. Language pt with country BR gives
        // pt_BR. The limit of 16 counts the LANGUAGE entries too, so a long list there can leave
        // no room for these.
        for (const SDL_Locale* l = locales; l->language && out.size() < 16; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
        SDL_free(locales);
    }
    return out;
}

void SdlDevice::SetAudioPaused(bool paused) {
    // Kept even without an audio object, so AudioPaused reports what was last set.
    audioPaused_ = paused;
    if (audio_) audio_->SetPaused(paused);
}

}  // namespace platform::sdl
