#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <set>
#include <tuple>
#include <vector>

struct SDL_Surface;

namespace platform::sdl {

// Why an SVG text is not one whole document (cut short, nested too deep, too big), or an
// empty text when it is. The rasteriser draws whatever came before a cut, and nothing of a
// document nested too deep, without a word; this says so first.
std::string SvgProblem(const std::string& svg);
constexpr std::size_t kMaxSvgBytes = 4u * 1024 * 1024;
constexpr std::size_t kMaxSvgDepth = 64;

// Whether no pixel of the surface lets anything through (a backdrop). Found once, on the
// thread that made the surface, and kept with it (in its userdata), so that the drawing
// thread does not look at every pixel of a window-sized picture again.
bool WhollyOpaque(SDL_Surface* surface);

// Rasterises SVG pictures on threads of its own (a few, as the machine has cores), so that a
// scene's pictures are ready before they are shown (textures are made from the results on the
// drawing thread).
class SvgRasteriser {
public:
    using Key = std::tuple<std::string, int, int>;  // art, width, height

    SvgRasteriser();
    ~SvgRasteriser();
    SvgRasteriser(const SvgRasteriser&) = delete;
    SvgRasteriser& operator=(const SvgRasteriser&) = delete;

    // Queues a picture (nothing when it is queued or done already).
    void Queue(const Key& key, std::shared_ptr<const std::string> svg);
    // The picture when it is done or being made (waiting for it then); nullopt when it was not
    // queued, or not yet begun (it is taken off the queue: the caller makes it). The surface
    // is the caller's; nullptr when it would not rasterise.
    std::optional<SDL_Surface*> Take(const Key& key);
    // The picture when it is finished, without waiting.
    std::optional<SDL_Surface*> TakeIfFinished(const Key& key);
    // Any one finished picture, without waiting; false when none is finished.
    bool TakeFinished(Key& key, SDL_Surface*& surface);
    // Drops what is queued and frees what is finished and not taken.
    void Clear();
    bool Idle();
    // Nothing queued, being made or finished and not taken.
    bool Drained();

    // The rasterising itself (nullptr when the text does not rasterise); WhollyOpaque is
    // known for the result.
    static SDL_Surface* Rasterise(const std::string& svg, int width, int height);

private:
    static constexpr size_t kMaxWaiting = 4;
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::pair<Key, std::shared_ptr<const std::string>>> queue_;
    std::map<Key, SDL_Surface*> done_;
    std::set<Key> busy_;  // being rasterised
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform::sdl
