#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async_value.h"

namespace platform {

// The answer to one HTTP GET: either an error text, or the body as text and bytes.
struct WebResult {
    std::string error;  // empty on success
    std::string text;
    std::vector<uint8_t> bytes;
    long status = 0;
    bool Ok() const { return error.empty(); }
};

class Web {
public:
    virtual ~Web() = default;
    // Starts the request; the result is set on the frame loop. A step sequence awaits it:
    //   auto answer = co_await web.Get(url);   // answer is const WebResult&
    virtual engine::AsyncPtr<WebResult> Get(const std::string& url) = 0;
};

}  // namespace platform
