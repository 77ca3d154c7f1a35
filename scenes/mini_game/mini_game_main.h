#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// Director of the fruit-catching game on "Back_Ground": the three baskets change places
// every 2.7 s while the child carries fruit into them, an optional countdown may end the game
// with a replay offer, and the next button on the completion panel goes back to the menu.
// The baskets themselves count the catches and open the success panels (see Fruit_Basket).
class Mini_Game_Main : public engine::Behaviour {
public:
    static constexpr float kShuffleStep = 2.7f;

    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;
    void Update() override;

    engine::StepSequence Start_Action();
    engine::StepSequence Next_Btn();
    engine::StepSequence Replay_Btn();

    // The game is won: the success panels up, shuffle and countdown frozen.
    void Complete();

    engine::ObjectHandle apple_basket;
    engine::ObjectHandle plum_basket;
    engine::ObjectHandle pear_basket;
    float timeLeft = 60;
    bool stop = true;  // the countdown is halted unless the scene says otherwise
    engine::ComponentRef<engine::UiText> text;
    engine::ObjectHandle Completition_Pop_Up;
    engine::ObjectHandle Re_Play;
    engine::ObjectHandle loading;
    engine::ObjectHandle pop_up_Success;

private:
    void MoveBasket(const engine::ObjectHandle& basket, float x);
    void TimeUp();
};
