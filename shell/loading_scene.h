#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// The progress bar of a loading overlay: empty when the overlay first shows, full 5 s later,
// with the whole percentage in a text. LoadingScene leaves a full bar up until the scene is
// replaced; LoadingScene1 hides the overlay as soon as it sees the bar full.
class LoadingBarBase : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;

    engine::ObjectHandle Loading;
    engine::ComponentRef<engine::UiImage> LoadingBar;
    float LoadingTime = 0;
    bool barFilled = false;
    engine::ComponentRef<engine::UiText> percentageText;

    // "42" for a fill of 0.42: rounded, no decimals, no percent sign.
    static std::string Percentage(float fill);

protected:
    static void DescribeFields(engine::BehaviourInfo& info);
    virtual void OnBarFull() {}

private:
    bool setUp_ = false;
};

class LoadingScene : public LoadingBarBase {
public:
    static void Describe(engine::BehaviourInfo& info);
};

class LoadingScene1 : public LoadingBarBase {
public:
    static void Describe(engine::BehaviourInfo& info);

protected:
    void OnBarFull() override;
};
