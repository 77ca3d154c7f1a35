/*
 * Runs a check in a forked child and carries its failures back through a pipe as lines of text, so
 * that a mount or file-size limit set by FullFolder ends with that child. The constructor tries to
 * put a tmpfs over the folder and remembers the outcome in mounted_, which decides how Fill()
 * works. Make the FullFolder inside the body given to InChildProcess(), since it changes the
 * calling process itself.
 */
#include "tests/support/full_folder.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cake_test {

Failures InChildProcess(const std::function<void(Failures&)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {std::string("no pipe: ") + std::strerror(errno)};
    const pid_t child = fork();
    if (child < 0) return {std::string("no child: ") + std::strerror(errno)};
    if (child == 0) {
        close(fds[0]);
        Failures failures;
        body(failures);
        std::string text;
        for (const auto& f : failures) text += f + '\n';
        for (size_t done = 0; done < text.size();) {
            const ssize_t wrote = write(fds[1], text.data() + done, text.size() - done);
            if (wrote <= 0) _exit(2);
            done += static_cast<size_t>(wrote);
        }
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(0);
    }
    // While the parent holds a write end, read never reports end of file and the loop below would
    // hang. Reading comes before waitpid because a child with more text than the pipe holds blocks
    // until someone reads.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Failures failures;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        failures.push_back(text.substr(start, end - start));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failures.push_back("the child process did not end normally (status " + std::to_string(status) + ")");
    return failures;
}

FullFolder::FullFolder(const std::filesystem::path& folder) : folder_(folder) {
    // A mount namespace of our own, so the tmpfs goes when the child does.
    mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k") == 0;
}

void FullFolder::Fill() {
    if (!mounted_) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        return;
    }
    const std::string filler = (folder_ / "filler").string();
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    // A last partial write still counts as progress; the next one fails with no room left and ends
    // the loop.
    while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) close(fd);
}

}  // namespace cake_test
