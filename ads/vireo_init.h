#pragma once
#include <string>

namespace ads {

// Starts the VireoAds network with the game id. The network needs no adapter behaviour:
// the placements call it directly once it is started.
void InitialiseVireoAds(const std::string& gameId);

}  // namespace ads
