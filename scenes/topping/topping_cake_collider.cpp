#include "scenes/topping/topping_cake_collider.h"

#include "engine/registry.h"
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
}

void Topping_Cake_Collider::OnEnable() { main_object = Handle(); }

// A topping deleted or thrown away while over the cake leaves the box as it goes.
bool Topping_Cake_Collider::IsTopping(const engine::ObjectHandle& other) {
    return other && other->Tag() == "topping";
}

void Topping_Cake_Collider::OnTriggerEnter(engine::ObjectHandle other) {
    if (!IsTopping(other)) return;
    if (auto* drag = other->GetBehaviour<Drag_Topping_1>()) drag->droped = true;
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

CAKE_REGISTER_BEHAVIOUR(Topping_Cake_Collider);
