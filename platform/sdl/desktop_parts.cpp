// The desktop's web, mail, device and share: libcurl and the desktop's own handlers.
#include <filesystem>

#include "engine/log.h"
#include "platform/build_settings.h"
#include "platform/local_files.h"
#include "platform/net/curl_mailer.h"
#include "platform/net/curl_web.h"
#include "platform/sdl/front_end_parts.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_share.h"

namespace platform::sdl {
namespace fs = std::filesystem;

namespace {
// An empty result stands for every way of having no password: no setting, an empty name, no such
// file, or a file that gives no value. Only the missing file is logged here.
std::string MailPassword(const BuildSettings& build, LocalFiles& files) {
    if (!build.Has("mail.password_file")) return {};
    const std::string name = build.Text("mail.password_file");
    if (name.empty()) return {};
    // An absolute name is used as it stands; a relative one is looked up through the data files.
    const std::string path = fs::path(name).is_absolute() ? name : files.PathOf(name);
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) {
        engine::Log::Info("mail: no password file in the data folder; crash reports are not sent");
        return {};
    }
    return CurlMailer::ReadPasswordFile(path).value_or("");
}
}  // namespace

std::unique_ptr<Web> MakeWeb() { return std::make_unique<CurlWeb>(); }

std::unique_ptr<Mailer> MakeMailer(const BuildSettings& build, LocalFiles& files) {
    CurlMailer::Options mail;
    mail.host = build.Text("mail.host");
    mail.port = build.Int("mail.port");
    mail.account = build.Text("mail.account");
    // The mailer is made even when this comes back empty, so callers get an object either way.
    mail.password = MailPassword(build, files);
    // Without a named file the option keeps its default.
    if (build.Has("mail.extra_ca_file") && !build.Text("mail.extra_ca_file").empty()) {
        const std::string ca = build.Text("mail.extra_ca_file");
        mail.extraCaFile = fs::path(ca).is_absolute() ? ca : files.PathOf(ca);
    }
    return std::make_unique<CurlMailer>(std::move(mail));
}

// DesktopGame passes a null renderer when there is no window and null audio when there is no
// sound; both are handed on unchecked, so SdlDevice has to accept them.
std::unique_ptr<SdlDevice> MakeDevice(StoredSettings& settings, const BuildSettings* build, SDL_Renderer* renderer,
                                      SdlAudio* audio) {
    return std::make_unique<SdlDevice>(settings, build, renderer, audio);
}

std::unique_ptr<Share> MakeShare() { return std::make_unique<SdlShare>(); }

}  // namespace platform::sdl
