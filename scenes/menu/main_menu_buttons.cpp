/*
 * Runs the menu's consent, rate and exit panels from one flag, ispanel, which decides whether a
 * back press closes or opens. Awake raises the flag when consent is still missing, Update raises
 * it when it opens a panel, and ClosePanel clears it. The stored "privacy" value is written on
 * consent and read at the next Awake, while the links go through menu::OpenPage.
 */
#include "scenes/menu/main_menu_buttons.h"

#include "ads/ads_ids.h"
#include "engine/input.h"
#include "engine/registry.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "shell/catch_all.h"
#include "scenes/menu/main_scene.h"

using shell::CatchAll;

void MainMenuButtons::Describe(engine::BehaviourInfo& info) {
    info.Field("ExistPanel", &MainMenuButtons::ExistPanel);
    info.Field("RateUs", &MainMenuButtons::RateUs);
    info.Field("GDPRPanel", &MainMenuButtons::GDPRPanel);
    info.Operation("ClosePanel", &MainMenuButtons::ClosePanel);
    info.Operation("ExitApplication", &MainMenuButtons::ExitApplication);
    info.Operation("CloseGDPRPanel", &MainMenuButtons::CloseGDPRPanel);
    info.Operation("MoreGames", &MainMenuButtons::MoreGames);
    info.Operation("RateUsLink", &MainMenuButtons::RateUsLink);
    info.Operation("PrivacyPolicyLink", &MainMenuButtons::PrivacyPolicyLink);
}

void MainMenuButtons::Awake() {
    CatchAll([&] {
        if (platform::Settings().GetInt("privacy", 0) == 0) {
            GDPRPanel->SetActive(true);
            // Raised only after the panel was switched on: if SetActive throws, the flag stays
            // false.
            ispanel = true;
        }
    });
}

void MainMenuButtons::Update() {
    if (!GetInput().BackPressedThisFrame()) return;
    if (ispanel) {
        ClosePanel();
        return;
    }
    ispanel = true;
    // A missing "rateus" reads 0 and brings up RateUs; any other value brings up ExistPanel.
    if (platform::Settings().GetInt("rateus", 0) != 0) ExistPanel->SetActive(true);
    else RateUs->SetActive(true);
}

// Hides both panels whichever one is up, so callers need not know which they opened.
void MainMenuButtons::ClosePanel() {
    CatchAll([&] {
        RateUs->SetActive(false);
        ExistPanel->SetActive(false);
        ispanel = false;
    });
}

void MainMenuButtons::ExitApplication() { platform::ThisDevice().Quit(); }

void MainMenuButtons::CloseGDPRPanel() {
    // ispanel stays set: the next back press only closes, the one after opens a panel.
    CatchAll([&] {
        platform::Settings().SetInt("privacy", 1);
        GDPRPanel->SetActive(false);
    });
}

// The result of OpenPage is ignored in these three: a refused address leaves a log line and
// nothing on screen.
void MainMenuButtons::MoreGames() { menu::OpenPage(GetWorld(), AdsIds::more_games); }
void MainMenuButtons::RateUsLink() { menu::OpenPage(GetWorld(), AdsIds::rates_us); }
void MainMenuButtons::PrivacyPolicyLink() { menu::OpenPage(GetWorld(), AdsIds::privacy_policy); }

CAKE_REGISTER_BEHAVIOUR(MainMenuButtons);
