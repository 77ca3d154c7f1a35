#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"
#include "platform/net/curl_web.h"
#include "platform/web.h"
#include "tests/support/http_test_server.h"
#include "tests/support/scene_test.h"

namespace promo_test {

inline const std::string kPackage = "com.sweetkitchen.cakemaker";
inline const std::string kDetails = "https://play.google.com/store/apps/details?id=";
std::filesystem::path FixturePath(const std::string& name);

// Copies tests/fixtures/promo into `into`, with "{server}" in the documents replaced by `base`.
void Publish(const std::filesystem::path& into, const std::string& base);
std::string ReadFile(const std::filesystem::path& path);
// A loopback port nobody listens on.
int ClosedPort();

// A real web client that remembers every address asked for, in order.
class RecordingWeb : public platform::Web {
public:
    explicit RecordingWeb(platform::Web& inner) : inner_(inner) {}
    engine::AsyncPtr<platform::WebResult> Get(const std::string& url) override {
        requested.push_back(url);
        headers.emplace_back();
        return inner_.Get(url);
    }
    engine::AsyncPtr<platform::WebResult> Fetch(const platform::WebRequest& request) override {
        requested.push_back(request.url);
        headers.push_back(request.headers);
        return inner_.Fetch(request);
    }
    std::vector<std::string> requested;
    std::vector<std::vector<std::pair<std::string, std::string>>> headers;  // of each request

private:
    platform::Web& inner_;
};

// The game's promotion objects against a real web server on loopback that serves a copy of
// the fixtures. Documents are named by file; the build's addresses are pointed at them.
class PromoTest : public ::testing::Test {
protected:
    PromoTest();
    ~PromoTest() override;

    // The server's address of a published file (leading slash added).
    std::string Url(const std::string& name) const { return server.Url("/" + name); }
    // The text of a published file, as the server gives it.
    std::string Published(const std::string& name) const { return ReadFile(site.Path() / name); }
    // Points the three document addresses at published files; an empty name is a closed port.
    void Documents(const std::string& crossPromotion, const std::string& nativeAds, const std::string& moreApps);
    // Puts a published file into the data folder under `fileName`, as an earlier run left it.
    void Cache(const std::string& fileName, const std::string& publishedName);
    std::string DataPath(const std::string& fileName) const { return t.dataFolder + "/" + fileName; }
    bool DataExists(const std::string& fileName) const { return std::filesystem::exists(DataPath(fileName)); }
    std::string DataText(const std::string& fileName) const { return ReadFile(DataPath(fileName)); }

    // Opens the named objects of a shipped scene file as the scene `sceneName`: the
    // promotion's own objects without the rest of the scene's game code.
    // `edit` may change the objects' JSON first.
    void OpenShipped(const std::string& file, const std::string& sceneName, const std::vector<std::string>& names,
                     const std::function<void(nlohmann::json& objects)>& edit = {});
    // Runs frames (real time, for real I/O) until `done`; fails the test after the limit.
    void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
    void RunUntilIdle(const engine::Behaviour& b) {
        RunUntil([&] { return b.RunningSequences() == 0; });
    }
    // Requests asked since the last Clear, as paths on the server ("/icons/pizza.png").
    std::vector<std::string> Requests() const;
    void ClearRequests() {
        web->requested.clear();
        web->headers.clear();
    }
    std::vector<std::string> Opened() const { return t.device.opened; }
    std::vector<std::string> Errors() const { return t.log.Texts(engine::LogLevel::Error); }
    std::vector<std::string> Infos() const { return t.log.Texts(engine::LogLevel::Info); }
    int Exceptions() const { return t.log.Count(engine::LogLevel::Exception); }

    cake_test::TempDir site;
    cake_test::HttpTestServer server{site.Path()};
    cake_test::SceneTest t{nullptr};
    std::unique_ptr<platform::CurlWeb> curl;
    std::unique_ptr<RecordingWeb> web;
};

}  // namespace promo_test
