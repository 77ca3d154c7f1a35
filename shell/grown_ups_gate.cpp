#include "shell/grown_ups_gate.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/camera.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "platform/build_settings.h"
#include "platform/device.h"
#include "platform/leaving_game.h"
#include "platform/services.h"

namespace shell {
namespace {

constexpr const char* kRoot = "Grown_Ups_Gate";
// Above the test ads (30000), whose click-through the gate also holds.
constexpr int kOrder = 31000;
const engine::Color kInk{0.22f, 0.25f, 0.30f, 1};

std::shared_ptr<engine::SceneObject> Child(engine::World& world, engine::SceneObject& parent,
                                           const std::string& name, engine::Vec3 at) {
    auto o = world.NewObject(name);
    o->SetParent(&parent, false);
    o->SetLocalPosition(at);
    return o;
}

void AddSprite(engine::SceneObject& o, const char* art, int order) {
    auto& s = o.AddSprite();
    s.art = art;
    s.order = order;
}

void AddText(engine::SceneObject& o, const std::string& text, float size, int order) {
    auto& t = o.AddUiText();
    t.text = text;
    t.size = size;
    t.color = kInk;
    t.align = engine::TextAlign::Center;
    t.order = order;
}

void BindButton(engine::SceneObject& o, engine::Vec2 size, const char* operation, std::optional<int> argument = {}) {
    auto& b = o.AddButton();
    b.behaviourClass = "GrownUpsGate";
    b.target = kRoot;
    b.operation = operation;
    b.argument = argument;
    b.size = size;
}

// Four different numbers, the sum among them at a random place.
std::vector<int> Choices(engine::World& world, int sum) {
    std::vector<int> out{sum};
    while (out.size() < 4) {
        const int n = sum + world.RandomRange(-4, 5);
        if (n >= 2 && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    std::swap(out[0], out[static_cast<size_t>(world.RandomRange(0, 4))]);
    return out;
}

void Build(engine::World& world, std::function<void()> passed) {
    if (engine::ObjectHandle old = world.Find(kRoot)) {
        old->SetActive(false);
        world.Destroy(old);
    }
    auto root = world.NewObject(kRoot);
    root->SetModal(true);
    auto gate = std::static_pointer_cast<GrownUpsGate>(engine::BehaviourRegistry::Instance().Make("GrownUpsGate"));
    gate->first = world.RandomRange(3, 10);
    gate->second = world.RandomRange(2, 10);
    gate->choices = Choices(world, gate->first + gate->second);
    gate->passed = std::move(passed);

    auto dim = Child(world, *root, "Grown_Ups_Gate_Dim", {});
    AddSprite(*dim, "panel_dim", kOrder);
    BindButton(*dim, {engine::Camera::kWidth, engine::Camera::kHeight}, "Back");
    auto card = Child(world, *root, "Grown_Ups_Gate_Card", {0, 0.3f, 0});
    AddSprite(*card, "gate_card", kOrder + 1);
    card->AddButton().size = {9.0f, 5.2f};  // a tap on the card itself only stays
    AddText(*Child(world, *root, "Grown_Ups_Gate_Title", {0, 2.52f, 0}), "For grown-ups", 0.42f, kOrder + 2);
    AddText(*Child(world, *root, "Grown_Ups_Gate_Question", {0, 1.35f, 0}),
            "What is " + NumberInWords(gate->first) + " plus " + NumberInWords(gate->second) + "?", 0.55f,
            kOrder + 2);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Grown_Ups_Gate_Answer_" + std::to_string(i);
        auto answer = Child(world, *root, name, {-3.15f + 2.1f * static_cast<float>(i), -0.55f, 0});
        AddSprite(*answer, "gate_answer", kOrder + 2);
        BindButton(*answer, {1.8f, 1.6f}, "Answer", i);
        AddText(*Child(world, *answer, name + "_Text", {0, -0.05f, 0}),
                std::to_string(gate->choices[static_cast<size_t>(i)]), 0.8f, kOrder + 3);
    }
    auto back = Child(world, *root, "Grown_Ups_Gate_Back", {4.15f, 2.55f, 0});
    back->SetLocalScale({1.3f, 1.3f, 1});
    AddSprite(*back, "btn_close", kOrder + 3);
    BindButton(*back, {1.0f, 1.0f}, "Back");
    root->AddBehaviour(gate);
    world.AddToScene(root);
}

}  // namespace

bool GrownUpsGateOn() {
    const platform::BuildSettings* build = platform::CurrentServices().build;
    if (!build) return false;
    return !build->Has("family.grown_ups_gate") || build->Int("family.grown_ups_gate") != 0;
}

void AskGrownUp(engine::World& world, std::function<void()> passed) {
    if (!GrownUpsGateOn()) {
        if (passed) passed();
        return;
    }
    Build(world, std::move(passed));
}

void OpenBehindGate(engine::World& world, const std::string& address, std::function<void()> opened) {
    AskGrownUp(world, [address, opened = std::move(opened)] {
        platform::ThisDevice().OpenUrl(address);
        if (opened) opened();
    });
}

}  // namespace shell

void GrownUpsGate::Describe(engine::BehaviourInfo& info) {
    info.Operation("Answer", &GrownUpsGate::Answer);
    info.Operation("Back", &GrownUpsGate::Back);
}

int GrownUpsGate::RightChoice() const {
    const auto at = std::find(choices.begin(), choices.end(), first + second);
    return static_cast<int>(at - choices.begin());
}

void GrownUpsGate::Answer(int choice) {
    auto action = std::move(passed);
    const bool right = choice == RightChoice();
    Close();
    if (right && action) action();
}

void GrownUpsGate::Back() {
    passed = nullptr;
    Close();
}

void GrownUpsGate::Close() {
    // Inactive at once, so the tap that closed it reaches nothing else this frame.
    Object().SetActive(false);
    Destroy(Handle());
}

CAKE_REGISTER_BEHAVIOUR(GrownUpsGate);

namespace shell {

std::string NumberInWords(int n) {
    static const std::array<const char*, 21> kWords{
        "zero",  "one",    "two",    "three",    "four",     "five",    "six",
        "seven", "eight",  "nine",   "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    return n >= 0 && n <= 20 ? kWords[static_cast<size_t>(n)] : std::to_string(n);
}

// The platform's own ways out of the game are held by the same gate.
[[maybe_unused]] static const bool kLeavingHeldByTheGate = (platform::SetLeaveCheck(AskGrownUp), true);

}  // namespace shell
