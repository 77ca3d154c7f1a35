/*
 * Binds Fruit_Basket to the object "pear_basket_front": tag "pear" is caught, "apple" and "plum"
 * are refused.
 */
#pragma once
#include "scenes/mini_game/fruit_basket.h"

// The basket for pears.
class basket_Collider_Pear : public Fruit_Basket {
public:
    static void Describe(engine::BehaviourInfo& info) { Fruit_Basket::Describe(info); }
    basket_Collider_Pear() : Fruit_Basket("pear_basket_front", "pear", "apple", "plum") {}
};
