/*
 * Checks SVG texts and turns them into surfaces, on worker threads where the build has them. A key
 * passes from queue_ through busy_ to done_, all guarded by mutex_, until one of the Take methods
 * hands the surface, and with it the duty to free it, to the caller. Workers sleep on wake_ until
 * there is work and room for its result; finished_ tells waiting callers that a job has left
 * busy_. SvgProblem stands apart from this path and is for the caller to ask.
 */
#include "platform/sdl/svg_rasteriser.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "engine/quoted_text.h"

#include "platform/threads.h"

namespace platform::sdl {
namespace {
// What WhollyOpaque found, kept in the surface's userdata.
char kOpaque, kSeeThrough;

// Where the tag begun at `from` ends (its '>' outside quoted values); npos when it does not.
size_t TagEnd(const std::string& svg, size_t from) {
    // Holds the quote character that opened the value, so the other kind inside it does not end
    // it, as in "it's > 1".
    char quote = 0;
    for (size_t i = from; i < svg.size(); ++i) {
        const char c = svg[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// Stops at a blank or a slash, so that "<g/>" and "<g id='a'>" both give g.
std::string TagName(const std::string& svg, size_t from, size_t end) {
    size_t stop = from;
    while (stop < end && !std::isspace(static_cast<unsigned char>(svg[stop])) && svg[stop] != '/') ++stop;
    return svg.substr(from, stop - from);
}
}  // namespace

// Why an SVG text is not one whole document the rasteriser can be given, or an empty text.
// The rasteriser itself draws whatever it got through before a cut, and gives up without a
// word on a deep one; this walk keeps a count of open elements and their names, no more.
std::string SvgProblem(const std::string& svg) {
    if (svg.size() > kMaxSvgBytes)
        return "the file is longer than the limit of " + std::to_string(kMaxSvgBytes) + " bytes";
    std::vector<std::string> open;
    bool sawRoot = false;
    for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at)) {
        // Comments and character data are skipped before the tag search, because they may hold '<'
        // and '>' that mean nothing: in "<!-- a > b -->" TagEnd would stop after the a.
        if (svg.compare(at, 4, "<!--") == 0) {
            const size_t end = svg.find("-->", at + 4);
            if (end == std::string::npos) return "it ends inside a comment";
            at = end + 3;
            continue;
        }
        if (svg.compare(at, 9, "<![CDATA[") == 0) {
            const size_t end = svg.find("]]>", at + 9);
            if (end == std::string::npos) return "it ends inside a character data section";
            at = end + 3;
            continue;
        }
        const size_t end = TagEnd(svg, at + 1);
        if (end == std::string::npos) return "it ends inside a tag";
        const char kind = at + 1 < svg.size() ? svg[at + 1] : '\0';
        // Declarations and processing instructions open no element, so they do not count towards
        // the depth or the root.
        if (kind == '?' || kind == '!') {
            at = end + 1;
            continue;
        }
        const bool closing = kind == '/';
        const std::string name = TagName(svg, at + (closing ? 2 : 1), end);
        if (closing) {
            // Elements must close in reverse order of opening: in "<a><b></a>" the last open name
            // is b, so "</a>" is reported.
            if (open.empty() || open.back() != name) return "</" + engine::TextPrefix(name, 40) + "> closes nothing open";
            open.pop_back();
        } else if (svg[end - 1] != '/') {
            if (open.empty() && sawRoot) return "a second root element";
            // Tested before the push, so exactly kMaxSvgDepth open elements are still accepted.
            if (open.size() >= kMaxSvgDepth)
                return "the elements are nested deeper than " + std::to_string(kMaxSvgDepth) + " levels";
            open.push_back(name);
            sawRoot = true;
        }
        at = end + 1;
    }
    if (!sawRoot) return "there is no element";
    if (!open.empty()) return "it ends before </" + engine::TextPrefix(open.back(), 40) + ">";
    return {};
}

// The answer is remembered in userdata as the address of one of two markers, so a surface is
// scanned once and its pixels must not change afterwards. Without an alpha mask it is opaque; with
// one, a pixel size other than 4 bytes or a failed lock counts as see-through.
bool WhollyOpaque(SDL_Surface* surface) {
    if (surface->userdata == &kOpaque || surface->userdata == &kSeeThrough) return surface->userdata == &kOpaque;
    const SDL_PixelFormat* f = surface->format;
    bool opaque = f->Amask == 0;
    if (!opaque && f->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0) {
        opaque = true;
        for (int y = 0; y < surface->h && opaque; ++y) {
            // Rows are found by pitch, which may be larger than the width times 4.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                static_cast<size_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                if ((row[x] & f->Amask) != f->Amask) {
                    opaque = false;
                    break;
                }
        }
        SDL_UnlockSurface(surface);
    }
    surface->userdata = opaque ? &kOpaque : &kSeeThrough;
    return opaque;
}

SvgRasteriser::SvgRasteriser() {
    // The drawing thread rasterises too, when it wants a picture not yet begun; without
    // threads of this build's own, it rasterises what was queued as TakeFinished is asked.
    if constexpr (!kOwnThreads) return;
    const unsigned cores = std::thread::hardware_concurrency();
    // Leaves a core to the drawing thread: 8 cores give 3 workers, 2 give 1, and an unknown count
    // (0) gives 1.
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
}

SvgRasteriser::~SvgRasteriser() {
    {
        // Set under the lock, so that a worker cannot test stop_ and then fall asleep just after
        // the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // A worker finishes the picture it is on before it sees stop_. Clear comes after the joins,
    // when nothing can add to done_ any more.
    for (std::thread& t : threads_) t.join();
    Clear();
}

SDL_Surface* SvgRasteriser::Rasterise(const std::string& svg, int width, int height) {
    // SDL reads the text in place without copying it, so the string must live until the stream is
    // closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    // Done here so that the pixel scan falls to the worker and later calls find the answer stored.
    if (surface) WhollyOpaque(surface);
    return surface;
}

void SvgRasteriser::Queue(const Key& key, std::shared_ptr<const std::string> svg) {
    {
        std::lock_guard lock(mutex_);
        // A key lives in one stage at a time. Queued twice, it would be drawn twice, and the
        // second surface would overwrite the first in done_ and leak it.
        if (done_.count(key) || busy_.count(key)) return;
        if (std::any_of(queue_.begin(), queue_.end(), [&](const auto& job) { return job.first == key; })) return;
        queue_.emplace_back(key, std::move(svg));
    }
    wake_.notify_one();
}

// Waits only if a worker is on this very key. An empty optional means the picture was not begun,
// and its job is withdrawn so the caller can draw it without doubling the work; a null surface
// means it was tried and failed.
std::optional<SDL_Surface*> SvgRasteriser::Take(const Key& key) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return busy_.count(key) == 0; });
    if (auto found = done_.find(key); found != done_.end()) {
        SDL_Surface* surface = found->second;
        done_.erase(found);
        // A place in done_ is free again, and a worker held back by the limit may go on.
        wake_.notify_one();
        return surface;
    }
    auto job = std::find_if(queue_.begin(), queue_.end(), [&](const auto& j) { return j.first == key; });
    if (job != queue_.end()) queue_.erase(job);
    return std::nullopt;
}

// Never waits and leaves a queued or running job in place, unlike Take.
std::optional<SDL_Surface*> SvgRasteriser::TakeIfFinished(const Key& key) {
    std::lock_guard lock(mutex_);
    auto found = done_.find(key);
    if (found == done_.end()) return std::nullopt;
    SDL_Surface* surface = found->second;
    done_.erase(found);
    wake_.notify_one();
    return surface;
}

bool SvgRasteriser::TakeFinished(Key& key, SDL_Surface*& surface) {
    std::lock_guard lock(mutex_);
    // With no workers each call draws one queued picture itself, which spreads the work over the
    // calls.
    if (!kOwnThreads && done_.empty() && !queue_.empty()) {
        auto [queuedKey, svg] = std::move(queue_.front());
        queue_.pop_front();
        key = queuedKey;
        surface = Rasterise(*svg, std::get<1>(key), std::get<2>(key));
        // True even when the surface is null, so the caller learns of a failed picture too.
        return true;
    }
    if (done_.empty()) return false;
    auto first = done_.begin();
    key = first->first;
    surface = first->second;
    done_.erase(first);
    wake_.notify_one();
    return true;
}

void SvgRasteriser::Clear() {
    std::unique_lock lock(mutex_);
    // Emptied first, so that the workers find nothing new while the wait below releases the lock;
    // what they finish lands in done_ and is freed with the rest.
    queue_.clear();
    finished_.wait(lock, [&] { return busy_.empty(); });
    for (auto& [key, surface] : done_)
        if (surface) SDL_FreeSurface(surface);
    done_.clear();
    wake_.notify_all();
}

// True also while finished pictures are still to be taken; Drained asks for those to be gone as
// well.
bool SvgRasteriser::Idle() {
    std::lock_guard lock(mutex_);
    return queue_.empty() && busy_.empty();
}

bool SvgRasteriser::Drained() {
    std::lock_guard lock(mutex_);
    return queue_.empty() && busy_.empty() && done_.empty();
}

void SvgRasteriser::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // A few finished pictures wait for their textures at most: the rest stay as text, so
        // that a scene's pictures are not all held twice at once.
        wake_.wait(lock, [&] { return stop_ || (!queue_.empty() && done_.size() + busy_.size() < kMaxWaiting); });
        if (stop_) return;
        auto [key, svg] = std::move(queue_.front());
        queue_.pop_front();
        // Entered before the lock is released, so the key is never missing from all three stages
        // while its picture is being made.
        busy_.insert(key);
        lock.unlock();
        // Drawn without the lock, so other threads can queue and take meanwhile. The local svg
        // shares ownership of the text and keeps it alive.
        SDL_Surface* surface = Rasterise(*svg, std::get<1>(key), std::get<2>(key));
        lock.lock();
        // Stored under the same lock that clears busy_, so a thread woken in Take finds the
        // result.
        done_[key] = surface;
        busy_.erase(key);
        finished_.notify_all();
    }
}

}  // namespace platform::sdl
