#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// The privacy-policy acceptance. Until "PrivacyPolicy" is stored the menu's buttons stay as
// the scene has them (hidden behind the panel); once accepted they are shown, on this visit
// and every later one, and the panel itself is gone from the next visit on.
class PrivacyPanel : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;

    void VisitOutWebsite();
    // Shows the menu, once a grown-up has let it through (shell/grown_ups_gate.h); the panel
    // stays until something else closes it.
    void AcceptPrivacyPolicy();

    engine::ObjectHandle All_Btn;
    engine::ObjectHandle Exit_Panel;  // shown together with All_Btn once accepted

private:
    void Accept();
};
