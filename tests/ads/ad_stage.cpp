/*
 * Registers OutcomeProbe once, outside the header that several tests include.
 */
#include "tests/ads/ad_stage.h"

using ads_test::OutcomeProbe;
CAKE_REGISTER_BEHAVIOUR(OutcomeProbe);
