#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/press_holds.h"
#include "engine/scene_library.h"
#include "engine/world.h"
#include "platform/ads_sim/sim_networks.h"
#include "platform/ads_sim/sim_scheduler.h"
#include "platform/build_settings.h"
#include "platform/local_files.h"
#include "platform/services.h"
#include "tests/support/fake_platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_process.h"

namespace cake_test {

// Runs a scene file headless, as a child would play it: frames of 1/60 s, a pointer that
// presses, drags and releases, the back key. Platform services are fakes that record what
// the game asked for; stored settings live in memory unless a test brings its own.
class SceneTest {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Opens the scene by its name in the index of `assetsRoot` (the game's own assets by default).
    explicit SceneTest(const std::string& scene, const std::string& assetsRoot = CAKE_SOURCE_ASSETS);
    // An empty world on the given assets, for tests that build objects in code.
    explicit SceneTest(std::nullptr_t, const std::string& assetsRoot = CAKE_SOURCE_ASSETS);
    ~SceneTest();

    engine::World& World() { return world_; }
    void Open(const std::string& scene);

    // Time.
    void Frame();
    void Advance(float seconds);  // whole frames, rounded up
    double Time() const { return world_.Time(); }
    // Steps frames until game time reaches `time`.
    void FramesUntil(double time);
    // A transition due at `due`: the scene is still `from` a few frames before, and `to` then.
    void ExpectSceneChangeAt(double due, const std::string& from, const std::string& to);
    // A kitchen's OK button tapped: the loading overlay at once, with one click (or with no
    // click at all), and the change from `from` to `to` 5.1 s after the tap.
    void ExpectOkLoads(const std::string& from, const std::string& to, bool clicks = true);

    // The pointer, at world points or on named objects (their position).
    void Press(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Release();
    void TapAt(engine::Vec2 at);
    void TapOn(const std::string& name);
    // Lets a double tap's time pass, so that the next tap near the last one is a tap of its own
    // and not the bounce of the last (see engine/input_router.h).
    void AfterDoubleTap() { Advance(static_cast<float>(engine::PressHolds::kDoubleTap)); }
    // Presses on `from`, moves over `seconds` to the point, and releases if asked.
    void DragTo(const std::string& from, engine::Vec2 to, float seconds = 0.2f, bool release = true);
    // Drags `from` onto `target` and holds it there for `hold` seconds before letting go.
    void DragOnto(const std::string& from, const std::string& target, float hold = 0.3f);
    void Back();
    // The grown-ups' gate before every way out of the game; off in scene tests unless switched on.
    void SetGrownUpsGate(bool on) { *build = build->WithInt("family.grown_ups_gate", on ? 1 : 0); }
    void SetBuildInt(const std::string& key, int value) { *build = build->WithInt(key, value); }
    // Taps the answer of the gate that is up on its key pad, or a wrong first key.
    void AnswerGrownUpsGate(bool right = true);
    // The spoken lines (the grown-ups' "voice" setting); off in scene tests unless switched on,
    // so that what a test hears is the scene's own sounds. Hints still come back, silently.
    void SetVoice(bool on) { settings.SetInt("voice", on ? 1 : 0); }

    // Objects.
    engine::ObjectHandle Find(const std::string& name) const { return world_.Find(name); }
    engine::SceneObject& Get(const std::string& name) const;
    engine::Vec2 PositionOf(const std::string& name) const;
    template <class T>
    T& Director() const {
        T* found = nullptr;
        world_.ForEachObject([&](engine::SceneObject& o) {
            if (!found) found = o.GetBehaviour<T>();
        });
        if (!found) throw engine::EngineError("no such behaviour in scene \"" + world_.CurrentScene() + "\"");
        return *found;
    }

    // The fakes.
    RecordingAudio audio;
    MemorySettings settings;
    FakeDevice device;
    FakeToasts toasts;
    FakeShare share;
    FakeMailer mailer;
    FakeWeb web;
    LogCapture log;
    std::string dataFolder;
    std::unique_ptr<platform::LocalFiles> files;
    std::unique_ptr<platform::BuildSettings> build;
    // Install other services (a real web client, a real mailer) with this.
    platform::Services& Services() { return platform::CurrentServices(); }

    // Simulated ad networks on a clock that only moves when a test advances it.
    platform::ads_sim::ManualSimClock adClock;
    std::unique_ptr<platform::ads_sim::SimAdNetworks> ads;

private:
    void Setup(const std::string& assetsRoot);
    engine::World world_;
    std::unique_ptr<engine::SceneLibrary> scenes_;
    engine::Vec2 pointer_;
    // Last, so the data folder goes first, right after the services are taken away.
    TempDir dataDir_{"cake-data"};
};

}  // namespace cake_test
