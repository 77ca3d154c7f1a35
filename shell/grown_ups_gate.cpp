#include "shell/grown_ups_gate.h"

#include <algorithm>
#include <array>
#include <string>
#include <memory>

#include "engine/camera.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "platform/build_settings.h"
#include "platform/device.h"
#include "platform/leaving_game.h"
#include "platform/services.h"
#include "shell/language.h"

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

void AddText(engine::SceneObject& o, const std::string& text, float size, int order, float box = 0) {
    auto& t = o.AddUiText();
    t.text = text;
    t.size = size;
    t.maxWidth = box;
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

// A sum with a two-digit answer (10 to 18), each part from 2 to 9.
void ChooseSum(engine::World& world, GrownUpsGate& gate) {
    const int sum = world.RandomRange(10, 19);
    gate.first = world.RandomRange(std::max(2, sum - 9), std::min(9, sum - 2) + 1);
    gate.second = sum - gate.first;
}

// The card 9.6 x 6.6 with its title in the grey band, the question and the close button.
void BuildCard(engine::World& world, engine::SceneObject& root, const GrownUpsGate& gate) {
    auto dim = Child(world, root, "Grown_Ups_Gate_Dim", {});
    AddSprite(*dim, "panel_dim", kOrder);
    BindButton(*dim, {engine::Camera::kWidth, engine::Camera::kHeight}, "Back");
    auto card = Child(world, root, "Grown_Ups_Gate_Card", {});
    AddSprite(*card, "gate_card", kOrder + 1);
    card->AddButton().size = {9.6f, 6.6f};  // a tap on the card itself only stays
    // The title keeps clear of the close button; the question has the card's width.
    AddText(*Child(world, root, "Grown_Ups_Gate_Title", {0, 2.92f, 0}), "For grown-ups", 0.42f, kOrder + 2, 6.6f);
    AddText(*Child(world, root, "Grown_Ups_Gate_Question", {0, 1.82f, 0}), GateQuestion(gate.first, gate.second),
            0.55f, kOrder + 2, 9.0f);
    auto back = Child(world, root, "Grown_Ups_Gate_Back", {4.45f, 2.95f, 0});
    back->SetLocalScale({1.3f, 1.3f, 1});
    AddSprite(*back, "btn_close", kOrder + 3);
    BindButton(*back, {1.0f, 1.0f}, "Back");
}

// Two boxes that fill with the digits tapped, and ten keys in two rows: 1 to 5, 6 to 9 and 0.
void BuildPad(engine::World& world, engine::SceneObject& root) {
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Grown_Ups_Gate_Entry_" + std::to_string(i);
        auto box = Child(world, root, name, {-0.5f + 1.0f * static_cast<float>(i), 0.82f, 0});
        AddSprite(*box, "gate_entry", kOrder + 2);
        AddText(*Child(world, *box, name + "_Text", {0, 0.06f, 0}), "", 0.55f, kOrder + 3);
    }
    for (int i = 0; i < 10; ++i) {
        const int digit = (i + 1) % 10;
        const std::string name = "Grown_Ups_Gate_Key_" + std::to_string(digit);
        const engine::Vec3 at{-3.6f + 1.8f * static_cast<float>(i % 5), i < 5 ? -0.5f : -2.05f, 0};
        auto key = Child(world, root, name, at);
        AddSprite(*key, "gate_key", kOrder + 2);
        BindButton(*key, {1.6f, 1.45f}, "Key", digit);
        AddText(*Child(world, *key, name + "_Text", {0, -0.05f, 0}), std::to_string(digit), 0.75f, kOrder + 3);
    }
}

void Build(engine::World& world, std::function<void()> passed) {
    if (engine::ObjectHandle old = world.Find(kRoot)) {
        old->SetActive(false);
        world.Destroy(old);
    }
    auto root = world.NewObject(kRoot);
    root->SetModal(true);
    auto gate = std::static_pointer_cast<GrownUpsGate>(engine::BehaviourRegistry::Instance().Make("GrownUpsGate"));
    ChooseSum(world, *gate);
    gate->passed = std::move(passed);
    BuildCard(world, *root, *gate);
    BuildPad(world, *root);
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
    info.Operation("Key", &GrownUpsGate::Key);
    info.Operation("Back", &GrownUpsGate::Back);
}

void GrownUpsGate::Key(int digit) {
    const std::string answer = std::to_string(Answer());
    const size_t at = typed.size();
    if (at >= answer.size() || answer[at] - '0' != digit) {
        Back();  // one wrong key is enough: straight back to the game
        return;
    }
    typed.push_back(digit);
    if (typed.size() < answer.size()) {
        ShowTyped();
        return;
    }
    auto action = std::move(passed);
    Close();
    if (action) action();
}

void GrownUpsGate::ShowTyped() {
    for (size_t i = 0; i < typed.size(); ++i)
        if (engine::ObjectHandle box = Find("Grown_Ups_Gate_Entry_" + std::to_string(i) + "_Text"))
            box->RequireUiText().text = std::to_string(typed[i]);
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
    return n >= 0 && n <= 20 ? Tr("gate number", kWords[static_cast<size_t>(n)]) : std::to_string(n);
}

// The whole sum comes from the catalog, so the gate is as hard to read in every language.
std::string GateQuestion(int first, int second) {
    std::string q = Tr("What is {first} plus {second}?");
    for (auto [field, n] : {std::pair{std::string("{first}"), first}, std::pair{std::string("{second}"), second}})
        if (auto at = q.find(field); at != std::string::npos) q.replace(at, field.size(), NumberInWords(n));
    return q;
}

// The platform's own ways out of the game are held by the same gate.
[[maybe_unused]] static const bool kLeavingHeldByTheGate = (platform::SetLeaveCheck(AskGrownUp), true);

}  // namespace shell
