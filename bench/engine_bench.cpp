// Frame costs of the engine's per-frame work at sizes well beyond any scene of the game.
#include <benchmark/benchmark.h>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

struct Waiter : engine::Behaviour {
    engine::StepSequence Long() {
        co_await engine::Wait(1e9f);
    }
};

engine::ObjectHandle AddObject(engine::World& world, const std::string& name) {
    return world.AddToScene(world.NewObject(name));
}

void PendingSequences(benchmark::State& state) {
    engine::World world;
    auto obj = world.NewObject("Waiter");
    auto w = std::make_shared<Waiter>();
    obj->AddBehaviour(w);
    world.AddToScene(obj);
    for (int i = 0; i < state.range(0); ++i) w->StartSequence(w->Long());
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetLabel(std::to_string(world.Sequences().Count()) + " pending");
}
BENCHMARK(PendingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

void RunningTweens(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        auto h = AddObject(world, "T" + std::to_string(i));
        // Long enough to stay running for the whole measurement.
        world.GetTweens().Move(h, {5, 5, 0}).Time(1e6f).Loop(engine::LoopType::PingPong);
    }
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetLabel(std::to_string(world.GetTweens().Count()) + " tweens");
}
BENCHMARK(RunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void TriggerBoxes(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto h = AddObject(world, "B" + std::to_string(i));
        // Spread over the screen so some overlap, as items on a table do.
        h->SetPosition({-7.5f + 15.0f * (i % 40) / 40, -5.0f + 10.0f * (i / 40) / (n / 40 + 1), 0});
        h->AddTriggerBox().size = {0.5f, 0.5f};
    }
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(TriggerBoxes)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
