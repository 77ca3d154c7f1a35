#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_types.h"

class Mini_Game_Main;

// One basket of the fruit-catching game, bound to one fruit kind by its own object's name and
// the tag it accepts. Its own fruit is caught 0.1 s after it enters: it leaves play, the bar
// grows and one more fruit shows inside the basket; the 18th catch of all baskets wins the
// game; a fruit counts once, however often it slips in and out. A wrong fruit makes the
// device buzz, the basket shake and a soft "not this one" sound (a desktop cannot buzz), and
// stays in play.
class Fruit_Basket : public engine::Behaviour {
public:
    static constexpr int32_t kCatchesToWin = 18;
    static constexpr float kFillPerCatch = 0.166f;

    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;
    void OnTriggerEnter(engine::ObjectHandle other) override;

    int32_t count = 0;
    float fill = 0;
    std::vector<engine::ObjectHandle> active_fruit;
    engine::ObjectHandle bar;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;
    engine::ComponentRef<engine::AudioSource> not_this_one;  // optional: played with the shake

protected:
    Fruit_Basket(std::string objectName, std::string accepted, std::string wrong1, std::string wrong2)
        : objectName_(std::move(objectName)), accepted_(std::move(accepted)),
          wrong1_(std::move(wrong1)), wrong2_(std::move(wrong2)) {}

private:
    engine::StepSequence Arrival(engine::ObjectHandle fruit);
    void Catch(engine::SceneObject& fruit);
    void Refuse();
    Mini_Game_Main& Director() const;

    std::string objectName_, accepted_, wrong1_, wrong2_;
};
