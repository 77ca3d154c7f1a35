#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Files in the app's private data folder. Paths are relative to that folder unless they
// are absolute. Writes are whole and atomic: the old file stays intact until the new one
// is complete on disk.
class Files {
public:
    virtual ~Files() = default;
    virtual std::string DataFolder() const = 0;
    virtual std::string PathOf(const std::string& name) const = 0;
    virtual bool Exists(const std::string& name) = 0;
    virtual std::optional<std::string> ReadText(const std::string& name) = 0;
    virtual std::optional<std::vector<uint8_t>> ReadBytes(const std::string& name) = 0;
    virtual bool WriteText(const std::string& name, const std::string& text) = 0;
    virtual bool WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    // As WriteBytes, but a failure is handed back (why, or an empty text on success) instead
    // of logged, for callers that report it in their own words.
    virtual std::string WriteBytesQuietly(const std::string& name, const std::vector<uint8_t>& bytes) {
        return WriteBytes(name, bytes) ? std::string() : std::string("the write failed");
    }
    virtual bool Delete(const std::string& name) = 0;
    virtual bool CreateFolder(const std::string& name) = 0;
    // Why the data folder itself cannot hold files (a file in its place, say), or an empty
    // text when it can. While it cannot, nothing is worth fetching to keep there.
    virtual std::string FolderProblem() { return {}; }
};

}  // namespace platform
