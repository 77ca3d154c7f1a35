/*
 * Guards curl_global_init with a mutex and a flag, so racing callers set libcurl up once.
 */
#include "platform/net/curl_support.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {

bool InitCurlOnce() {
    static std::mutex mutex;
    static bool done = false;
    std::lock_guard lock(mutex);
    if (!done) done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return done;
}

}  // namespace platform
