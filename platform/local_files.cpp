/*
 * Keeps the app's files under one root folder through POSIX calls. A call that touches a file
 * first asks Unusable whether the root works, then has Resolve turn the name into a full path or
 * refuse it, and goes to the disk last. Both read methods share one loop, and the write paths end
 * in WriteFileWhole, which swaps a finished temporary file into place. The root's last failure is
 * carried between calls in problem_ and seen_, without a lock, so calls from several threads on
 * one object need ordering by the caller.
 */
#include "platform/local_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/log.h"
#include "engine/quoted_text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// "a/b/" and "a/b" are the same place; keep the form without the trailing separator.
fs::path WithoutTrailingSeparator(fs::path path) {
    // A path ending in a separator has an empty filename, and its parent is the same path without
    // the separator. "/" has no relative part and stays as it is.
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

std::string Quoted(const std::string& name) { return engine::Quoted(name, 160); }

void LogFailure(const std::string& action, const std::string& name, int error) {
    engine::Log::Error("data files: " + action + " " + Quoted(name) + " failed: " +
                       std::strerror(error));
}

// What the folder's path holds: enough to tell that something was put there or taken away.
std::string StateOnDisk(const fs::path& path) {
    // lstat describes a link itself, not what it points to. A failure gives text too, such as
    // "missing: 2" for ENOENT on Linux, so a change from one error to another also counts as a
    // change.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "missing: " + std::to_string(errno);
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_mode) + ":" +
           std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

}  // namespace

// The root is made absolute and normal once, because Resolve compares paths as text and a later
// change of working directory must not move the folder.
LocalFiles::LocalFiles(const std::string& dataFolder)
    : root_(WithoutTrailingSeparator(fs::absolute(dataFolder).lexically_normal())) {
    MakeFolder();
}

// Makes the folder; on failure says once which folder and why.
bool LocalFiles::MakeFolder() {
    std::error_code error;
    fs::create_directories(root_, error);
    // create_directories gives false for a folder that was already there, so its result is not
    // used and the folder itself is looked at.
    if (!error && fs::is_directory(root_, error)) {
        problem_.clear();
        return true;
    }
    problem_ = error ? error.message() : std::string("not a folder");
    // Taken after the attempt, so that anything the attempt did on disk is not mistaken later for
    // a change from outside.
    seen_ = StateOnDisk(root_);
    engine::Log::Error("data files: the data folder " + Quoted(root_.string()) + " cannot be used (" + problem_ +
                       "); nothing is kept there until it changes");
    return false;
}

// Costs no disk access while problem_ is empty. After a failure each call does one lstat and tries
// again only when the state differs: with a plain file in the folder's place calls fail quietly,
// and once it is deleted the state turns to "missing: 2" and MakeFolder runs.
bool LocalFiles::Unusable() {
    if (problem_.empty()) return false;
    if (StateOnDisk(root_) == seen_) return true;
    if (!MakeFolder()) return true;
    engine::Log::Info("data files: the data folder " + Quoted(root_.string()) + " can be used again");
    return false;
}

std::string LocalFiles::FolderProblem() {
    // Called for its effect: it may retry the folder and so clear or renew problem_.
    Unusable();
    return problem_;
}

std::string LocalFiles::DataFolder() const { return root_.string(); }

// Works on the text of the path alone, so the name need not exist on disk.
std::optional<fs::path> LocalFiles::Resolve(const std::string& name) const {
    auto refuse = [&]() -> std::optional<fs::path> {
        engine::Log::Error("data files: " + Quoted(name) + " is not a name inside the data folder; refused");
        return std::nullopt;
    };
    // The system calls stop at a NUL, so the file opened would differ from the name checked here.
    if (name.find('\0') != std::string::npos) return refuse();
    const fs::path given(name);
    // Refuse every ".." rather than working out whether it stays inside: names come from
    // documents off the network, and a plain rule is one that cannot be argued with.
    for (const auto& part : given)
        if (part == "..") return refuse();
    // An empty name or "." comes out as the root itself, which is why writing and deleting compare
    // their target with root_.
    if (!given.is_absolute()) return WithoutTrailingSeparator((root_ / given).lexically_normal());
    const fs::path normal = WithoutTrailingSeparator(given.lexically_normal());
    // With the root "/data/app", "/data/app/x" gives "x" and passes, while "/data/application"
    // gives "../application" and is refused; comparing leading characters would let it in.
    const fs::path inside = normal.lexically_relative(root_);
    if (inside.empty() || *inside.begin() == "..") return refuse();
    return normal;
}

std::string LocalFiles::PathOf(const std::string& name) const {
    const auto path = Resolve(name);
    return path ? path->string() : std::string();
}

bool LocalFiles::Exists(const std::string& name) {
    if (Unusable()) return false;
    const auto path = Resolve(name);
    std::error_code error;
    return path && fs::exists(*path, error);
}

std::optional<std::string> LocalFiles::ReadAll(const std::string& name) {
    if (Unusable()) return std::nullopt;
    const auto path = Resolve(name);
    if (!path) return std::nullopt;
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) LogFailure("reading", name, errno);
        return std::nullopt;
    }
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // On Linux a folder opens for reading without complaint and fails here with EISDIR.
        if (got < 0) {
            LogFailure("reading", name, errno);
            ::close(fd);
            return std::nullopt;
        }
        // Zero means the end of the file. An empty file therefore gives an empty text, not
        // nullopt.
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

std::optional<std::string> LocalFiles::ReadText(const std::string& name) { return ReadAll(name); }

std::optional<std::vector<uint8_t>> LocalFiles::ReadBytes(const std::string& name) {
    auto content = ReadAll(name);
    if (!content) return std::nullopt;
    return std::vector<uint8_t>(content->begin(), content->end());
}

std::string WriteFileWhole(const fs::path& target, const char* data, size_t size) {
    const fs::path folder = target.parent_path();
    // Beside the target because rename cannot cross file systems.
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    // Fills in the X's inside temp, which then holds the real name for unlink and rename. The file
    // is created readable and writable by its owner alone, and the target takes over those
    // permissions.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    // Takes the error by value, since close and unlink may overwrite errno.
    auto fail = [&](int error, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return std::string(std::strerror(error));
    };
    // One write may take only part: if 4096 of 10000 bytes are accepted, the next round offers the
    // other 5904.
    for (size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return fail(errno, true);
        // A write of zero bytes sets no errno; treating it as a full disk also keeps the loop from
        // running forever.
        if (wrote == 0) return fail(ENOSPC, true);
        done += static_cast<size_t>(wrote);
    }
    // A full disk may only show itself here, when the cached pages go out or the file closes.
    if (::fsync(fd) != 0) return fail(errno, true);
    // Not closed again on failure: Linux has released the descriptor by then, and its number may
    // already belong to another thread's file.
    if (::close(fd) != 0) return fail(errno, false);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno, false);
    // Make the rename itself durable; some file systems cannot sync a folder, which is fine.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::string LocalFiles::WriteAll(const std::string& name, const char* data, size_t size) {
    if (Unusable()) return "the data folder cannot be used (" + problem_ + ")";
    const auto target = Resolve(name);
    if (!target) return "not a name inside the data folder";
    // Otherwise the temporary file would be made in the root's parent, outside the folder.
    if (*target == root_) return "it is the data folder itself";
    return WriteFileWhole(*target, data, size);
}

bool LocalFiles::WriteLogged(const std::string& name, const char* data, size_t size) {
    if (Unusable()) return false;  // said once already
    const auto target = Resolve(name);
    if (!target) return false;  // the refusal is logged already
    if (*target == root_) {
        engine::Log::Error("data files: cannot write over the data folder itself");
        return false;
    }
    const std::string error = WriteFileWhole(*target, data, size);
    if (error.empty()) return true;
    engine::Log::Error("data files: writing " + Quoted(name) + " failed: " + error);
    return false;
}

bool LocalFiles::WriteText(const std::string& name, const std::string& text) {
    return WriteLogged(name, text.data(), text.size());
}

bool LocalFiles::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    // An empty vector may give a null pointer; with size 0 it is not read.
    return WriteLogged(name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string LocalFiles::WriteBytesQuietly(const std::string& name, const std::vector<uint8_t>& bytes) {
    return WriteAll(name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool LocalFiles::Delete(const std::string& name) {
    if (Unusable()) return false;
    const auto path = Resolve(name);
    if (!path) return false;
    if (*path == root_) {
        engine::Log::Error("data files: cannot delete the data folder itself");
        return false;
    }
    std::error_code error;
    // A missing file gives false with no error set, so it is not logged.
    const bool removed = fs::remove(*path, error);
    // On POSIX systems the value of this error code is an errno number, as LogFailure expects.
    if (error) LogFailure("deleting", name, error.value());
    return removed;
}

bool LocalFiles::CreateFolder(const std::string& name) {
    if (Unusable()) return false;
    const auto path = Resolve(name);
    if (!path) return false;
    std::error_code error;
    fs::create_directories(*path, error);
    if (error) {
        LogFailure("making folder", name, error.value());
        return false;
    }
    return fs::is_directory(*path, error);
}

}  // namespace platform
