#include "shell/loading_scene.h"

#include <algorithm>
#include <cstdio>

#include "engine/registry.h"

namespace {
constexpr float kFillRate = 0.2f;  // bar lengths per second: full in 5 s
}

std::string LoadingBarBase::Percentage(float fill) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(fill) * 100.0);
    return text;
}

void LoadingBarBase::DescribeFields(engine::BehaviourInfo& info) {
    info.Field("Loading", &LoadingBarBase::Loading);
    info.Field("LoadingBar", &LoadingBarBase::LoadingBar);
    info.Field("percentageText", &LoadingBarBase::percentageText);
}

void LoadingBarBase::OnEnable() {
    // Set-up happens once per overlay; shown again later, it starts where it stopped.
    // The camera of this engine is always 1.5 wide for 1 high, so there is no aspect to set.
    if (setUp_) return;
    setUp_ = true;
    LoadingBar->fillAmount = 0;
    barFilled = false;
    LoadingTime = kFillRate;
}

void LoadingBarBase::Update() {
    engine::UiImage& bar = LoadingBar.Get();
    const float f = bar.fillAmount;
    if (f < 1) {
        // The image keeps its fill within 0..1, so a long frame still stops at a full bar.
        bar.fillAmount = std::clamp(f + LoadingTime * DeltaTime(), 0.0f, 1.0f);
    } else if (!barFilled) {
        barFilled = true;
        OnBarFull();
    }
    percentageText->text = Percentage(bar.fillAmount);
}

void LoadingScene::Describe(engine::BehaviourInfo& info) { DescribeFields(info); }

void LoadingScene1::Describe(engine::BehaviourInfo& info) { DescribeFields(info); }

void LoadingScene1::OnBarFull() { Loading->SetActive(false); }

CAKE_REGISTER_BEHAVIOUR(LoadingScene);
CAKE_REGISTER_BEHAVIOUR(LoadingScene1);
