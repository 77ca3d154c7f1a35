/*
 * Sets up what the promotion tests run against: a copy of the fixtures behind a loopback server, a
 * real web client wrapped in a recorder, and build settings whose three document addresses lead to
 * that server or to a closed port. The server's address is known only at run time, so the
 * documents carry a placeholder that is filled in while they are copied. A test then names its
 * documents, plants cached files, opens a few scene objects and runs frames until the handler is
 * idle. The recorded addresses are shortened to paths for comparing.
 */
#include "tests/promo/promo_fixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/ads_ids.h"
#include "engine/scene_library.h"
#include "engine/scene_loader.h"
#include "platform/build_settings.h"
#include "promo/more_apps.h"
#include "promo/self_cross_promotion.h"

namespace promo_test {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path FixturePath(const std::string& name) { return fs::path(CAKE_TEST_FIXTURES) / "promo" / name; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Publish(const fs::path& into, const std::string& base) {
    const fs::path from = fs::path(CAKE_TEST_FIXTURES) / "promo";
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = into / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            // A directory is visited before its contents, so the folder exists by the time its
            // files are written.
            fs::create_directories(target);
            continue;
        }
        std::string content = ReadFile(entry.path());
        // Pictures are copied byte for byte. The placeholder is eight characters long, and each
        // search starts from the front again, so a base that contained it would never finish.
        if (entry.path().extension() == ".json")
            for (size_t at; (at = content.find("{server}")) != std::string::npos;) content.replace(at, 8, base);
        std::ofstream(target, std::ios::binary) << content;
    }
}

int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system for a free one; getsockname then tells which. The
    // socket never listens, so a connection is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

PromoTest::PromoTest() {
    Publish(site.Path(), server.Url(""));
    platform::CurlWeb::Options options;
    // Five seconds in all lets a request that hangs end well inside RunUntil's default ten.
    options.connect_timeout = 2s;
    options.total_timeout = 5s;
    t.Services().web = nullptr;
    curl = std::make_unique<platform::CurlWeb>(options);
    web = std::make_unique<RecordingWeb>(*curl);
    t.Services().web = web.get();
    // Class-wide state outlives a test; each starts as a fresh process would.
    SelfCrossPromotionHandler::_updatesChecked = false;
    NativeAdsHandler::_updatesChecked = false;
    MoreAppsHandler::_updatesChecked = false;
    AdsIds::instance = {};
    Documents("", "", "");
}

// Members go in reverse order, so the recorder is destroyed before the scene, which must not keep
// a pointer to it.
PromoTest::~PromoTest() { t.Services().web = nullptr; }

void PromoTest::Documents(const std::string& crossPromotion, const std::string& nativeAds, const std::string& moreApps) {
    // Read from the shipped file each time, so nothing of an earlier call remains.
    nlohmann::json settings = nlohmann::json::parse(ReadFile(fs::path(CAKE_SOURCE_ASSETS) / "settings.json"));
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/offline.json";
    auto address = [&](const std::string& name) { return name.empty() ? closed : Url(name); };
    settings["web"]["cross_promotion"] = address(crossPromotion);
    settings["web"]["native_ads"] = address(nativeAds);
    settings["web"]["more_apps"] = address(moreApps);
    settings["family"]["grown_ups_gate"] = 0;  // as every scene test runs (see SceneTest)
    // The assignment frees the previous settings, so the service pointer has to be set again at
    // once.
    t.build = std::make_unique<platform::BuildSettings>(platform::BuildSettings::FromText(settings.dump(), "settings.json"));
    t.Services().build = t.build.get();
}

void PromoTest::Cache(const std::string& fileName, const std::string& publishedName) {
    std::ofstream(DataPath(fileName), std::ios::binary) << ReadFile(site.Path() / publishedName);
}

void PromoTest::OpenShipped(const std::string& file, const std::string& sceneName, const std::vector<std::string>& names,
                            const std::function<void(nlohmann::json& objects)>& edit) {
    const nlohmann::json scene = nlohmann::json::parse(ReadFile(fs::path(CAKE_SOURCE_ASSETS) / "scenes" / file));
    nlohmann::json picked = {{"objects", nlohmann::json::array()}};
    for (const auto& o : scene["objects"])
        if (std::find(names.begin(), names.end(), o["name"].get<std::string>()) != names.end())
            picked["objects"].push_back(o);
    // Checked before the edit, which may index into the objects. A failure leaves this function
    // only; the caller goes on.
    ASSERT_EQ(picked["objects"].size(), names.size()) << file << " lacks one of the objects";
    if (edit) edit(picked["objects"]);
    auto& world = t.World();
    world.CommitScene(sceneName, engine::LoadScene(world, world.Scenes()->Assets(), picked, file));
}

void PromoTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // One frame comes before the first check, because a handler that has not started yet has no
    // running sequences and would pass for idle.
    t.Frame();
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "not done within the limit; requests so far: " << testing::PrintToString(Requests());
            return;
        }
        t.Frame();
        std::this_thread::sleep_for(1ms);
    }
}

std::vector<std::string> PromoTest::Requests() const {
    const std::string base = server.Url("");
    std::vector<std::string> out;
    // An address outside the server, such as the closed port's, stays whole.
    for (const std::string& url : web->requested)
        out.push_back(url.rfind(base, 0) == 0 ? url.substr(base.size()) : url);
    return out;
}

}  // namespace promo_test
