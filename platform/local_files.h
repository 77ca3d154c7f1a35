#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

// The app's data folder on a local disk. Names are relative to the folder; a name with a
// ".." part, or an absolute path outside the folder, is refused (logged, false or nullopt),
// so a name taken from a downloaded document can never reach another file.
//
// A write goes to a temporary file next to the target, is flushed to disk and then renamed
// over the target, so a reader sees the old file or the new one, never a part. Parent
// folders are not made by a write; CreateFolder makes them.
class LocalFiles : public Files {
public:
    // Creates the folder (and its parents) when it is missing. When it cannot, one line names
    // the folder and why, FolderProblem() says why, and every call fails without a word of
    // its own until the folder changes on disk; then it is made again, if it can be.
    explicit LocalFiles(const std::string& dataFolder);
    std::string FolderProblem() override;

    std::string DataFolder() const override;
    // The full path of a name, or an empty text when the name is refused.
    std::string PathOf(const std::string& name) const override;
    bool Exists(const std::string& name) override;
    // nullopt for a missing file (quietly) or a refused or unreadable one (logged).
    std::optional<std::string> ReadText(const std::string& name) override;
    std::optional<std::vector<uint8_t>> ReadBytes(const std::string& name) override;
    bool WriteText(const std::string& name, const std::string& text) override;
    bool WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) override;
    std::string WriteBytesQuietly(const std::string& name, const std::vector<uint8_t>& bytes) override;
    // True when a file (or empty folder) was removed; false when there was none or it failed.
    bool Delete(const std::string& name) override;
    // True when the folder exists afterwards; makes missing parents too.
    bool CreateFolder(const std::string& name) override;

private:
    std::optional<std::filesystem::path> Resolve(const std::string& name) const;
    std::optional<std::string> ReadAll(const std::string& name);
    std::string WriteAll(const std::string& name, const char* data, size_t size);
    bool WriteLogged(const std::string& name, const char* data, size_t size);

    // True when the folder cannot be used; looks again only when it changed since.
    bool Unusable();
    bool MakeFolder();

    std::filesystem::path root_;
    std::string problem_;
    std::string seen_;  // the folder's state on disk when problem_ was found
};

// Writes a whole file at any path the same way: a temporary file beside it, flushed, then
// renamed over it. Gives why it failed, or an empty text; on failure nothing is left behind.
std::string WriteFileWhole(const std::filesystem::path& target, const char* data, size_t size);

}  // namespace platform
