#include "platform/sdl/desktop_game.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>

#include "engine/error.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/scene_library.h"
#include "engine/world.h"
#include "platform/ads_sim/sim_config.h"
#include "platform/ads_sim/sim_networks.h"
#include "platform/build_settings.h"
#include "platform/local_files.h"
#include "platform/mailer.h"
#include "platform/sdl/allocator_tuning.h"
#include "platform/sdl/front_end_parts.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_capture.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_input.h"
#include "platform/share.h"
#include "platform/sdl/sdl_toasts.h"
#include "platform/sdl/text_cache.h"
#include "platform/services.h"
#include "platform/web.h"
#include "platform/threads.h"
#include "platform/store/sqlite_settings.h"

namespace platform::sdl {
namespace fs = std::filesystem;

namespace {
// Without a window there is no screen to read.
class NoScreen : public platform::ScreenCapture {
public:
    RgbImage CaptureScreen() override {
        engine::Log::Error("capture: there is no screen in a headless run");
        return {};
    }
    std::optional<std::vector<uint8_t>> EncodePng(const RgbImage& image) override { return EncodeRgbPng(image); }
};

// The window's icon, from beside the assets in the source tree or the icon theme once
// installed; nullptr without one.
SDL_Surface* LoadIcon(const std::string& assets) {
    const fs::path root(assets);
    const char* name = "com.sweetkitchen.cakemaker.svg";
    for (const fs::path& file : {root / "app" / name, root / ".." / ".." / "icons" / "hicolor" / "scalable" / "apps" / name}) {
        std::error_code ec;
        if (fs::exists(file, ec)) return IMG_Load(file.string().c_str());
    }
    return nullptr;
}

// The value of a task begun beside the window, or what it threw dropped: the window's own
// error is the one that is told.
template <typename T>
T Settle(std::future<T>& task) {
    try {
        return task.get();
    } catch (...) {
        return T{};
    }
}
}  // namespace

// The scene index read and every scene file checked with the loader, in a world of its own
// that nothing else sees (what it makes is dropped). A bad index throws; a bad scene file is
// kept for CheckScenes.
DesktopGame::CheckedScenes DesktopGame::CheckScenesBeside(std::string assets) {
    CheckedScenes checked;
    checked.library = std::make_unique<engine::SceneLibrary>(std::move(assets));
    try {
        engine::World scratch;
        checked.library->CheckAll(scratch);
    } catch (...) {
        checked.problem = std::current_exception();
    }
    return checked;
}

std::string DesktopGame::DefaultDataFolder() {
    char* path = SDL_GetPrefPath("SweetKitchen", "CakeMaker");
    if (!path) {
        // SDL gives no path when it cannot make the folder; name the same place, so that the
        // game says which folder it could not make and goes on without it.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        const fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : "/") / ".local" / "share";
        return (base / "SweetKitchen" / "CakeMaker").string();
    }
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

DesktopGame::DesktopGame(DesktopOptions options)
    : assets_(std::move(options.assetsRoot)), fallbackScene_(std::move(options.fallbackScene)) {
    TuneAllocator();
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw engine::EngineError(std::string("SDL cannot start: ") + SDL_GetError());
    dataFolder_ = options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder;
    // The display is connected before the threads below begin: its set-up takes half as
    // long again with them running beside it.
    if (!options.headless) video_.emplace();
    // Making the window and its GL context is the longest wait of a start; what needs no
    // window is read and checked on threads beside it meanwhile, and the sound device opened.
    // Without threads of its own, the same work is done when it is waited for.
    constexpr std::launch beside = kOwnThreads ? std::launch::async : std::launch::deferred;
    std::future<SDL_Surface*> made = std::async(beside, [this, headless = options.headless] {
        MakeServices();
        // No pattern: only fontconfig's set-up and caches, the slow part of finding the font.
        if (!headless) FindFont({});
        return headless ? nullptr : LoadIcon(assets_);
    });
    std::future<CheckedScenes> scenes = std::async(beside, CheckScenesBeside, assets_);
    if (!options.headless && options.sound) audio_ = std::make_unique<SdlAudio>(assets_);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> icon(nullptr, SDL_FreeSurface);
    try {
        if (!options.headless) window_ = std::make_unique<SdlWindow>(options.window);
    } catch (...) {
        // The threads finish before the error goes on; what they made goes with this object.
        if (SDL_Surface* surface = Settle(made)) SDL_FreeSurface(surface);
        Settle(scenes);
        throw;
    }
    icon.reset(made.get());
    CheckedScenes checked = scenes.get();
    scenes_ = std::move(checked.library);
    sceneCheck_ = checked.problem;
    sceneCheckPending_ = true;

    if (window_) {
        scene_ = std::make_unique<SceneRenderer>(window_->Renderer(), assets_);
        engine::Log::Info("window: drawing with the " + window_->RendererName() + " renderer");
        if (icon) SDL_SetWindowIcon(window_->Window(), icon.get());
    }
    device_ = MakeDevice(*settings_, build_.get(), window_ ? window_->Renderer() : nullptr, audio_.get());
    toasts_ = std::make_unique<SdlToasts>();
    share_ = MakeShare();
    input_ = std::make_unique<InputPump>();
    world_ = std::make_unique<engine::World>();
    world_->SetScenes(scenes_.get());
    world_->SetAudio(audio_.get());
    world_->SetQueue(&engine::MainThreadQueue::Main());
    if (window_) {
        window_->UpdateCamera(world_->GetInput().GetCamera());
        world_->SetSceneWarmup(&scene_->Warmup());
        capture_ = std::make_unique<SdlScreenCapture>(window_->Renderer(), *scene_, *world_, toasts_.get());
    } else {
        capture_ = std::make_unique<NoScreen>();
    }

    // Without a data folder there is no file to set the simulated ads by: the defaults serve.
    ads_ = std::make_unique<ads_sim::SimAdNetworks>(
        *world_, files_->FolderProblem().empty() ? ads_sim::LoadAdSimConfig(*files_) : ads_sim::AdSimConfig{});

    Services services;
    services.ads = ads_.get();
    services.settings = settings_.get();
    services.web = web_.get();
    services.mailer = mailer_.get();
    services.files = files_.get();
    services.device = device_.get();
    services.share = share_.get();
    services.toasts = toasts_.get();
    services.capture = capture_.get();
    services.build = build_.get();
    SetServices(services);
}

void DesktopGame::MakeServices() {
    files_ = std::make_unique<LocalFiles>(dataFolder_);
    // A folder that cannot be used has had its line; the settings then live for this run.
    if (files_->FolderProblem().empty()) settings_ = std::make_unique<SqliteSettings>(files_->PathOf("settings.db"));
    else settings_ = std::make_unique<SqliteSettings>();
    build_ = std::make_unique<BuildSettings>(BuildSettings::Load((fs::path(assets_) / "settings.json").string()));
    web_ = MakeWeb();
    mailer_ = MakeMailer(*build_, *files_);
}

DesktopGame::~DesktopGame() {
    // The scene goes first: its behaviours may still reach the services while it is torn down.
    world_.reset();
    ads_.reset();
    capture_.reset();
    SetServices({});
    scenes_.reset();
    scene_.reset();
    audio_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

platform::ScreenCapture& DesktopGame::Capture() { return *capture_; }

void DesktopGame::CheckScenes() {
    if (sceneCheckPending_) {
        // The check made beside the window at start.
        sceneCheckPending_ = false;
        if (sceneCheck_) std::rethrow_exception(sceneCheck_);
        return;
    }
    scenes_->CheckAll(*world_);
}

void DesktopGame::Open(const std::string& scene) { world_->OpenScene(scene); }

bool DesktopGame::PumpEvents() {
    engine::Input& input = world_->GetInput();
    if (window_) window_->UpdateCamera(input.GetCamera());
    const InputPump::Result r = input_->Pump(input, window_.get());
    if (r.redraw && scene_) scene_->Invalidate();
    if (r.renderReset && scene_) {
        engine::Log::Info("window: the renderer was reset; making the pictures again");
        scene_->RenderReset();
        if (auto* c = dynamic_cast<SdlScreenCapture*>(capture_.get())) c->RenderReset();
    }
    if (r.quit) quit_ = true;
    return !quit_;
}

void DesktopGame::Step(float seconds) {
    if (audio_) audio_->Poll();
    world_->Step(seconds);
    toasts_->Advance(world_->DeltaTime());
    // The world logged the loader's line and kept the old scene, whose loading screen
    // would wait for good.
    const std::optional<std::string> failed = scenes_->TakeFailedBuild();
    if (!failed) return;
    if (fallbackScene_.empty() || *failed == fallbackScene_)
        throw engine::EngineError("the scene \"" + *failed + "\" could not be loaded");
    engine::Log::Info("game: back to \"" + fallbackScene_ + "\" after \"" + *failed + "\" failed to load");
    world_->OpenScene(fallbackScene_);
}

bool DesktopGame::Present(bool evenUnchanged) {
    if (!window_) return false;
    window_->UpdateCamera(world_->GetInput().GetCamera());
    if (evenUnchanged) scene_->DrawEvenIfSame();
    if (!scene_->DrawIfChanged(*world_, toasts_.get())) return false;
    scene_->Present();
    return true;
}

}  // namespace platform::sdl
