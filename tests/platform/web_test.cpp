/*
 * Runs the curl web client against a small HTTP server on the loopback address and checks what
 * comes back: bodies, status errors, refusals, redirects, time and size limits, certificates and
 * conditional requests. A request returns an answer object at once, a worker thread does the
 * transfer, and the result is set only when the main thread queue is drained. The tests therefore
 * pump that queue themselves, mostly through DrainUntil, and read an answer once it is ready. The
 * queue has to outlive the client, because the client still posts to it while it is being
 * destroyed. One test leaves the client aside and checks how the curl library is loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "engine/main_thread_queue.h"
#include "platform/net/curl_library.h"
#include "platform/net/curl_web.h"
#include "platform/url.h"
#include "tests/support/http_test_server.h"

namespace {

using cake_test::DrainUntil;
using cake_test::HttpTestServer;
using platform::CurlWeb;
using platform::WebResult;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, with no error of its own.
std::string ReadFixture(const std::string& relative) {
    std::ifstream in(std::string(CAKE_TEST_FIXTURES) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


class WebTest : public ::testing::Test {
protected:
    // Declared before any CurlWeb in a test body, so it outlives them.
    engine::MainThreadQueue queue;
    HttpTestServer server;

    // Both limits are below the 10 seconds Fetch waits by default, so a stuck transfer ends with
    // the client's own error before the test gives up.
    static CurlWeb::Options Quick() {
        CurlWeb::Options o;
        o.connect_timeout = 2s;
        o.total_timeout = 5s;
        return o;
    }

    WebResult Fetch(CurlWeb& web, const std::string& url, std::chrono::milliseconds limit = 10s) {
        auto answer = web.Get(url);
        EXPECT_TRUE(DrainUntil(queue, [&] { return answer->Ready(); }, limit)) << "no answer for " << url;
        return answer->Ready() ? answer->Get() : WebResult{"test gave up waiting"};
    }
};

TEST_F(WebTest, FixtureFileArrivesAsTextAndBytes) {
    CurlWeb web(Quick(), queue);

    WebResult text = Fetch(web, server.Url("/servers/web/greeting.txt"));
    ASSERT_TRUE(text.Ok()) << text.error;
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.text, ReadFixture("servers/web/greeting.txt"));
    EXPECT_EQ(std::string(text.bytes.begin(), text.bytes.end()), text.text);

    // Every byte value, NUL and high bytes included, survives untouched.
    WebResult binary = Fetch(web, server.Url("/servers/web/all_bytes.bin"));
    ASSERT_TRUE(binary.Ok()) << binary.error;
    ASSERT_EQ(binary.bytes.size(), 256u);
    // The fixture holds the values 0 to 255 in order, so each byte equals its index. The first is
    // NUL, and the text size checked below shows that the text does not stop there.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(binary.bytes[i], i) << "byte " << i;
    EXPECT_EQ(binary.text.size(), 256u);
}

// Statuses of 400 and above become an error that names the status and drops the body, while 200
// and 204 leave the error empty. The error is compared whole, not by a part of it.
TEST_F(WebTest, HttpStatusDecidesErrorOrBody) {
    CurlWeb web(Quick(), queue);
    struct Case {
        std::string path;
        std::string error;  // empty: success
    };
    const std::vector<Case> cases = {
        {"/status/404", "HTTP 404"},
        {"/status/500", "HTTP 500"},
        {"/status/403", "HTTP 403"},
        {"/status/400", "HTTP 400"},
        {"/servers/web/no_such_file.txt", "HTTP 404"},
        {"/status/200", ""},
        {"/status/204", ""},
    };
    for (const auto& c : cases) {
        WebResult r = Fetch(web, server.Url(c.path));
        EXPECT_EQ(r.error, c.error) << c.path;
        if (!c.error.empty()) {
            EXPECT_FALSE(r.Ok()) << c.path;
            EXPECT_TRUE(r.text.empty() && r.bytes.empty()) << c.path << ": an error carries no body";
        }
    }
}

TEST_F(WebTest, AddressesThatAreNotWebAreRefusedThroughTheQueue) {
    CurlWeb web(Quick(), queue);
    // The last address is built with its length of 20, since a plain literal would end at the NUL
    // and leave a valid address. The ftp one points at the running test server, where something
    // does listen.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "FILE:///etc/hostname",
        "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/servers/web/greeting.txt",
        "gopher://127.0.0.1/",
        "javascript:alert(1)",
        "127.0.0.1/servers/web/greeting.txt",
        "",
        "not an address at all",
        std::string("http://127.0.0.1/a\0b", 20),
    };
    for (const auto& url : refused) {
        auto answer = web.Get(url);
        // Even a refusal known at once must not be set inside Get; callers may rely on answers
        // arriving during a drain.
        EXPECT_FALSE(answer->Ready()) << url << ": answered outside the frame loop";
        queue.Drain();
        ASSERT_TRUE(answer->Ready()) << url << ": a refusal needs no worker, one drain delivers it";
        EXPECT_FALSE(answer->Get().Ok()) << url;
        EXPECT_TRUE(answer->Get().bytes.empty()) << url;
    }
    // The refusal says why, in words.
    auto ftp = web.Get("ftp://127.0.0.1/x");
    queue.Drain();
    EXPECT_THAT(ftp->Get().error, HasSubstr("only http and https"));
}

// These addresses do start with http or https and fail later, in the parser: an unclosed bracket,
// a space in the host, and port 99999, above the highest port 65535. The parser's own reason
// follows the fixed words.
TEST_F(WebTest, WebAddressesTheParserRefusesFailThroughTheQueueWithItsReason) {
    CurlWeb web(Quick(), queue);
    for (const std::string url : {"http://[::1/x", "https://exa mple.com/", "http://127.0.0.1:99999/"}) {
        const WebResult result = Fetch(web, url);
        EXPECT_FALSE(result.Ok()) << url;
        EXPECT_THAT(result.error, HasSubstr("not a valid web address: ")) << url;
    }
    // The web client goes on serving after them.
    EXPECT_TRUE(Fetch(web, server.Url("/servers/web/greeting.txt")).Ok());
}

TEST(CurlLibrary, AMissingLibraryIsRefusedWithTheLoadersReason) {
    std::string problem;
    // The loader returns false and writes its reason into problem, which the next call overwrites.
    EXPECT_FALSE(platform::LoadCurl("libcake-no-such-web-library.so.4", problem));
    EXPECT_THAT(problem, HasSubstr("the web library cannot be loaded: "));
    EXPECT_THAT(problem, HasSubstr("libcake-no-such-web-library.so.4"));
    // A library without libcurl's functions: the first one missing is named.
    EXPECT_FALSE(platform::LoadCurl("libz.so.1", problem));
    EXPECT_THAT(problem, HasSubstr("lacks curl_global_init"));
    // Opening the real library after two failed loads shows that a failure does not stick.
    EXPECT_NE(platform::OpenCurl(), nullptr) << "the installed library opens";
}

TEST_F(WebTest, RedirectsAreFollowedOnlyToWebAddresses) {
    CurlWeb web(Quick(), queue);

    // The target is percent-encoded so that its own colons and slashes stay inside the "to" value.
    WebResult followed = Fetch(web, server.Url("/redirect?to=" + platform::PercentEncode(server.Url("/servers/web/greeting.txt"))));
    ASSERT_TRUE(followed.Ok()) << followed.error;
    EXPECT_EQ(followed.text, ReadFixture("servers/web/greeting.txt"));

    // The ftp target is our own port, so only a refusal (not a failed connect) passes.
    const std::string port = std::to_string(server.Port());
    const std::vector<std::string> targets = {"file:///etc/passwd", "FILE:///etc/hostname",
                                              "ftp://127.0.0.1:" + port + "/x", "gopher://127.0.0.1:" + port + "/"};
    for (const auto& target : targets) {
        WebResult r = Fetch(web, server.Url("/redirect?to=" + platform::PercentEncode(target)));
        EXPECT_FALSE(r.Ok()) << target;
        // The word "protocol" tells a refused scheme from a transfer that was tried and failed for
        // another reason.
        EXPECT_THAT(r.error, HasSubstr("protocol")) << target;
        EXPECT_TRUE(r.bytes.empty()) << target;
    }
}

TEST_F(WebTest, FiveRedirectsAreFollowedButNotSix) {
    CurlWeb web(Quick(), queue);
    // Wraps the address from the inside out, encoding it once more per hop. chain(2) is a redirect
    // to a redirect to the greeting, and each answer from the server peels off one layer.
    auto chain = [&](int hops) {
        std::string url = server.Url("/servers/web/greeting.txt");
        for (int i = 0; i < hops; ++i) url = server.Url("/redirect?to=" + platform::PercentEncode(url));
        return url;
    };
    // Quick sets no redirect limit, so five is the client's default.
    WebResult five = Fetch(web, chain(5));
    EXPECT_TRUE(five.Ok()) << five.error;
    EXPECT_EQ(five.text, ReadFixture("servers/web/greeting.txt"));

    WebResult six = Fetch(web, chain(6));
    EXPECT_FALSE(six.Ok());
    EXPECT_THAT(six.error, HasSubstr("redirect"));
}

TEST_F(WebTest, HangingServerTimesOutAndSlowOneWithinTheLimitDoesNot) {
    CurlWeb::Options o = Quick();
    // Shorter than the 5 seconds of Quick, so the upper bound below can tell which limit ended the
    // request.
    o.total_timeout = 600ms;
    CurlWeb web(o, queue);

    const auto start = std::chrono::steady_clock::now();
    WebResult hang = Fetch(web, server.Url("/hang"));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(hang.Ok());
    EXPECT_THAT(hang.error, HasSubstr("Timeout"));
    // The lower bound leaves 100 ms of slack under the 600 ms limit and rules out a request that
    // failed at once; the upper one leaves room for a busy machine.
    EXPECT_GE(took, 500ms);
    EXPECT_LT(took, 3s);

    WebResult slow = Fetch(web, server.Url("/slow?ms=100"));
    EXPECT_TRUE(slow.Ok()) << slow.error;
    EXPECT_EQ(slow.text, "slow");
}

TEST_F(WebTest, NothingListeningIsAnError) {
    CurlWeb web(Quick(), queue);
    // Nothing accepts on this port, so the connection itself fails and no HTTP status is involved.
    WebResult r = Fetch(web, "http://127.0.0.1:" + std::to_string(cake_test::UnusedLoopbackPort()) + "/");
    EXPECT_FALSE(r.Ok());
    EXPECT_THAT(r.error, HasSubstr("connect"));
}

TEST_F(WebTest, BodiesOverTheCapAreRefused) {
    CurlWeb::Options o = Quick();
    // This is 65536 bytes, the number the cases and the error text use.
    o.max_body_bytes = 64 * 1024;
    CurlWeb web(o, queue);
    struct Case {
        std::string path;
        bool ok;
    };
    // The cap is inclusive: 65536 bytes pass and 65537 do not, with or without an announced
    // length. The endless body has no size to announce, so it can only fail this way if the client
    // counts while reading and stops the transfer.
    const std::vector<Case> cases = {
        {"/big?bytes=65536", true},             // exactly the cap
        {"/big?bytes=65536&nolength=1", true},
        {"/big?bytes=65537", false},            // announced too big
        {"/big?bytes=65537&nolength=1", false}, // found too big while reading
        {"/big?bytes=5000000&nolength=1", false},
        {"/endless", false},
    };
    for (const auto& c : cases) {
        WebResult r = Fetch(web, server.Url(c.path));
        EXPECT_EQ(r.Ok(), c.ok) << c.path << ": " << r.error;
        if (c.ok) {
            EXPECT_EQ(r.bytes.size(), 65536u) << c.path;
        } else {
            EXPECT_THAT(r.error, HasSubstr("larger than the limit of 65536 bytes")) << c.path;
            EXPECT_TRUE(r.bytes.empty()) << c.path;
        }
    }
}

TEST_F(WebTest, AnswerWaitsInTheQueueUntilDrained) {
    CurlWeb web(Quick(), queue);
    auto answer = web.Get(server.Url("/servers/web/greeting.txt"));

    // Watches the queue without draining it, which separates the worker handing over a result from
    // the frame loop delivering it.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (queue.Empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    ASSERT_FALSE(queue.Empty()) << "the worker never handed anything back";
    EXPECT_FALSE(answer->Ready()) << "set from the worker thread";

    queue.Drain();
    ASSERT_TRUE(answer->Ready());
    EXPECT_TRUE(answer->Get().Ok()) << answer->Get().error;
}

TEST_F(WebTest, ManyRequestsAllComplete) {
    CurlWeb::Options o = Quick();
    // With 48 requests and 4 places, the rest have to start as earlier ones finish; a place that
    // was not given back would leave some unanswered.
    o.max_parallel = 4;  // most of them wait their turn
    CurlWeb web(o, queue);
    const std::string greeting = ReadFixture("servers/web/greeting.txt");

    struct Pending {
        std::string path;
        engine::AsyncPtr<WebResult> answer;
    };
    std::vector<Pending> pending;
    for (int i = 0; i < 48; ++i) {
        std::string path;
        // Four kinds take turns, so quick, slow and failing requests run side by side. The last
        // kind asks for 1003, 1007 and so on up to 1047 bytes, a different size each time, so
        // answers that were swapped show up.
        switch (i % 4) {
            case 0: path = "/servers/web/greeting.txt"; break;
            case 1: path = "/slow?ms=30"; break;
            case 2: path = "/status/404"; break;
            default: path = "/big?bytes=" + std::to_string(1000 + i); break;
        }
        pending.push_back({path, web.Get(server.Url(path))});
    }
    ASSERT_TRUE(DrainUntil(queue, [&] {
        for (const auto& p : pending)
            if (!p.answer->Ready()) return false;
        return true;
    }, 20s));
    // The index gives the kind again, by the same i % 4 as above, whatever order the answers
    // arrived in.
    for (size_t i = 0; i < pending.size(); ++i) {
        const WebResult& r = pending[i].answer->Get();
        switch (i % 4) {
            case 0: EXPECT_EQ(r.text, greeting) << r.error; break;
            case 1: EXPECT_EQ(r.text, "slow") << r.error; break;
            case 2: EXPECT_EQ(r.error, "HTTP 404"); break;
            default: EXPECT_EQ(r.bytes.size(), 1000 + i) << r.error; break;
        }
    }
}

TEST_F(WebTest, ShutdownDoesNotWaitForHangingServers) {
    std::vector<engine::AsyncPtr<WebResult>> answers;
    // Held by pointer so that the test chooses the moment of destruction.
    auto web = std::make_unique<CurlWeb>(CurlWeb::Options{}, queue);  // 30 s timeouts
    for (int i = 0; i < 10; ++i) answers.push_back(web->Get(server.Url(i % 2 ? "/hang" : "/slow?ms=20000")));
    // Real time for the transfers to get under way; no answer can come in that time.
    DrainUntil(queue, [] { return false; }, 300ms);

    const auto start = std::chrono::steady_clock::now();
    // Destroying the client has to cut off transfers that would otherwise run for 20 seconds or
    // more. One second is far below that and below the client's timeouts.
    web.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    // Whoever waited is told, on the frame loop.
    queue.Drain();
    for (const auto& a : answers) {
        ASSERT_TRUE(a->Ready());
        EXPECT_THAT(a->Get().error, HasSubstr("cancelled"));
    }
}

TEST(WebTls, SelfSignedCertificateIsTrustedOnlyWhenItsFileIsGiven) {
    engine::MainThreadQueue queue;
    // Declared before the servers, so the certificate files stay in place until both servers are
    // gone.
    cake_test::TempDir dir;
    // The first certificate covers the name and the address the test server is reached by; the
    // second is made out to a host that neither server answers as.
    auto good = cake_test::MakeSelfSignedCertificate(dir.Path(), "loopback", {"localhost"}, {"127.0.0.1"});
    auto wrong_name = cake_test::MakeSelfSignedCertificate(dir.Path(), "elsewhere", {"elsewhere.invalid"}, {});
    HttpTestServer server(CAKE_TEST_FIXTURES, HttpTestServer::Tls{good.cert_file, good.key_file});
    HttpTestServer misnamed(CAKE_TEST_FIXTURES, HttpTestServer::Tls{wrong_name.cert_file, wrong_name.key_file});
    const std::string path = "/servers/web/greeting.txt";

    // The trusted file is part of the options a client is built with, so each call makes a new
    // client. The result is returned by value and outlives it.
    auto fetch = [&](const CurlWeb::Options& o, const std::string& url) {
        CurlWeb web(o, queue);
        auto answer = web.Get(url);
        EXPECT_TRUE(DrainUntil(queue, [&] { return answer->Ready(); }, 10s));
        return answer->Ready() ? answer->Get() : WebResult{"test gave up waiting"};
    };

    CurlWeb::Options system_only;
    system_only.total_timeout = 5s;
    WebResult untrusted = fetch(system_only, server.Url(path));
    EXPECT_FALSE(untrusted.Ok());
    EXPECT_THAT(untrusted.error, HasSubstr("certificate"));
    EXPECT_TRUE(untrusted.bytes.empty());

    CurlWeb::Options with_ca = system_only;
    with_ca.extra_ca_file = good.cert_file;
    // Once by address and once by name, since the certificate lists both and each is matched on
    // its own.
    for (const std::string& url : {server.Url(path), server.UrlByName(path)}) {
        WebResult trusted = fetch(with_ca, url);
        ASSERT_TRUE(trusted.Ok()) << url << ": " << trusted.error;
        EXPECT_EQ(trusted.text, ReadFixture("servers/web/greeting.txt"));
    }

    // A trusted certificate made out to another host is still refused.
    CurlWeb::Options trust_misnamed = system_only;
    // With this certificate trusted, the host name is the only thing left to object to, and the
    // error has to say so.
    trust_misnamed.extra_ca_file = wrong_name.cert_file;
    WebResult mismatch = fetch(trust_misnamed, misnamed.Url(path));
    EXPECT_FALSE(mismatch.Ok());
    EXPECT_THAT(mismatch.error, HasSubstr("host name"));
    EXPECT_TRUE(mismatch.bytes.empty());
}

}  // namespace

namespace {

// Validators come back with the answer; sent again, they get a 304 with no body, by ETag and by
// date alike. Headers that would split the request are refused before anything is sent.
TEST_F(WebTest, ConditionalRequestsGet304AndHeadersCannotSplitTheRequest) {
    CurlWeb web(Quick(), queue);
    const auto fetch = [&](const platform::WebRequest& request) {
        auto answer = web.Fetch(request);
        EXPECT_TRUE(DrainUntil(queue, [&] { return answer->Ready(); }, 10s));
        return answer->Ready() ? answer->Get() : WebResult{"test gave up waiting"};
    };
    const std::string url = server.Url("/servers/web/greeting.txt");
    // The three parts are the address, the headers and a time limit; the last two are left empty
    // here. The validators of this answer feed the cases below.
    const WebResult first = fetch({url, {}, {}});
    ASSERT_TRUE(first.Ok()) << first.error;
    EXPECT_FALSE(first.etag.empty());
    EXPECT_FALSE(first.lastModified.empty());

    // In rows that expect an error the status is not compared. The last row gives the request its
    // own 300 ms limit, and "imeout" matches the word with either a capital or a small first
    // letter.
    const struct {
        const char* name;
        platform::WebRequest request;
        long status;
        std::string error;  // a part of it; empty: none
    } cases[] = {
        {"the same ETag", {url, {{"If-None-Match", first.etag}}, {}}, 304, ""},
        {"the same date", {url, {{"If-Modified-Since", first.lastModified}}, {}}, 304, ""},
        {"another ETag", {url, {{"If-None-Match", "\"other\""}}, {}}, 200, ""},
        {"a line break in a value", {url, {{"If-None-Match", "x\r\nHost: elsewhere"}}, {}}, 0, "not a valid request header"},
        {"a colon in a name", {url, {{"X-A: b", "c"}}, {}}, 0, "not a valid request header"},
        {"its own short limit", {server.Url("/hang"), {}, 300ms}, 0, "imeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WebResult answer = fetch(c.request);
        if (!c.error.empty()) {
            EXPECT_THAT(answer.error, HasSubstr(c.error));
            continue;
        }
        ASSERT_TRUE(answer.Ok()) << answer.error;
        EXPECT_EQ(answer.status, c.status);
        // A 304 counts as a success with an empty text, unlike a 404, which is an error. With
        // another ETag the server sends the whole body again under status 200.
        EXPECT_EQ(answer.NotModified(), c.status == 304);
        EXPECT_EQ(answer.text.empty(), c.status == 304);
    }
}

}  // namespace
