/*
 * Writes one log line with the game id, nothing more.
 */
#include "ads/vireo_init.h"

#include "engine/log.h"

namespace ads {

void InitialiseVireoAds(const std::string& gameId) { engine::Log::Info("VireoAds: starting with game id " + gameId); }

}  // namespace ads
