#include "platform/leaving_game.h"

#include <utility>

namespace platform {
namespace {
// Reached from static initialisers of the layers above, so made on first use.
LeaveCheck& Installed() {
    static LeaveCheck check;
    return check;
}
}  // namespace

void SetLeaveCheck(LeaveCheck check) { Installed() = std::move(check); }

void AskBeforeLeaving(engine::World& world, std::function<void()> leave) {
    if (const LeaveCheck& check = Installed()) {
        check(world, std::move(leave));
    } else if (leave) {
        leave();
    }
}

}  // namespace platform
