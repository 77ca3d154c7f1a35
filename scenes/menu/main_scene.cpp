/*
 * Runs the menu as timed sequences: waking starts the intro, and the tap handlers are short
 * sequences that wait a tenth of a second before they act. Objects are looked up in the scene by
 * name when a step needs them, so a renamed object must be renamed here too. The two box hops
 * share one routine and one map of resting places. Web pages go through menu::OpenPage, which
 * checks the address before the grown-ups' gate sees it.
 */
#include "scenes/menu/main_scene.h"

#include <cctype>

#include "ads/admob_intilization.h"
#include "engine/log.h"
#include "engine/quoted_text.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "platform/build_settings.h"
#include "platform/device.h"
#include "shell/grown_ups_gate.h"
#include "platform/services.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Space;
using engine::Wait;

namespace {
// Seconds taken by the slides and by the wait that follows them; sharing one value keeps the
// animators in step with the slides when it changes.
constexpr float kIntro = 2.5f;
}  // namespace

void Main::Describe(engine::BehaviourInfo& info) {
    info.Field("loading", &Main::loading);
    info.Operation("Start_Action", &Main::Start_Action);
    info.Operation("Play_Btn_Canvas", &Main::Play_Btn_Canvas);
    info.Operation("Play_Btn", &Main::Play_Btn);
    info.Operation("Flour_Jump", &Main::Flour_Jump);
    info.Operation("Juice_Jump", &Main::Juice_Jump);
    info.Operation("Rate_Us", &Main::Rate_Us);
    info.Operation("More_Games", &Main::More_Games);
    info.Operation("Privacy_Policy_Btn", &Main::Privacy_Policy_Btn);
}

void Main::Awake() {
    // The intro first: should the banner call fail, the menu still comes in.
    StartSequence(Start_Action(), "Start_Action");
    // The banner stays away from the menu; before the adapter has started there is none.
    if (AdmobIntilization* admob = AdmobIntilization::_instance.Raw()) admob->HideBanner();
    GetWorld().GetTweens().Move(Require("Mixture_Machine"), 3.02f, 1.64f).Time(kIntro).Ease(Ease::InOutBack);
}

engine::StepSequence Main::Start_Action() {
    co_await Wait(0.1f);
    auto& tweens = GetWorld().GetTweens();
    auto local = [&](const char* name, float x, float y) {
        tweens.Move(Require(name), x, y).Time(kIntro).Ease(Ease::InBounce).InSpace(Space::Local);
    };
    local("title", -0.49f, 2.62f);
    local("Btn", 0.0f, 0.0f);
    // 45 turns at 50 degrees a second: the star keeps turning for as long as anyone looks.
    tweens.RotateBy(Require("Play_Btn_Back_Star"), 16200.0f).Speed(50.0f).Ease(Ease::InBounce).InSpace(Space::Local);
    // The star's neighbour swells to 1.15 in x and y and back; its own z scale is read and passed
    // in again so that it stays unchanged.
    engine::ObjectHandle play = Require("Play_Btn");
    tweens.Scale(play, {1.15f, 1.15f, play->LocalScale().z})
        .Time(kIntro)
        .Ease(Ease::Linear)
        .Loop(engine::LoopType::PingPong);
    local("Bg_Items", 0.0f, 0.0f);
    local("tittle", 0.49f, 0.0f);
    local("Mixture_Machine", 3.02f, 1.64f);
    // The slides above run side by side, so one wait of their length covers them: the animators
    // start about 0.1 + 2.5 = 2.6 seconds into the sequence.
    co_await Wait(kIntro);
    Require("Bowl_Mixture")->RequireAnimator().enabled = true;
    Require("rod")->RequireAnimator().enabled = true;
}

void Main::Play_Btn_Canvas() { StartSequence(Play_Btn(), "Play_Btn"); }

engine::StepSequence Main::Play_Btn() {
    co_await Wait(0.1f);
    SoundManager::Instance->playClick();
    loading->SetActive(true);
    co_await Wait(5.1f);
    LoadScene("Selection_Scene");
}

// The name is taken by value because the sequence still reads it after the wait, when the caller's
// temporary string is gone.
engine::StepSequence Main::Hop(std::string box) {
    co_await Wait(0.1f);
    engine::ObjectHandle o = Require(box);
    auto& tweens = GetWorld().GetTweens();
    // A tap during a hop hops again from mid-air, but back down to where the box stood, and
    // shakes about its upright angle: quick taps must not leave it floating or tilted.
    if (!tweens.IsTweening(*o)) rest_[box] = {o->Position(), o->LocalRotation()};
    // With a box resting at y = 0 and tapped again at y = 0.6, the stored 0 is used. A box already
    // moving before its first hop has no entry; its present place serves for this hop and is not
    // stored.
    const Rest rest = rest_.count(box) ? rest_[box] : Rest{o->Position(), o->LocalRotation()};
    o->SetLocalRotation(rest.rotation);
    tweens.Jump(o, rest.position, {.height = 1.0f, .hops = 1, .seconds = 0.3f});
    tweens.ShakeRotation(o, -7.0f).Time(0.3f).Ease(Ease::Linear).InSpace(Space::Local);
}

engine::StepSequence Main::Flour_Jump() { return Hop("Flour_Box"); }
engine::StepSequence Main::Juice_Jump() { return Hop("Juice_Box"); }

engine::StepSequence Main::Rate_Us() {
    co_await Wait(0.1f);
    SoundManager::Instance->playClick();
    menu::OpenPage(GetWorld(), platform::Build().Text("store.game_page"));
}

engine::StepSequence Main::More_Games() {
    co_await Wait(0.1f);
    SoundManager::Instance->playClick();
    menu::OpenPage(GetWorld(), platform::Build().Text("store.maker_page"));
}

engine::StepSequence Main::Privacy_Policy_Btn() {
    co_await Wait(0.1f);
    menu::OpenPage(GetWorld(), platform::Build().Text("store.privacy_policy"));
}

CAKE_REGISTER_BEHAVIOUR(Main);

namespace menu {

// True means only that the address passed the check and went to the gate; the page may open later
// or not at all, which `opened` tells.
bool OpenPage(engine::World& world, const std::string& address, std::function<void()> opened) {
    auto starts = [&](const char* scheme) {
        const std::string s(scheme);
        if (address.size() <= s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != s[i]) return false;
        return true;
    };
    // Spaces, control characters and DEL refuse the whole address, while bytes from 0x80 up pass.
    // An empty address stays plain but fails the scheme test.
    bool plain = true;
    for (unsigned char c : address) plain = plain && c > 0x20 && c != 0x7f;
    if (!plain || !(starts("https://") || starts("http://"))) {
        engine::Log::Warning("menu: not a web address, not opened: " + engine::Quoted(address, 160));
        return false;
    }
    shell::OpenBehindGate(world, address, std::move(opened));
    return true;
}


}  // namespace menu
