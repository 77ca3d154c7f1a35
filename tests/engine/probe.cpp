/*
 * Holds the journal all probes write to and lists the fields and operations that can be reached by
 * name.
 */
#include "tests/engine/probe.h"

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Describe(engine::BehaviourInfo& info) {
    info.Field("label", &Probe::label);
    info.Field("partner", &Probe::partner);
    info.Field("count", &Probe::count);
    info.Operation("Count", &Probe::Count);
    info.Operation("CountBy", &Probe::CountBy);
    info.Operation("Ping", &Probe::Ping);
    info.Operation("Steps", &Probe::Steps);
}

// Has one wait of half a second, so two runs can overlap.
engine::StepSequence Probe::Steps() {
    Note("step 1");
    co_await engine::Wait(0.5f);
    Note("step 2");
}

CAKE_REGISTER_BEHAVIOUR(Probe);
