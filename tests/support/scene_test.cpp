/*
 * Runs the game's scenes frame by frame against fake platform services, with helpers that act as
 * the player's finger. Setup() clears state left in globals, installs the services and prepares
 * the world; a scene is opened after that. Input helpers step frames themselves, so game time
 * moves on with each press, move and release. Time is simulated, in steps of kFrame.
 */
#include "tests/support/scene_test.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/main_thread_queue.h"
#include "ads/ad_caller.h"
#include "ads/ads_ids.h"
#include "ads/watch_video.h"
#include "shell/game_manager.h"
#include "shell/grown_ups_gate.h"

namespace cake_test {
namespace fs = std::filesystem;

SceneTest::SceneTest(const std::string& scene, const std::string& assetsRoot) {
    Setup(assetsRoot);
    Open(scene);
}

SceneTest::SceneTest(std::nullptr_t, const std::string& assetsRoot) { Setup(assetsRoot); }

void SceneTest::Setup(const std::string& assetsRoot) {
    // The shared state outlives scenes, not tests.
    auto& gm = GameManager::Instance();
    gm.is_old_position = {};
    gm.cake = gm.cone = gm.mini_count = gm.voice = 0;
    // Class-wide fields outlive scenes, not test runs.
    AdsIds::adsCounter = 0;
    AdCaller::lastShownAt = -1;
    AdsIds::instance = {};
    WatchVideo::EndRequest();
    // The queue is shared by the whole process: work left by an earlier test, such as a mail
    // callback, must not turn up in this test's frames.
    engine::MainThreadQueue::Main().Drain();
    dataFolder = dataDir_.Path().string();
    files = std::make_unique<platform::LocalFiles>(dataFolder);
    const fs::path settingsFile = fs::path(assetsRoot) / "settings.json";
    // An assets folder without settings.json is allowed: `build` then stays null and so does the
    // service made from it.
    if (fs::exists(settingsFile)) {
        build = std::make_unique<platform::BuildSettings>(platform::BuildSettings::Load(settingsFile.string()));
        // The flows run as the game's own pages describe them; the gate's and the ad pacing's
        // tests switch those on.
        *build = build->WithInt("family.grown_ups_gate", 0)
                     .WithInt("ads.min_seconds_between_interstitials", 0)
                     .WithInt("ads.game_end_delay_seconds", 0);
    }
    platform::Services services;
    services.settings = &settings;
    services.files = files.get();
    services.device = &device;
    services.toasts = &toasts;
    services.share = &share;
    services.mailer = &mailer;
    services.web = &web;
    services.build = build.get();
    ads = std::make_unique<platform::ads_sim::SimAdNetworks>(world_, platform::ads_sim::AdSimConfig{}, adClock);
    services.ads = ads.get();
    platform::SetServices(services);
    SetVoice(false);
    world_.SetAudio(&audio);
    world_.SetQueue(&engine::MainThreadQueue::Main());
    // A fixed seed, so that the world's random choices repeat from run to run.
    world_.Seed(1234);
    if (fs::exists(fs::path(assetsRoot) / "scenes" / "index.json"))
        scenes_ = std::make_unique<engine::SceneLibrary>(assetsRoot);
    world_.SetScenes(scenes_.get());
}

// The services point at members of this object, so they are withdrawn before those members are
// destroyed.
SceneTest::~SceneTest() { platform::SetServices({}); }

void SceneTest::Open(const std::string& scene) { world_.OpenScene(scene); }

void SceneTest::Frame() {
    // Set before the step, so that a clip started during it is stamped with the new frame's number
    // and not the last one's.
    audio.SetFrame(world_.FrameCount() + 1);
    world_.Step(kFrame);
}

void SceneTest::Advance(float seconds) {
    // A begun frame counts as a whole one: at 60 frames a second 0.31 s is 18.6, so 19. The small
    // subtraction keeps a rounding error, such as 18.00001 for 0.3 s, from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4));
    for (int i = 0; i < frames; ++i) Frame();
}

// The margin stops an extra frame when the summed time falls a hair short of the target. A time
// already past runs no frame.
void SceneTest::FramesUntil(double time) {
    while (Time() + 1e-6 < time) Frame();
}

// Pins the change to a window of 0.05 s: due at 5.1, the old scene must still be there at 5.05 and
// the new one by 5.1.
void SceneTest::ExpectSceneChangeAt(double due, const std::string& from, const std::string& to) {
    FramesUntil(due - 0.05);
    EXPECT_EQ(World().CurrentScene(), from) << "before " << due << " s";
    FramesUntil(due);
    EXPECT_EQ(World().CurrentScene(), to) << "at " << due << " s";
}

// The history is cleared before the tap, so the clips checked are those of the tap. With `clicks`
// there must be exactly one, a click; without, other sounds may play but no click.
void SceneTest::ExpectOkLoads(const std::string& from, const std::string& to, bool clicks) {
    audio.Clear();
    TapOn("Good_Btn");
    // Taken after TapOn() has run its press and release frames, so the 5.1 s count from the
    // release.
    const double pressed = Time();
    EXPECT_TRUE(Get("Loading").ActiveInHierarchy());
    if (clicks) {
        ASSERT_EQ(audio.History().size(), 1u);
        EXPECT_EQ(audio.History()[0].clip.rfind("click_", 0), 0u);
    } else {
        for (const std::string& clip : audio.Clips()) EXPECT_NE(clip.rfind("click_", 0), 0u) << clip;
    }
    ExpectSceneChangeAt(pressed + 5.1, from, to);
}

void SceneTest::Press(engine::Vec2 at) {
    pointer_ = at;
    world_.GetInput().PointerDown(at);
    Frame();
}

void SceneTest::MoveTo(engine::Vec2 at) {
    pointer_ = at;
    world_.GetInput().PointerMove(at);
    Frame();
}

// Lifts the finger where Press() or MoveTo() last put it.
void SceneTest::Release() {
    world_.GetInput().PointerUp(pointer_);
    Frame();
}

void SceneTest::TapAt(engine::Vec2 at) {
    Press(at);
    Release();
}

void SceneTest::TapOn(const std::string& name) { TapAt(PositionOf(name)); }

void SceneTest::AnswerGrownUpsGate(bool right) {
    const std::string answer = std::to_string(Get("Grown_Ups_Gate").RequireBehaviour<GrownUpsGate>().Answer());
    if (!right) {
        // One wrong key is enough: the first digit plus one, so 4 becomes 5, and 9 wraps round to
        // 0.
        TapOn(std::string("Grown_Ups_Gate_Key_") + (answer[0] == '9' ? '0' : static_cast<char>(answer[0] + 1)));
        return;
    }
    // A grown-up's two taps, not a double tap: "11" is two ones.
    for (size_t i = 0; i < answer.size(); ++i) {
        if (i > 0) AfterDoubleTap();
        TapOn(std::string("Grown_Ups_Gate_Key_") + answer[i]);
    }
}

void SceneTest::DragTo(const std::string& from, engine::Vec2 to, float seconds, bool release) {
    const engine::Vec2 start = PositionOf(from);
    Press(start);
    // At least one step, so that a drag of zero seconds still reaches the target. Steps count from
    // 1 because Press() has already spent a frame at the start; the last has t = 1, which is the
    // target.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / kFrame)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        MoveTo({start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t});
    }
    if (release) Release();
}

// The target's place is read once, before the press. The finger stays down there for `hold`
// seconds before it lifts, so the game sees the object resting on the target.
void SceneTest::DragOnto(const std::string& from, const std::string& target, float hold) {
    DragTo(from, PositionOf(target), 0.2f, false);
    Advance(hold);
    Release();
}

void SceneTest::Back() {
    world_.GetInput().BackKey();
    Frame();
}

// A missing object throws with its name and the scene's, so a test stops with a readable message
// instead of following an empty handle.
engine::SceneObject& SceneTest::Get(const std::string& name) const {
    engine::ObjectHandle h = world_.Find(name);
    if (!h) throw engine::EngineError("no object \"" + name + "\" in scene \"" + world_.CurrentScene() + "\"");
    return *h;
}

engine::Vec2 SceneTest::PositionOf(const std::string& name) const {
    const engine::Vec3 p = Get(name).Position();
    return {p.x, p.y};
}

}  // namespace cake_test
