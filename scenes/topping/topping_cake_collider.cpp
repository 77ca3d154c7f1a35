#include "scenes/topping/topping_cake_collider.h"

#include <functional>
#include <optional>

#include "engine/box_geometry.h"
#include "engine/pointer.h"
#include "engine/registry.h"
#include "engine/scene_graph.h"
#include "engine/world.h"
#include "scenes/topping/drag_topping_1.h"
#include "scenes/topping/topping_main.h"
#include "shell/sound_manager.h"

engine::ObjectHandle Topping_Cake_Collider::LastItem;

void Topping_Cake_Collider::Describe(engine::BehaviourInfo& info) {
    info.Field("count", &Topping_Cake_Collider::count);
    info.Field("_template", &Topping_Cake_Collider::_template);
    info.Field("a", &Topping_Cake_Collider::a);
    info.Field("TempParent", &Topping_Cake_Collider::TempParent);
    info.Field("bite", &Topping_Cake_Collider::bite);
    info.Field("star_1", &Topping_Cake_Collider::star_1);
    info.Field("end_part", &Topping_Cake_Collider::end_part);
    info.Field("count_bite", &Topping_Cake_Collider::count_bite);
}

// Topping_Main::Next_Btn reaches the cake's sprite through this handle to let bites cut it.
void Topping_Cake_Collider::OnEnable() { main_object = Handle(); }

// A topping deleted or thrown away while over the cake leaves the box as it goes.
bool Topping_Cake_Collider::IsTopping(const engine::ObjectHandle& other) {
    return other && other->Tag() == "topping";
}

void Topping_Cake_Collider::OnTriggerEnter(engine::ObjectHandle other) {
    if (!IsTopping(other)) return;
    if (auto* drag = other->GetBehaviour<Drag_Topping_1>()) drag->droped = true;
    // count only goes up, so a topping carried off and back in gets a fresh number. With two
    // placed at 22 and 23, the first one re-entering is drawn at 24, above the other.
    ++count;
    SoundManager::Instance->partSound_();
    star_1.Object()->PlayParticles();
    engine::Sprite& sprite = other->RequireSprite();
    sprite.order = count;  // the one placed last is drawn on top
    sprite.mask = engine::MaskInteraction::VisibleOutsideMask;  // bites cut it too
    other->SetParent(Require("Cake_Position").Raw(), true);
    Require("Back_Ground_Topping")->RequireBehaviour<Topping_Main>().menu_Bar->SetActive(true);
    LastItem = other;
    SoundManager::Instance->partSound_();
    end_part.Object()->PlayParticles();
}

// It stays under "Cake_Position" until its release says whether it is kept.
void Topping_Cake_Collider::OnTriggerExit(engine::ObjectHandle other) {
    if (!IsTopping(other)) return;
    SoundManager::Instance->partSound_();
    Topping_Main::menu_BarStatic->SetActive(false);
    if (auto* drag = other->GetBehaviour<Drag_Topping_1>()) drag->droped = false;
}

void Topping_Cake_Collider::OnPointerDown() {
    if (!a) return;
    SwitchOffToppings();
    // The toppings' boxes are off by now even if this call is no fresh press; a bite needs one.
    if (!GetInput().PressedThisFrame()) return;
    TakeBite();
}

// Placed toppings can no longer be grabbed, so taps over them reach the cake. Repeats harmlessly.
void Topping_Cake_Collider::SwitchOffToppings() {
    if (TempParent->Children().empty()) return;
    Tempcol.clear();
    // Walks TempParent and what is active below it; an inactive or destroyed child is skipped
    // together with its own children. It is a std::function because a lambda cannot call itself by
    // name.
    std::function<void(engine::SceneObject&)> collect = [&](engine::SceneObject& o) {
        if (o.GetTriggerBox()) Tempcol.emplace_back(engine::ObjectHandle(&o));
        for (const auto& child : o.Children())
            if (child->ActiveSelf() && !child->Destroyed()) collect(*child);
    };
    collect(*TempParent);
    for (auto& box : Tempcol) box->enabled = false;
}

// A bite this close to the cake's edge takes the edge with it, as a real one would: no thin
// strip of outline or tip of cream is left standing between the bite and the air.
std::vector<engine::Vec3> Topping_Cake_Collider::RimMarks(engine::Vec3 p) const {
    const engine::TriggerBox& box = Object().RequireTriggerBox();
    const engine::Box cake = engine::WorldBox(Object(), box.size, box.offset);
    std::optional<float> x, y;
    if (p.x - cake.minX < kRimReach) x = cake.minX;
    else if (cake.maxX - p.x < kRimReach) x = cake.maxX;
    if (cake.maxY - p.y < kRimReach) y = cake.maxY;
    else if (p.y - cake.minY < kRimReach) y = cake.minY;
    std::vector<engine::Vec3> marks;
    if (x) marks.push_back({*x, p.y, 0});
    if (y) marks.push_back({p.x, *y, 0});
    if (x && y) marks.push_back({*x, *y, 0});
    return marks;
}

void Topping_Cake_Collider::TakeBite() {
    ++count_bite;
    bite.Object()->PlayAudio();
    star_1.Object()->PlayParticles();
    SoundManager::Instance->PlayObjectsSounds(12);
    const engine::Vec3 at = engine::PointerWorld(GetInput());
    position = {at.x, at.y, 0};
    Instantiate(_template, position, Object().LocalRotation());
    for (const engine::Vec3& rim : RimMarks(position)) Instantiate(_template, rim, Object().LocalRotation());
    if (count_bite == kBitesToFinish) {
        GetWorld().GetTweens().Move(Require("Next_Btn_2"), -3.91f, -1.01f).Time(1.5f).Ease(engine::Ease::Linear);
        Require("Tap-to-Eat-Text")->RequireSprite().visible = false;
        EatTheRest();
    }
}

// The last bite eats what the bites before it left, wherever they fell: no strip of outline,
// tip of cream or topping stays standing, only the plate. The pictures go; the cake's box
// stays, so bites go on as before.
void Topping_Cake_Collider::EatTheRest() {
    const auto hide = [](engine::SceneObject& o) {
        if (engine::Sprite* sprite = o.GetSprite()) sprite->visible = false;
    };
    engine::SceneGraph::ScanSubtree(*main_object, hide);  // the cake with its colour layers
    engine::SceneGraph::ScanSubtree(*Require("Cream_Layers"), hide);
    engine::SceneGraph::ScanSubtree(*TempParent, hide);
    end_part.Object()->PlayParticles();
}

CAKE_REGISTER_BEHAVIOUR(Topping_Cake_Collider);
