/*
 * Binds Fruit_Basket to the object "apple_basket_front": tag "apple" is caught, "plum" and "pear"
 * are refused.
 */
#pragma once
#include "scenes/mini_game/fruit_basket.h"

// The basket for apples.
class basket_Collider : public Fruit_Basket {
public:
    static void Describe(engine::BehaviourInfo& info) { Fruit_Basket::Describe(info); }
    basket_Collider() : Fruit_Basket("apple_basket_front", "apple", "plum", "pear") {}
};
