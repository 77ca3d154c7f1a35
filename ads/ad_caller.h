#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"
#include "engine/field_types.h"
#include "engine/step_sequence.h"

// The moments an interstitial may be shown at.
enum class Adspref : int32_t { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3 };

namespace engine {
class BehaviourInfo;
// Scene files name a placement by name ("Menu") or by number (0 to 3).
template <>
struct FieldCodec<Adspref> : ScalarCodec<Adspref> {
    static std::string TypeName();
    static Adspref Read(const nlohmann::json& j, const FieldContext& context);
};
}  // namespace engine

// An interstitial placement: sits on an object that becomes active at a menu, selection,
// game-end or pause moment. Each time the object is enabled, the placement's stored network
// index names the network asked first and a fixed chain asks the others, so that an ad shows
// whenever any network has one ready. With the promotion permission on, a cached Chartboost
// interstitial goes before all of them. The first placement after launch only counts.
//
// Network index: 0 AdMob, 1 VireoAds, 2 AppLovin, 3 IronSource; any other shows nothing.
//
// Pacing, from the build settings: after an interstitial shows, placements within
// ads.min_seconds_between_interstitials of game time ask no network, whichever scene they are
// in (0: every placement asks); the game-end placement waits until its panel has been in view
// for ads.game_end_delay_seconds (0: at once), and asks nothing if the panel went first.
class AdCaller : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;

    Adspref AdsType = Adspref::Menu;

    // Game time of the last interstitial shown, for every placement; below zero, none yet.
    static double lastShownAt;

    // Reads the placement's sequence (stored, or the scene's value on AdsIds) and dispatches.
    void CallAds();
    void CallAdsForMainMenu(int index);
    void CallAdsForSelection(int index);
    void CallAdsForGameEnd(int index);
    void CallAdsForGamePause(int index);

    // The chains; each stops at its first show, loads on the way prepare the next placement.
    void AdmobAd();
    void VireoAd();
    void LovinAd();
    void IronSourceAd();

private:
    void Dispatch(int index);
    void Place();
    engine::StepSequence PlaceOnceSeen(float seconds);
    bool WithinPacing() const;
    void NoteShown(bool shown);
};
