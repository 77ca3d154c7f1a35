#pragma once
#include <cstdint>
#include <string>

#include "engine/math.h"

// The one shared state of the game: made on first use, never reset, untouched by scene loads.
class GameManager {
public:
    static GameManager& Instance();

    static constexpr int32_t kCakeKinds = 3;
    // The cake to show: the choice, or the round one (with an error line naming `reader`) when
    // there is none yet or it is out of range. Every scene that shows the cake asks this.
    int32_t ChosenCake(const std::string& reader) const;

    engine::Vec3 is_old_position;  // where the dragged item stood when it was picked up
    int32_t cake = 0;              // 1 round, 2 square, 3 star; 0 before a choice
    int32_t cone = 0;              // cream cone picked, 1 to 5
    int32_t mini_count = 0;        // fruits caught in the mini game
    int32_t voice = 0;             // 1 when the eat prompt is due

private:
    GameManager() = default;
};
