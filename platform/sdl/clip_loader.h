#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace platform::sdl {

struct MixerLibrary;

// Sound clips decoded on a thread of their own: the background music takes a decoder some
// fifteen milliseconds, which would otherwise be a frame of the drawing thread's.
class ClipLoader {
public:
    // Clips are read from `folder` as <id>.ogg or <id>.wav, through the open mixer.
    ClipLoader(const MixerLibrary& mix, std::string folder);
    // Waits for the clip being decoded; frees what was not taken.
    ~ClipLoader();
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    // Whether there is a file for the clip (false for anything but a plain name).
    bool Exists(const std::string& id) const { return !File(id).empty(); }
    // Asks for a clip to be decoded (nothing when it was asked for already).
    void Request(const std::string& id);
    struct Decoded {
        std::string id;
        Mix_Chunk* chunk = nullptr;  // the taker's; nullptr: it cannot be played, for `problem`
        std::string problem;
    };
    // The clips decoded since the last call.
    std::vector<Decoded> TakeDecoded();
    // Waits until every clip asked for is decoded.
    void Finish();

private:
    // The clip's file; empty for anything but a plain name, or when there is none.
    std::string File(const std::string& id) const;
    void Run();
    // Decodes the first clip of the queue, unlocking meanwhile.
    void DecodeFirst(std::unique_lock<std::mutex>& lock);

    const MixerLibrary& mix_;
    std::string folder_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::string> queue_;
    std::set<std::string> asked_;
    std::vector<Decoded> decoded_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform::sdl
