#include "shell/game_manager.h"

#include "engine/log.h"

GameManager& GameManager::Instance() {
    static GameManager* instance = new GameManager();  // lives until the process ends
    return *instance;
}

// A scene opened on its own has no choice yet (0), and a value may have gone wrong: either way
// the child still gets a cake, and the log says why.
int32_t GameManager::ChosenCake(const std::string& reader) const {
    if (cake >= 1 && cake <= kCakeKinds) return cake;
    engine::Log::Error(reader + ": GameManager.cake is " + std::to_string(cake) + ", not 1 to " +
                       std::to_string(kCakeKinds) + "; showing the first cake");
    return 1;
}
