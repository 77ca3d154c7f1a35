#pragma once
#include <exception>
#include <optional>
#include <memory>
#include <string>

#include "platform/sdl/sdl_window.h"

namespace engine {
class World;
class SceneLibrary;
}  // namespace engine

namespace platform {
class LocalFiles;
class SqliteSettings;
class BuildSettings;
class Web;
class Mailer;
class Share;
class ScreenCapture;
namespace ads_sim {
class SimAdNetworks;
}
}  // namespace platform

namespace platform::sdl {

class SceneRenderer;
class SdlAudio;
class SdlDevice;
class SdlToasts;
class SdlScreenCapture;
class InputPump;

struct DesktopOptions {
    std::string assetsRoot;
    // Empty: the app's own folder from SDL_GetPrefPath (under XDG_DATA_HOME when that is set).
    std::string dataFolder;
    // No window, no sound: the frame loop alone (smoke runs on machines without a display).
    bool headless = false;
    bool sound = true;
    WindowOptions window;
    // The scene a child is taken back to when a scene fails to load while playing (the
    // loader's line is in the log); empty: the game stays where it was.
    std::string fallbackScene;
};

// The game on a desktop: every platform service made and published, the window, the
// renderer, sound and input, and the world on the game's scenes. The game and the
// developer tools build on this; nothing else knows the concrete classes.
class DesktopGame {
public:
    // Throws engine::EngineError with one line when the settings, the scene index or the
    // display cannot be had.
    explicit DesktopGame(DesktopOptions options);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    engine::World& World() { return *world_; }
    engine::SceneLibrary& Scenes() { return *scenes_; }
    const std::string& DataFolder() const { return dataFolder_; }
    bool Headless() const { return !window_; }
    SdlWindow* Window() { return window_.get(); }
    SceneRenderer* Renderer() { return scene_.get(); }
    SdlToasts& Toasts() { return *toasts_; }
    SdlAudio* Audio() { return audio_.get(); }
    platform::ScreenCapture& Capture();

    // Reads every scene file of the index, dropping what is made; throws engine::EngineError
    // with the loader's line (file, JSON path, fault) for the first broken one. The first call
    // tells what the check made at start found; later calls read the files again.
    void CheckScenes();
    // Opens a scene by its name in the index at once.
    void Open(const std::string& scene);
    // Takes the pending events into the world's input; false once the game should end
    // (the window was closed or the game asked to quit).
    bool PumpEvents();
    // One frame: the world steps (it caps the time), toasts age, orphaned sounds stop. A
    // scene that failed to load opens the fallback scene; when that one fails too, or there
    // is none to go to, this throws engine::EngineError rather than leave a frozen screen.
    void Step(float seconds);
    // Draws the frame and shows it; nothing when headless. A frame that would show the same
    // picture as the last one is neither drawn nor shown: false then (and when headless).
    // `evenUnchanged`: drawn and shown all the same (measuring what drawing costs).
    bool Present(bool evenUnchanged = false);

    // The app's data folder as SDL gives it for this game.
    static std::string DefaultDataFolder();

private:
    struct CheckedScenes {
        std::unique_ptr<engine::SceneLibrary> library;
        std::exception_ptr problem;
    };
    static CheckedScenes CheckScenesBeside(std::string assets);
    // The settings, the data files, the web and the mailer.
    void MakeServices();

    std::string assets_;
    std::string dataFolder_;
    std::string fallbackScene_;
    std::unique_ptr<platform::LocalFiles> files_;
    std::unique_ptr<platform::SqliteSettings> settings_;
    std::unique_ptr<platform::BuildSettings> build_;
    std::unique_ptr<platform::Web> web_;
    std::unique_ptr<platform::Mailer> mailer_;
    std::optional<SdlVideo> video_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlDevice> device_;
    std::unique_ptr<SdlToasts> toasts_;
    std::unique_ptr<platform::Share> share_;
    std::unique_ptr<InputPump> input_;
    std::unique_ptr<engine::SceneLibrary> scenes_;
    std::exception_ptr sceneCheck_;
    bool sceneCheckPending_ = false;
    std::unique_ptr<engine::World> world_;
    // The ad networks draw their test ads with scene objects, so they need the world.
    std::unique_ptr<ads_sim::SimAdNetworks> ads_;
    std::unique_ptr<platform::ScreenCapture> capture_;
    bool quit_ = false;
};

}  // namespace platform::sdl
