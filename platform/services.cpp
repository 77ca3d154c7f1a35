/*
 * Keeps one process-wide table of service pointers and hands the services out as references.
 * SetServices copies the pointers only, so the services must outlive their use. CurrentServices
 * returns the table unchecked, for reading or changing, while the named getters go through Need,
 * which throws when a pointer is null.
 */
#include "platform/services.h"

#include "engine/error.h"

namespace platform {
namespace {
Services g_services;

template <class T>
T& Need(T* service, const char* name) {
    if (!service) throw engine::EngineError(std::string("platform service \"") + name + "\" is not set");
    return *service;
}
}  // namespace

Services& CurrentServices() { return g_services; }
void SetServices(const Services& services) { g_services = services; }

StoredSettings& Settings() { return Need(g_services.settings, "stored settings"); }
Web& WebRequests() { return Need(g_services.web, "web"); }
Mailer& MailService() { return Need(g_services.mailer, "mail"); }
Files& DataFiles() { return Need(g_services.files, "files"); }
Device& ThisDevice() { return Need(g_services.device, "device"); }
Share& ShareSheet() { return Need(g_services.share, "share"); }
Toasts& ToastMessages() { return Need(g_services.toasts, "toasts"); }
ScreenCapture& Capture() { return Need(g_services.capture, "screen capture"); }
const BuildSettings& Build() { return Need(g_services.build, "build settings"); }
AdNetworks& Ads() { return Need(g_services.ads, "ad networks"); }

}  // namespace platform
