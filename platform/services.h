#pragma once

namespace platform {

class StoredSettings;
class Web;
class Mailer;
class Files;
class Device;
class Share;
class Toasts;
class ScreenCapture;
class BuildSettings;
class AdNetworks;

// The platform services of the running game. app/ (or a test) fills this in before the first
// scene opens; game code reaches the outside world only through it.
struct Services {
    StoredSettings* settings = nullptr;
    Web* web = nullptr;
    Mailer* mailer = nullptr;
    Files* files = nullptr;
    Device* device = nullptr;
    Share* share = nullptr;
    Toasts* toasts = nullptr;
    ScreenCapture* capture = nullptr;
    const BuildSettings* build = nullptr;
    AdNetworks* ads = nullptr;  // the ad network SDKs
};

// The current services; throws an engine error naming the service when one is missing.
Services& CurrentServices();
void SetServices(const Services& services);

StoredSettings& Settings();
Web& WebRequests();
Mailer& MailService();
Files& DataFiles();
Device& ThisDevice();
Share& ShareSheet();
Toasts& ToastMessages();
ScreenCapture& Capture();
const BuildSettings& Build();
AdNetworks& Ads();

}  // namespace platform
