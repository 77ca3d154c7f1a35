#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/async_value.h"

namespace platform {

// The answer to one HTTP GET: either an error text, or the body as text and bytes.
struct WebResult {
    std::string error;  // empty on success
    std::string text;
    std::vector<uint8_t> bytes;
    long status = 0;
    // The validators the server gave, for asking again only if the document changed.
    std::string etag;
    std::string lastModified;
    bool Ok() const { return error.empty(); }
    // 304: what the asker holds is still current; the body is empty.
    bool NotModified() const { return Ok() && status == 304; }
};

// A GET with request headers (say If-None-Match) and its own, shorter time limit.
struct WebRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds timeout{0};  // 0: the web service's own limit
};

class Web {
public:
    virtual ~Web() = default;
    // Starts the request; the result is set on the frame loop. A step sequence awaits it:
    //   auto answer = co_await web.Get(url);   // answer is const WebResult&
    virtual engine::AsyncPtr<WebResult> Get(const std::string& url) = 0;
    // The same with headers and a time limit; a web that cannot send them makes a plain GET.
    virtual engine::AsyncPtr<WebResult> Fetch(const WebRequest& request) { return Get(request.url); }
};

}  // namespace platform
