#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"
#include "shell/grown_ups_gate.h"
#include "engine/log.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/web.h"
#include "platform/web_validators.h"
#include "promo/picture.h"
#include "promo/promo_document.h"
#include "promo/result_sequence.h"

class AdsIds;

namespace promo {

// The address of a document: the ad configuration's value when it is up, else the build's.
std::string DocumentLink(std::string AdsIds::*field, const char* buildKey);
std::string RunningPackage();

// What the three promotion handlers share: a remote document cached in the data folder with
// one icon file per app, asked for at most once per process and taken only when its version
// is higher than the cached one. `Derived` holds the fields (SplashLoadCrossPromotion, logOn,
// configFileUrl, _currentDesc, the class-wide _updatesChecked), its log prefix kLog and
// updateUI; `Files` names its files.
//
// Download, parse and picture failures are only logged: the game goes on with what the
// cache holds. Nothing here reports by mail. The document is asked for with the validators
// of the cached copy, so an unchanged document costs a 304 and leaves the cache untouched.
// Icons come side by side, each within a few seconds, and one that is not a picture is
// deleted so that a later launch fetches it again.
template <class Derived, class Descriptor, class Files>
class CachedDocument : public engine::Behaviour {
public:
    // Sets the request flag and begins the download.
    void checkForUpdates() {
        Derived::_updatesChecked = true;
        StartSequence(DownloadJsonDescriptor(), "DownloadJsonDescriptor");
    }

    engine::StepSequence DownloadJsonDescriptor() {
        // Validators hold only for a cache that is there and reads.
        const platform::WebValidators held = Self()._currentDesc && Files::ConfigFileExists()
                                                  ? platform::ReadValidators(platform::DataFiles(), Files::SettingsFileName())
                                                  : platform::WebValidators{};
        // Named, not a temporary: it must live in the sequence's frame across the wait.
        const platform::WebRequest request = platform::ConditionalRequest(Self().configFileUrl, held);
        const platform::WebResult answer = co_await platform::WebRequests().Fetch(request);
        if (!answer.Ok()) {
            Error("WWW error: " + answer.error);
            co_return;
        }
        if (answer.NotModified()) {
            if (held.Empty()) Error("WWW error: HTTP 304 to a request without validators");
            else Info("Descriptor not modified");
            co_return;
        }
        Info("Descriptor downloaded");
        co_await AcceptDocument(answer.text, platform::ValidatorsOf(answer));
    }

    // _currentDesc = the cached file's document (nothing when it does not parse).
    void loadConfig() {
        auto text = platform::DataFiles().ReadText(Files::SettingsFileName());
        if (!text) lastParseProblem_ = "the file cannot be read";
        Self()._currentDesc = text ? parseResponse(*text) : std::nullopt;
    }

    std::optional<Descriptor> parseResponse(const std::string& text) {
        Descriptor descriptor;
        try {
            ReadAppsDocument(text, descriptor, [this](const nlohmann::json& node) { return parseItem(node); });
        } catch (const std::exception& e) {
            Error("Json parse error");
            lastParseProblem_ = e.what();
            return std::nullopt;
        }
        return descriptor;
    }

    AppItem parseItem(const nlohmann::json& node) { return ReadAppItem(node); }

    // Downloads icon `i` of the current document into its file; yields true or false.
    engine::StepSequence downloadImage(int i) {
        const auto& desc = Self()._currentDesc;
        if (!desc || i < 0 || i >= static_cast<int>(desc->Items.size())) {
            co_yield false;
            co_return;
        }
        const platform::WebRequest request{desc->Items[static_cast<size_t>(i)].IconUrl, {}, kIconTimeout};
        const platform::WebResult answer = co_await platform::WebRequests().Fetch(request);
        if (!answer.Ok()) {
            Error("WWW error: " + answer.error);
            co_yield false;
            co_return;
        }
        if (!platform::DataFiles().WriteBytes(Files::ImageFileName(i), answer.bytes)) {
            Error("could not write the icon file " + Files::GetImagePath(i));
            co_yield false;
            co_return;
        }
        co_yield true;
    }

    // Opens the store's details page of the app with that package identifier.
    // A grown-up lets it through first (see shell/grown_ups_gate.h).
    std::function<void()> getBtnAction(const std::string& packageId) {
        const std::string address = StorePageAddress(packageId);
        engine::World* world = &Self().GetWorld();
        return [world, address] { shell::OpenBehindGate(*world, address); };
    }

    // One icon's download may take this long: the loading overlay lasts five seconds.
    static constexpr std::chrono::milliseconds kIconTimeout{3000};

protected:
    Derived& Self() { return static_cast<Derived&>(*this); }

    void Info(const std::string& text) {
        if (Self().logOn) engine::Log::Info(Derived::kLog + text);
    }
    static void Error(const std::string& text) { engine::Log::Error(Derived::kLog + text); }

    // The start steps after the address is known: show from the cache and then ask for a
    // newer document, or ask first when there is no cache. A cache that does not parse (cut
    // short on disk, say) counts as none, so the next good download replaces it.
    void StartFromCache() {
        // Nothing fetched could be kept, and the folder has said why once: wait until it changes.
        if (!platform::DataFiles().FolderProblem().empty()) return;
        if (Files::ConfigFileExists()) {
            loadConfig();
            if (!Self()._currentDesc && !Derived::_updatesChecked) {
                Error("the cached descriptor " + Files::GetSettingsFilePath() + " cannot be read (" +
                      lastParseProblem_ + "); asking for it again");
                checkForUpdates();
            } else {
                StartSequence(Self().updateUI(false), "updateUI");
            }
        } else {
            checkForUpdates();
        }
        Info("data path: " + Files::GetSettingsFilePath());
    }

    // Takes a downloaded document when it is the first or a newer one: deletes the icons of
    // positions it no longer has, rewrites the cache (whole and atomically: a failed write
    // leaves the old file), then brings the icons and the screen up to date.
    // `validators` came with the text; they are kept beside the cache only while it is what
    // the server holds (also when its version is not new: asking again would change nothing).
    engine::StepSequence AcceptDocument(std::string text, platform::WebValidators validators = {}) {
        Derived& self = Self();
        std::optional<Descriptor> desc = parseResponse(text);
        if (!desc) {
            Error("Error parsing downloaded descriptor file");
            co_return;
        }
        bool forceReplace = false;
        platform::Files& files = platform::DataFiles();
        if (Files::ConfigFileExists()) {
            if (self._currentDesc) {
                if (self._currentDesc->Version >= desc->Version) {
                    Info("Downloaded version is not new.");
                    platform::KeepValidators(files, Files::SettingsFileName(), validators);
                    co_return;
                }
                for (int p = desc->AppsCount; p < self._currentDesc->AppsCount; ++p)
                    if (files.Exists(Files::ImageFileName(p))) files.Delete(Files::ImageFileName(p));
            }
            forceReplace = true;
        } else {
            Info("First time file load");
        }
        if (files.WriteText(Files::SettingsFileName(), text)) {
            platform::KeepValidators(files, Files::SettingsFileName(), validators);
        } else {
            Error("could not write " + Files::GetSettingsFilePath() + "; the cache on disk is as it was");
            platform::ForgetValidators(files, Files::SettingsFileName());
        }
        self._currentDesc = std::move(desc);
        co_await self.updateUI(forceReplace);
    }

    // Icon `position` of the current document as art for a UI image; the placeholder when
    // the file is missing or not a picture, with a line saying which.
    std::string IconArt(int position) {
        const std::optional<Sprite> sprite = Files::GetSprite(position);
        if (!sprite) {
            Error("icon " + std::to_string(position) + " is missing (" + Files::GetImagePath(position) +
                  "); showing a placeholder");
            return kPlaceholderArt;
        }
        if (sprite->placeholder) {
            Error("icon " + std::to_string(position) + " (" + Files::GetImagePath(position) + ") is not a picture: " +
                  sprite->problem + "; showing a placeholder");
            platform::DataFiles().Delete(Files::ImageFileName(position));  // fetched again next launch
        }
        return sprite->art;
    }

    // Icon `position`'s file is there and is a picture the panel can show.
    static bool IconReady(int position) {
        const std::optional<Sprite> sprite = Files::GetSprite(position);
        return sprite && !sprite->placeholder;
    }

    // Downloads that run side by side; the starter waits on `running`.
    struct IconFetches {
        int running = 0;
        std::vector<bool> busy;          // by position: a download is on its way
        std::vector<signed char> ready;  // by position, once checked after its download: 1 or 0
    };
    engine::StepSequence FetchIcon(int position, std::shared_ptr<IconFetches> fetches) {
        ResultSequence download;
        co_await download.Run(downloadImage(position));
        if (!download.Succeeded()) Error("Failed to load image");
        fetches->busy[static_cast<size_t>(position)] = false;
        --fetches->running;
    }
    // Starts the icons that are missing (every one when forced), each its own sequence.
    std::shared_ptr<IconFetches> StartIconFetches(bool forceReplace) {
        auto fetches = std::make_shared<IconFetches>();
        const int count = Self()._currentDesc->AppsCount;
        fetches->busy.assign(static_cast<size_t>(std::max(count, 0)), false);
        fetches->ready.assign(fetches->busy.size(), -1);
        for (int i = 0; i < count; ++i) {
            if (platform::DataFiles().Exists(Files::ImageFileName(i)) && !forceReplace) continue;
            fetches->busy[static_cast<size_t>(i)] = true;
            ++fetches->running;
            StartSequence(FetchIcon(i, fetches), "downloadImage");
        }
        return fetches;
    }

private:
    std::string lastParseProblem_;
};

}  // namespace promo
