/*
 * Binds Fruit_Basket to the object "plum_basket_front": tag "plum" is caught, "apple" and "pear"
 * are refused.
 */
#pragma once
#include "scenes/mini_game/fruit_basket.h"

// The basket for plums.
class basket_Collider_Plum : public Fruit_Basket {
public:
    static void Describe(engine::BehaviourInfo& info) { Fruit_Basket::Describe(info); }
    basket_Collider_Plum() : Fruit_Basket("plum_basket_front", "plum", "apple", "pear") {}
};
