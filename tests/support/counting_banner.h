#pragma once
#include <memory>

#include "ads/admob_intilization.h"
#include "platform/ad_networks.h"
#include "tests/support/scene_test.h"

namespace cake_test {

// A banner that counts what the scenes ask of it.
class CountingBanner : public platform::AdMobBannerView {
public:
    void LoadAd(const platform::AdMobRequest&) override {}
    void Show() override { ++shown; }
    void Hide() override { ++hidden; }
    int shown = 0, hidden = 0;
};

// An AdMob adapter that has started once in this run, on an object that outlives the scenes,
// holding a counting banner.
inline std::shared_ptr<CountingBanner> InstallCountingBanner(SceneTest& t) {
    auto banner = std::make_shared<CountingBanner>();
    auto adapterObject = t.World().NewObject("AdMob");
    auto adapter = std::make_shared<AdmobIntilization>();
    adapter->SetEnabled(false);  // no start: nothing to load here
    adapterObject->AddBehaviour(adapter);
    t.World().AddToScene(adapterObject);
    t.World().MarkPersistent(*adapterObject);
    AdmobIntilization::_instance = adapter.get();
    AdmobIntilization::bannerView = banner;
    return banner;
}

}  // namespace cake_test
