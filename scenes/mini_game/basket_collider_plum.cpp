/*
 * Registers the plum basket's behaviour; its logic is inherited from Fruit_Basket.
 */
#include "scenes/mini_game/basket_collider_plum.h"

#include "engine/registry.h"

CAKE_REGISTER_BEHAVIOUR(basket_Collider_Plum);
