// doccheck <command> ...: see RunDoccheck. Loads the build settings for the default
// package identifier; "--settings <file>" before the command names another settings file.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/doccheck/doccheck.h"
#include "engine/log.h"
#include "platform/build_settings.h"
#include "platform/services.h"

// Peels an optional settings override off the arguments, publishes the build settings as a
// platform service when there are any, and lets RunDoccheck's result become the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string settingsFile = CAKE_DOCCHECK_SETTINGS;
    bool settingsNamed = false;
    if (args.size() >= 2 && args[0] == "--settings") {
        settingsFile = args[1];
        settingsNamed = true;
        args.erase(args.begin(), args.begin() + 2);
    }
    engine::Log::SetEcho(false);

    std::optional<platform::BuildSettings> build;
    // A default file that does not exist is passed over and no services are set; a named file
    // skips that test, so an exception from loading it ends the run with kUsage.
    if (settingsNamed || std::filesystem::exists(settingsFile)) {
        try {
            build = platform::BuildSettings::Load(settingsFile);
        } catch (const std::exception& e) {
            std::cout << "doccheck: " << e.what() << "\n";
            return doccheck::kUsage;
        }
        platform::Services services;
        // This pointer aims into build, so build lives outside the block and the services are
        // reset before main returns.
        services.build = &*build;
        platform::SetServices(services);
    }
    const int status = RunDoccheck(std::move(args), std::cout);
    platform::SetServices({});
    return status;
}
