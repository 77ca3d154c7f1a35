/*
 * Fills a table of libcurl function pointers from a library opened at run time. LoadCurl opens the
 * file, resolves the names and initialises libcurl, giving up at the first step that fails.
 * OpenCurl keeps one such table for the program behind a mutex.
 */
#include "platform/net/curl_library.h"

#include <mutex>

#include "platform/run_time_library.h"

namespace platform {
namespace {

// Each name must match its member, whose type comes from the curl header. A new member needs a
// line here, or it stays null.
void ResolveAll(RunTimeLibrary& l, CurlLibrary& c) {
    l.Resolve("curl_global_init", c.global_init);
    l.Resolve("curl_easy_init", c.easy_init);
    l.Resolve("curl_easy_cleanup", c.easy_cleanup);
    l.Resolve("curl_easy_setopt", c.easy_setopt);
    l.Resolve("curl_easy_getinfo", c.easy_getinfo);
    l.Resolve("curl_easy_perform", c.easy_perform);
    l.Resolve("curl_easy_strerror", c.easy_strerror);
    l.Resolve("curl_free", c.free);
    l.Resolve("curl_slist_append", c.slist_append);
    l.Resolve("curl_slist_free_all", c.slist_free_all);
    l.Resolve("curl_url", c.url);
    l.Resolve("curl_url_cleanup", c.url_cleanup);
    l.Resolve("curl_url_set", c.url_set);
    l.Resolve("curl_url_get", c.url_get);
    l.Resolve("curl_url_strerror", c.url_strerror);
    l.Resolve("curl_multi_init", c.multi_init);
    l.Resolve("curl_multi_cleanup", c.multi_cleanup);
    l.Resolve("curl_multi_add_handle", c.multi_add_handle);
    l.Resolve("curl_multi_remove_handle", c.multi_remove_handle);
    l.Resolve("curl_multi_perform", c.multi_perform);
    l.Resolve("curl_multi_poll", c.multi_poll);
    l.Resolve("curl_multi_wakeup", c.multi_wakeup);
    l.Resolve("curl_multi_info_read", c.multi_info_read);
}

}  // namespace

std::optional<CurlLibrary> LoadCurl(const char* file, std::string& problem) {
    RunTimeLibrary library(file, "the web library", problem);
    if (!library.Open()) return std::nullopt;
    CurlLibrary found{};
    ResolveAll(library, found);
    if (!library.AllFound(problem)) return std::nullopt;
    // Must come before any handle is made, so no caller gets the table until it has succeeded.
    if (found.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        problem = "the web library could not be initialised";
        return std::nullopt;
    }
    // Kept open for the rest of the run: transfers and their threads may outlive any owner.
    library.Keep();
    return found;
}

const CurlLibrary* OpenCurl(std::string* problem) {
    static std::mutex mutex;
    static std::optional<CurlLibrary> library;
    // Held during the load too, so a second thread waits for the first instead of initialising
    // libcurl twice.
    std::lock_guard lock(mutex);
    if (!library) {
        std::string why;
        library = LoadCurl(CAKE_CURL_LIBRARY, why);
        if (!library && problem) *problem = why;
    }
    // Once filled the table is not replaced, so callers may hold on to the pointer.
    return library ? &*library : nullptr;
}

}  // namespace platform
