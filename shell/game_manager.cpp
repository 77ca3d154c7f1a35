#include "shell/game_manager.h"

GameManager& GameManager::Instance() {
    static GameManager* instance = new GameManager();  // lives until the process ends
    return *instance;
}
