/*
 * Reads the stored acceptance on waking and either opens the menu at once or leaves the scene as
 * it stands. A later acceptance passes the gate first, then is stored and shows the same two
 * objects.
 */
#include "scenes/menu/privacy_panel.h"

#include "ads/ads_ids.h"
#include "engine/registry.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "scenes/menu/main_scene.h"
#include "shell/grown_ups_gate.h"

void PrivacyPanel::Describe(engine::BehaviourInfo& info) {
    info.Field("All_Btn", &PrivacyPanel::All_Btn);
    info.Field("Exit_Panel", &PrivacyPanel::Exit_Panel);
    info.Operation("VisitOutWebsite", &PrivacyPanel::VisitOutWebsite);
    info.Operation("AcceptPrivacyPolicy", &PrivacyPanel::AcceptPrivacyPolicy);
}

void PrivacyPanel::Awake() {
    // A missing entry reads as 0, so a first visit counts as not accepted; only exactly 1 does.
    if (platform::Settings().GetInt("PrivacyPolicy", 0) != 1) return;
    Object().SetActive(false);
    All_Btn->SetActive(true);
    Exit_Panel->SetActive(true);
}

void PrivacyPanel::VisitOutWebsite() { menu::OpenPage(GetWorld(), AdsIds::privacy_policy); }

void PrivacyPanel::AcceptPrivacyPolicy() {
    // Agreeing is a grown-up's choice: with the gate on, a child's tap only brings up the gate.
    engine::Ref<PrivacyPanel> self(this);
    // The answer may come after this panel has gone, so the callback looks it up again through the
    // Ref and does nothing on null.
    shell::AskGrownUp(GetWorld(), [self] {
        if (PrivacyPanel* panel = self.Raw()) panel->Accept();
    });
}

void PrivacyPanel::Accept() {
    platform::Settings().SetInt("PrivacyPolicy", 1);
    All_Btn->SetActive(true);
    Exit_Panel->SetActive(true);
}

CAKE_REGISTER_BEHAVIOUR(PrivacyPanel);
