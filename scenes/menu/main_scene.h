#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// The menu's director: slides the title, buttons, backdrop items and mixing machine into
// place, starts the bowl and whisk once they are there, hops the flour and juice boxes when
// tapped, opens the build's three web pages and starts the game behind the loading overlay.
class Main : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;

    engine::StepSequence Start_Action();
    // For the play button, which can only call plain operations.
    void Play_Btn_Canvas();
    engine::StepSequence Play_Btn();
    engine::StepSequence Flour_Jump();
    engine::StepSequence Juice_Jump();
    engine::StepSequence Rate_Us();
    engine::StepSequence More_Games();
    engine::StepSequence Privacy_Policy_Btn();

    engine::ObjectHandle loading;

private:
    engine::StepSequence Hop(std::string box);
    struct Rest {
        engine::Vec3 position;
        float rotation = 0;
    };
    std::map<std::string, Rest> rest_;  // where each box stands between hops
};

namespace menu {

// Hands a web or store address to the device once a grown-up has let it through (see
// shell/grown_ups_gate.h). Only http and https addresses are opened (they may come from a
// downloaded document); anything else is logged and dropped at once.
// `opened` runs once the page has been handed over (never for a refused address).
bool OpenPage(engine::World& world, const std::string& address, std::function<void()> opened = {});

}  // namespace menu
