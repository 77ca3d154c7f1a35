#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {
namespace {

template <typename F>
bool Resolve(void* handle, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

bool ResolveAll(void* h, CurlLibrary& c, std::string& missing) {
    // Every one is tried, so that `missing` names the first absent function.
    bool ok = true;
    ok &= Resolve(h, "curl_global_init", c.global_init, missing);
    ok &= Resolve(h, "curl_easy_init", c.easy_init, missing);
    ok &= Resolve(h, "curl_easy_cleanup", c.easy_cleanup, missing);
    ok &= Resolve(h, "curl_easy_setopt", c.easy_setopt, missing);
    ok &= Resolve(h, "curl_easy_getinfo", c.easy_getinfo, missing);
    ok &= Resolve(h, "curl_easy_perform", c.easy_perform, missing);
    ok &= Resolve(h, "curl_easy_strerror", c.easy_strerror, missing);
    ok &= Resolve(h, "curl_free", c.free, missing);
    ok &= Resolve(h, "curl_slist_append", c.slist_append, missing);
    ok &= Resolve(h, "curl_slist_free_all", c.slist_free_all, missing);
    ok &= Resolve(h, "curl_url", c.url, missing);
    ok &= Resolve(h, "curl_url_cleanup", c.url_cleanup, missing);
    ok &= Resolve(h, "curl_url_set", c.url_set, missing);
    ok &= Resolve(h, "curl_url_get", c.url_get, missing);
    ok &= Resolve(h, "curl_url_strerror", c.url_strerror, missing);
    ok &= Resolve(h, "curl_multi_init", c.multi_init, missing);
    ok &= Resolve(h, "curl_multi_cleanup", c.multi_cleanup, missing);
    ok &= Resolve(h, "curl_multi_add_handle", c.multi_add_handle, missing);
    ok &= Resolve(h, "curl_multi_remove_handle", c.multi_remove_handle, missing);
    ok &= Resolve(h, "curl_multi_perform", c.multi_perform, missing);
    ok &= Resolve(h, "curl_multi_poll", c.multi_poll, missing);
    ok &= Resolve(h, "curl_multi_wakeup", c.multi_wakeup, missing);
    ok &= Resolve(h, "curl_multi_info_read", c.multi_info_read, missing);
    return ok;
}

}  // namespace

std::optional<CurlLibrary> LoadCurl(const char* file, std::string& problem) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        problem = std::string("the web library cannot be loaded: ") + (error ? error : file);
        return std::nullopt;
    }
    CurlLibrary found{};
    std::string missing;
    if (!ResolveAll(handle, found, missing)) {
        problem = std::string("the web library ") + file + " lacks " + missing;
    } else if (found.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        problem = "the web library could not be initialised";
    } else {
        // Kept open for the rest of the run: transfers and their threads may outlive any owner.
        return found;
    }
    dlclose(handle);
    return std::nullopt;
}

const CurlLibrary* OpenCurl(std::string* problem) {
    static std::mutex mutex;
    static std::optional<CurlLibrary> library;
    std::lock_guard lock(mutex);
    if (!library) {
        std::string why;
        library = LoadCurl(CAKE_CURL_LIBRARY, why);
        if (!library && problem) *problem = why;
    }
    return library ? &*library : nullptr;
}

}  // namespace platform
