#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// The menu's panels and the back key: the consent panel until it has been accepted once,
// then the back key opens the rate panel (or, with "rateus" stored, the exit panel) and the
// next press closes it. The links open the addresses of the ad configuration.
class MainMenuButtons : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;
    void Update() override;

    void ClosePanel();
    void ExitApplication();
    void CloseGDPRPanel();
    void MoreGames();
    void RateUsLink();
    void PrivacyPolicyLink();

    engine::ObjectHandle ExistPanel;
    engine::ObjectHandle RateUs;
    engine::ObjectHandle GDPRPanel;
    bool ispanel = false;  // a panel this behaviour opened is up (or was, see CloseGDPRPanel)
};
