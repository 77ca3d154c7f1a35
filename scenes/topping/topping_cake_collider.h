#pragma once
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// On each cake sprite. A topping (tag "topping") that enters the cake's box is put on the
// cake: drawn above every topping placed before it, moved under "Cake_Position" where it
// stands, and made the target of the edit bar. One that leaves the box is no longer over the
// cake; its Drag_Topping_1 decides on release whether it stays.
//
// Once decorating is over (`a`, set by Topping_Main::Next_Btn) every tap on the cake takes a
// bite: a copy of the bite mark where the finger touched, and, for a bite near the cake's
// edge, more at the edge, so the bite goes through the rim. The 25th bite eats what is left
// of the cake and brings in the way on.
class Topping_Cake_Collider : public engine::Behaviour {
public:
    static constexpr int32_t kFirstOrder = 21;  // the first topping placed is drawn at 22
    static constexpr int32_t kBitesToFinish = 25;
    // World units from the cake's box edge within which a bite takes the edge too. A bite mark
    // reaches about 0.6 from its middle across and 0.5 up and down, so what a bite this near
    // leaves beside it is a strip too thin to stand.
    static constexpr float kRimReach = 0.8f;

    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;
    void OnTriggerEnter(engine::ObjectHandle other) override;
    void OnTriggerExit(engine::ObjectHandle other) override;
    void OnPointerDown() override;

    int32_t count = kFirstOrder;  // sorting order of the topping placed last
    engine::Vec3 position;        // world point of the last bite
    engine::ObjectHandle _template;  // the bite mark
    bool a = false;                  // eating armed
    engine::ObjectHandle TempParent;  // holder of the placed toppings
    int32_t count_bite = 0;
    engine::ComponentRef<engine::AudioSource> bite;
    engine::ComponentRef<engine::ParticleEffect> star_1;
    engine::ComponentRef<engine::ParticleEffect> end_part;
    // The topping the edit bar acts on: the one placed or released on the cake last.
    static engine::ObjectHandle LastItem;
    engine::ObjectHandle main_object;  // the cake sprite object itself
    std::vector<engine::ComponentRef<engine::TriggerBox>> Tempcol;

private:
    static bool IsTopping(const engine::ObjectHandle& other);
    void SwitchOffToppings();
    void TakeBite();
    void EatTheRest();
    std::vector<engine::Vec3> RimMarks(engine::Vec3 p) const;
};
