#pragma once
#include <functional>

namespace engine {
class World;
}

namespace platform {

// Whatever in the platform takes the child out of the game (a test ad's click-through) asks
// the game first. The game installs its own check (the grown-ups' gate of the shell); with
// none installed, the way out opens at once.
using LeaveCheck = std::function<void(engine::World& world, std::function<void()> leave)>;
void SetLeaveCheck(LeaveCheck check);

// Runs `leave` once the game's check lets it through (perhaps never); at once without a check.
void AskBeforeLeaving(engine::World& world, std::function<void()> leave);

}  // namespace platform
