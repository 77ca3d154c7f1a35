#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/main_thread_queue.h"
#include "platform/web.h"

namespace platform {

struct CurlLibrary;

struct CurlWebOptions {
    std::chrono::milliseconds connect_timeout{10'000};
    // Whole transfer, redirects included: a server that trickles forever still ends.
    std::chrono::milliseconds total_timeout{30'000};
    std::size_t max_body_bytes = 8u * 1024 * 1024;
    // A PEM file trusted on top of the system's certificates (tests use their own CA).
    std::string extra_ca_file;
    // Transfers running at once; the rest wait their turn so their timeouts start late.
    int max_parallel = 8;
};

// HTTP GET over libcurl on one worker thread (curl multi, so a slow server does not hold
// up the others), which opens libcurl when the first request comes. Only http and https, also after redirects; certificates are verified.
// Answers go through the given main-thread queue, never straight back to the caller.
class CurlWeb : public Web {
public:
    using Options = CurlWebOptions;

    CurlWeb();
    // The queue must outlive this object.
    explicit CurlWeb(Options options, engine::MainThreadQueue& queue = engine::MainThreadQueue::Main());
    // Cancels whatever is still running (those answers become "cancelled" errors) and joins
    // the worker; does not wait for slow servers.
    ~CurlWeb() override;

    CurlWeb(const CurlWeb&) = delete;
    CurlWeb& operator=(const CurlWeb&) = delete;

    engine::AsyncPtr<WebResult> Get(const std::string& url) override;
    // Header names and values with a line break in them are refused, as are unknown limits.
    engine::AsyncPtr<WebResult> Fetch(const WebRequest& request) override;

private:
    struct Job {
        WebRequest request;
        engine::AsyncPtr<WebResult> target;
    };
    struct Transfer;

    void Run();
    // Waits for the first request and opens the library for it; false when shutting down first.
    bool OpenLibrary();
    void Transfers();
    void CancelWaiting();
    void Wake();
    void Deliver(engine::AsyncPtr<WebResult> target, WebResult result);
    bool Start(Job job);
    void Finish(Transfer& transfer, int curl_code);

    Options options_;
    engine::MainThreadQueue& queue_;
    const CurlLibrary* curl_ = nullptr;  // set before multi_
    std::atomic<void*> multi_{nullptr};  // CURLM*, kept out of the header

    std::mutex mutex_;
    std::condition_variable idle_;  // the worker before the first request
    std::deque<Job> jobs_;
    bool stop_ = false;

    // Worker-only.
    std::vector<std::unique_ptr<Transfer>> active_;

    std::thread worker_;
};

}  // namespace platform
