#pragma once
#include <chrono>
#include <cstddef>
#include <map>

#include "engine/main_thread_queue.h"
#include "platform/web.h"

namespace platform::web {

// HTTP GET through the browser's fetch, with the desktop's limits: a time limit for the
// whole answer and a size cap checked as the body streams in. Only http and https. What the
// browser refuses (a server that does not allow this page, no network) is one error line.
// Answers go through the main-thread queue, as on the desktop.
class FetchWeb : public Web {
public:
    struct Options {
        std::chrono::milliseconds total_timeout{30'000};
        std::size_t max_body_bytes = 8u * 1024 * 1024;
    };
    FetchWeb();
    FetchWeb(Options options, engine::MainThreadQueue& queue);
    ~FetchWeb() override;
    FetchWeb(const FetchWeb&) = delete;
    FetchWeb& operator=(const FetchWeb&) = delete;

    engine::AsyncPtr<WebResult> Get(const std::string& url) override;
    engine::AsyncPtr<WebResult> Fetch(const WebRequest& request) override;

    // The browser's answer to request `id`, on the page's event loop.
    static void Answer(int id, WebResult result);

private:
    void Deliver(engine::AsyncPtr<WebResult> target, WebResult result);

    Options options_;
    engine::MainThreadQueue& queue_;
    std::map<int, engine::AsyncPtr<WebResult>> pending_;
};

}  // namespace platform::web
