#pragma once
#include <string>
#include <vector>

namespace platform {

// What the crash report tells about the machine.
struct DeviceInfo {
    std::string model;
    std::string name;
    std::string kind;  // "Unknown", "Handheld", "Console" or "Desktop"
    std::string uniqueIdentifier;
    std::string operatingSystem;
    int systemMemoryMB = 0;
    std::string processorType;
    int processorCount = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    float screenDpi = 0;  // dots per inch; 0 when the system does not say
    bool fullScreen = false;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    int graphicsMemoryMB = 0;
    int maxTextureSize = 0;
};

enum class PlatformKind { Desktop, Android, IPhone, Other };

class Device {
public:
    virtual ~Device() = default;
    virtual DeviceInfo Info() = 0;
    virtual void Vibrate() = 0;
    virtual void Quit() = 0;
    // Opens a web or store address with the system's handler; never through a shell.
    virtual void OpenUrl(const std::string& url) = 0;
    virtual std::string PackageIdentifier() = 0;
    virtual PlatformKind Kind() = 0;
    virtual bool InternetReachable() = 0;
    virtual void SetAudioPaused(bool paused) = 0;
    virtual bool AudioPaused() = 0;
    // The languages the person prefers, best first, as locales ("it_IT", "de-CH", "fr").
    virtual std::vector<std::string> PreferredLanguages() { return {}; }
};

}  // namespace platform
