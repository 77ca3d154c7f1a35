#pragma once
#include "engine/behaviour.h"
#include "platform/ad_networks.h"

namespace engine {
class BehaviourInfo;
}

// The ad test panel: one button per network and kind of ad, for trying them by hand. Each
// shows its ad when the network has one ready (Chartboost caches one when it has none).
// These have no catch-all: a failure reaches the log, whose listener reports it.
class test : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);

    engine::ObjectHandle ext;  // set in the scene, not used

    void interadmob();
    void rewardAdmob();
    void CallBaner();
    void callIronRewarded();
    void CallIronInter();
    void CallApplovinInt();
    void CallApplovinRew();
    void vireoAds();
    void vireoReard();
    void CBinterstitial();
    // The VireoAds result handler of vireoReard: only logs.
    static void AdCallbackhanler(platform::VireoShowResult result);
};
