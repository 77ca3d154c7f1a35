/*
 * Request queues a clip id; DecodeFirst takes it off, finds and decodes its file with the mutex
 * released, and leaves the result for TakeDecoded. With kOwnThreads the thread in Run does the
 * decoding, otherwise TakeDecoded and Finish do it on their caller's thread. One mutex guards the
 * queue, the asked ids, the results and both flags.
 */
#include "platform/sdl/clip_loader.h"

#include <SDL2/SDL.h>

#include <filesystem>

#include "platform/sdl/mixer_library.h"
#include "platform/threads.h"

namespace platform::sdl {
namespace fs = std::filesystem;

namespace {
// Asset ids are plain names: nothing outside the sound folder is read.
bool PlainName(const std::string& id) {
    return !id.empty() && id.find('/') == std::string::npos && id.find('\\') == std::string::npos &&
           id.find("..") == std::string::npos;
}
}  // namespace

ClipLoader::ClipLoader(const MixerLibrary& mix, std::string folder)
    : mix_(mix), folder_(std::move(folder)) {
    // The thread is the last member declared, so the mutex, queue and flags that Run uses exist
    // before it starts.
    if constexpr (kOwnThreads) thread_ = std::thread([this] { Run(); });
}

ClipLoader::~ClipLoader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // After the join no other thread of the loader touches the results, so no lock is taken.
    for (Decoded& d : decoded_)
        if (d.chunk) mix_.free_chunk(d.chunk);
}

std::string ClipLoader::File(const std::string& id) const {
    if (!PlainName(id)) return {};
    std::error_code ec;
    // The order decides when both files exist: the .ogg is taken.
    for (const char* ext : {".ogg", ".wav"})
        if (const fs::path file = fs::path(folder_) / (id + ext); fs::exists(file, ec)) return file.string();
    return {};
}

void ClipLoader::Request(const std::string& id) {
    {
        std::lock_guard lock(mutex_);
        // Ids are never removed from this set, so a clip that failed is not tried again.
        if (!asked_.insert(id).second) return;
        queue_.push_back(id);
    }
    wake_.notify_one();
}

std::vector<ClipLoader::Decoded> ClipLoader::TakeDecoded() {
    std::unique_lock lock(mutex_);
    // Without a thread of its own, one clip is decoded a frame.
    if (!kOwnThreads && !queue_.empty()) DecodeFirst(lock);
    std::vector<Decoded> taken;
    taken.swap(decoded_);
    return taken;
}

void ClipLoader::Finish() {
    std::unique_lock lock(mutex_);
    if constexpr (!kOwnThreads)
        while (!queue_.empty()) DecodeFirst(lock);
    // An empty queue is not enough: the last clip leaves it before its decoding begins, and busy_
    // covers that gap.
    done_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipLoader::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        DecodeFirst(lock);
    }
}

void ClipLoader::DecodeFirst(std::unique_lock<std::mutex>& lock) {
    Decoded d;
    d.id = queue_.front();
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    const std::string file = File(d.id);
    if (file.empty()) {
        d.problem = "there is no such sound";
    } else if (!(d.chunk = mix_.load_wav_rw(SDL_RWFromFile(file.c_str(), "rb"), 1))) {
        d.problem = Mix_GetError();
    }
    lock.lock();
    decoded_.push_back(std::move(d));
    busy_ = false;
    done_.notify_all();
}

}  // namespace platform::sdl
