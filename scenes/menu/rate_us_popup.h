#pragma once
#include <cstdint>

#include "engine/behaviour.h"

// Asks for a rating on every third visit (the third, sixth, ...) until its rate button has
// been used once. The count of visits lives in "ratePopupCount", the rating in "AppRate".
class RateUsPopup : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;

    // Opens the game's store page; from then on the popup never shows again.
    void RateUs();

    int32_t ratePopupCount = 0;
};
