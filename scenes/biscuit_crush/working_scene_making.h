#pragma once
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// Director of the biscuit crush. Once the biscuits have landed on the centre plate (see
// Center_Plate_Coll_For_Biscuit_Plate) every tap on the plate is a blow of the spoon: a crumb
// where the finger landed, the spoon there, a bigger heap of powder. The 23rd such tap
// finishes the crushing and brings in the OK button.
class Working_Scene_Making : public engine::Behaviour {
public:
    static constexpr int32_t kTapsToCrush = 23;

    static void Describe(engine::BehaviourInfo& info);
    void Start() override;
    void Update() override;

    engine::StepSequence Biscuit_Spoon_Btn();
    // `btn` counts the plate's regions from 1.
    engine::StepSequence Sprite_Mask_On(int btn);
    engine::StepSequence Ok_Btn();

    engine::ObjectHandle Active_Bis_Center_Plate;
    engine::ObjectHandle Spoon_Biscuit;
    engine::ObjectHandle abc;  // the crumb; its tag marks every crumb
    std::vector<engine::ComponentRef<engine::SpriteMask>> biscuit_plate_sprite_mask;
    std::vector<engine::ComponentRef<engine::TriggerBox>> biscuit_plate_box_col;

    int32_t Count() const { return count; }
    float Fill() const { return fill; }
    engine::Vec3 LastTap() const { return position; }

    bool a = false;  // crushing is on
    engine::ObjectHandle loading;
    engine::ComponentRef<engine::AudioSource> crush;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;

    // The rectangle, strict on every side, inside which a tap counts.
    static bool OnThePlate(engine::Vec3 p) { return p.x > -0.6f && p.x < 1.9f && p.y > -1.4f && p.y < 1.0f; }

private:
    void Tap();
    void Complete();

    int32_t count = 0;
    float fill = 0;
    engine::Vec3 position;
};
