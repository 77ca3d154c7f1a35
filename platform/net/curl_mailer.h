#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/main_thread_queue.h"
#include "platform/mailer.h"

namespace platform {

struct CurlLibrary;

// Sends each mail from the account to itself over SMTP submission with STARTTLS required,
// login, and the server's certificate and host name verified. One worker thread sends the
// mails in the order given; results (and the error line of a failed send) reach the frame
// loop through the queue, so the log hears them on the main thread.
class CurlMailer : public Mailer {
public:
    struct Options {
        std::string host;
        int port = 587;
        std::string account;   // login name, sender and the only recipient
        std::string password;  // empty: nothing is sent
        // A PEM file of certificate authorities trusted on top of the system's bundle
        // (a test server's throwaway CA, or a private mail server's).
        std::string extraCaFile;
        std::chrono::milliseconds connectTimeout{15000};
        std::chrono::milliseconds totalTimeout{60000};
    };

    explicit CurlMailer(Options options,
                        engine::MainThreadQueue& queue = engine::MainThreadQueue::Main());
    // Abandons mails not yet sent and aborts the one in progress; their `done` is never called.
    ~CurlMailer() override;

    CurlMailer(const CurlMailer&) = delete;
    CurlMailer& operator=(const CurlMailer&) = delete;

    void Send(Mail mail, std::function<void(bool sent)> done) override;

    // The password kept in a file of its own (never in the repository): the whole file,
    // less trailing line breaks. A missing or empty file logs one error line and gives nothing.
    static std::optional<std::string> ReadPasswordFile(const std::string& path);

    // The message as it goes on the wire, headers and body with CRLF line breaks.
    // Exposed for tests; `messageId` and `date` are filled in when empty.
    static std::string ComposeMessage(const std::string& account, const Mail& mail,
                                      std::string date = {}, std::string messageId = {});

private:
    struct Job {
        Mail mail;
        std::function<void(bool)> done;
    };

    void Run();
    // Empty on success, otherwise the line to log.
    std::string Transfer(const Mail& mail);
    void MakeCaBundle(const CurlLibrary& curl);

    // The sockets curl opened for us, so that shutting down can cut them: curl's own
    // courtesy QUIT on a connection being dropped would otherwise wait for a busy server.
    struct Sockets;

    Options options_;
    engine::MainThreadQueue& queue_;
    std::unique_ptr<Sockets> sockets_;
    std::optional<std::string> extraCa_;  // the extra file's certificates
    std::string caBundle_;                // worker-only: the default bundle plus the extra file

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace platform
