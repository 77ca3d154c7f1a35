#pragma once
#include <curl/curl.h>

#include <optional>
#include <string>

namespace platform {

// libcurl's functions, the library opened the first time they are wanted rather than when the
// game starts: it brings some thirty libraries of its own (TLS, Kerberos, LDAP, name lookups,
// compression), and loading them all before the first frame costs a start several
// milliseconds for requests that come later.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_free) free;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_strerror) url_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
};

// The library opened and initialised for the whole program, once for the web client and the
// mailer together (any thread may ask). nullptr when it cannot be had, with the reason in
// `problem`; after a failure the next call tries again.
const CurlLibrary* OpenCurl(std::string* problem = nullptr);

// The library file of that name opened and initialised afresh, nothing kept; nullopt with the
// reason in `problem` when it cannot be had.
std::optional<CurlLibrary> LoadCurl(const char* file, std::string& problem);

}  // namespace platform
