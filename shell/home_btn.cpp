/*
 * Offers one operation, which loads the "Main" scene directly when called.
 */
#include "shell/home_btn.h"

#include "engine/registry.h"

void Home_Btn::Describe(engine::BehaviourInfo& info) { info.Operation("Homee_Btn", &Home_Btn::Homee_Btn); }

void Home_Btn::Homee_Btn() { LoadScene("Main"); }

CAKE_REGISTER_BEHAVIOUR(Home_Btn);
