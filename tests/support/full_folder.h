#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cake_test {

// What a check run in a child process found wrong; empty when all was well.
using Failures = std::vector<std::string>;

// Runs `body` in a forked child process (so that mounts and limits stay there) and gives
// back the failures it noted, plus one if it did not end normally.
Failures InChildProcess(const std::function<void(Failures&)>& body);

// Makes a folder run out of room, inside a child process made by InChildProcess. Where the
// process may mount one, the folder becomes a small tmpfs (on creation, so put it in place
// before writing there) and Fill() writes it full; otherwise Fill() sets a file-size limit,
// with SIGXFSZ ignored, so that no file can grow past a few kilobytes.
class FullFolder {
public:
    explicit FullFolder(const std::filesystem::path& folder);
    void Fill();
    // "tmpfs" or "file-size limit", for the test's messages.
    const char* Kind() const { return mounted_ ? "tmpfs" : "file-size limit"; }
    // Bigger than anything that still fits once the folder is full.
    static constexpr size_t kTooBig = 64 * 1024;

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace cake_test
