// Young children double-tap. Every button of every scene file, tapped twice with the second
// tap 40 or 90 ms after the first, leaves the game exactly as one tap does, once the steps of
// the press have run out.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/admob_intilization.h"
#include "ads/ads_ids.h"
#include "engine/box_geometry.h"
#include "scenes/topping/topping_cake_collider.h"
#include "scenes/topping/topping_main.h"
#include "shell/game_manager.h"
#include "tests/support/scene_objects.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

using Case = cake_test::SceneObjectRef;

// Buttons bound to an operation, and the edit bar's hold buttons, as the files list them.
std::vector<Case> EveryButton() {
    return cake_test::SceneObjectsWhere([](const nlohmann::json& o) {
        bool counts = o.contains("button") && o["button"].contains("operation");
        for (const auto& b : o.value("behaviours", nlohmann::json::array()))
            counts = counts || b.value("class", "") == "Hold_Button";
        return counts;
    });
}

void ResetClassWide() {
    Topping_Cake_Collider::LastItem = {};
    Topping_Main::menu_BarStatic = {};
    AdmobIntilization::bannerView.reset();
    AdmobIntilization::_instance = {};
    // The pages the menu's links open, as a downloaded configuration gives them.
    AdsIds::more_games = "https://example.com/more-games";
    AdsIds::rates_us = "https://example.com/rate";
    AdsIds::privacy_policy = "https://example.com/privacy";
}

std::string Number(float v) {
    char out[32];
    std::snprintf(out, sizeof out, "%.4f", static_cast<double>(v));
    return out;
}

// What a child could see or the game could keep: every object's state, the shared state, the
// sounds played and what was asked of the device.
std::string Snapshot(SceneTest& t) {
    std::ostringstream s;
    s << "scene " << t.World().CurrentScene() << "\n";
    t.World().ForEachObject([&](engine::SceneObject& o) {
        const engine::Vec3 p = o.Position(), k = o.LocalScale();
        s << o.Name() << (o.ActiveSelf() ? " on" : " off") << " at " << Number(p.x) << "," << Number(p.y) << " turn "
          << Number(o.Rotation()) << " scale " << Number(k.x) << "," << Number(k.y);
        if (const auto* sp = o.GetSprite())
            s << " sprite " << sp->art << sp->visible << sp->flipX << sp->flipY << " " << sp->order << " "
              << static_cast<int>(sp->mask) << " " << Number(sp->color.a);
        if (const auto* b = o.GetButton()) s << " button " << b->enabled;
        if (const auto* b = o.GetTriggerBox()) s << " box " << b->enabled;
        if (const auto* m = o.GetSpriteMask()) s << " mask " << m->enabled;
        if (const auto* a = o.GetAnimator()) s << " anim " << a->enabled << " " << Number(a->time);
        if (const auto* p2 = o.GetParticleEffect()) s << " burst " << p2->timesPlayed;
        if (const auto* x = o.GetUiText()) s << " text " << x->text;
        if (const auto* i = o.GetUiImage()) s << " fill " << Number(i->fillAmount);
        s << "\n";
    });
    const auto& gm = GameManager::Instance();
    s << "game " << gm.cake << " " << gm.cone << " " << gm.mini_count << " " << gm.voice << "\n";
    s << "sounds";
    for (const auto& clip : t.audio.Clips()) s << " " << clip;
    s << "\nopened";
    for (const auto& url : t.device.opened) s << " " << url;
    s << "\nquits " << t.device.quits << " toasts " << t.toasts.shown.size() << "\n";
    for (const auto level : {engine::LogLevel::Warning, engine::LogLevel::Error, engine::LogLevel::Exception})
        for (const auto& line : t.log.Texts(level)) s << "log " << line << "\n";
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines where two snapshots part, a few of them.
std::string Differences(const std::string& want, const std::string& got) {
    const auto a = Lines(want), b = Lines(got);
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()) && shown < 8; ++i) {
        const std::string la = i < a.size() ? a[i] : "", lb = i < b.size() ? b[i] : "";
        if (la == lb) continue;
        out += "\n  one tap:  " + la + "\n  two taps: " + lb;
        ++shown;
    }
    return out;
}

class DoubleTap : public testing::TestWithParam<Case> {
protected:
    // The button is put where a child can reach it (its panel up, nothing over it), then
    // tapped `taps` times, the second tap `gap` seconds after the first one ended.
    std::string Play(int taps, float gap) {
        ResetClassWide();
        SceneTest t{nullptr};
        GameManager::Instance().cake = 1;
        t.settings.SetInt("lockAfter", -100);      // no lock opens by itself on this visit
        t.settings.SetInt("ratePopupCount", 3);   // and the rate-us popup may come up
        t.Open(GetParam().scene);
        t.Advance(3.0f);  // what slides in at the start has come to rest
        engine::SceneObject& button = t.Get(GetParam().name);
        Uncover(t, button);
        t.Advance(0.5f);  // the panels that went away leave the pointer quiet for a moment
        t.audio.Clear();
        const engine::Vec2 at = t.PositionOf(GetParam().name);
        const double first = t.Time();
        for (int i = 0; i < taps; ++i) {
            if (i > 0) t.Advance(gap);
            t.TapAt(at);
        }
        // At the same moments, however many taps: while the steps run and once they are over.
        std::string snapshot;
        for (const double after : {0.3, 1.5, 6.0}) {
            t.FramesUntil(first + after);
            snapshot += Snapshot(t);
        }
        ResetClassWide();
        return snapshot;
    }

    // Its panel up and no other panel, no other button drawn over it (two bottles wait off
    // screen at one place, say).
    static void Uncover(SceneTest& t, engine::SceneObject& button) {
        for (engine::SceneObject* o = &button; o; o = o->Parent()) o->SetActive(true);
        if (auto* b = button.GetButton()) b->enabled = true;
        if (auto* b = button.GetTriggerBox()) b->enabled = true;
        const engine::Vec2 at = t.PositionOf(button.Name());
        const int order = engine::SortingOrderOf(button);
        t.World().ForEachObject([&](engine::SceneObject& o) {
            if (o.Modal() && o.ActiveSelf() && !button.IsWithin(o)) o.SetActive(false);
            engine::Button* other = o.GetButton();
            if (&o == &button || !other || !o.ActiveInHierarchy() || engine::SortingOrderOf(o) < order) return;
            if (engine::Contains(engine::WorldBox(o, other->size), at)) other->enabled = false;
        });
    }
};

}  // namespace

TEST_P(DoubleTap, GivesExactlyOneTapsOutcome) {
    const std::string none = Play(0, 0);
    const std::string once = Play(1, 0);
    ASSERT_NE(once, none) << "the tap reached nothing";
    for (const float gap : {0.04f, 0.09f})
        EXPECT_EQ(Differences(once, Play(2, gap)), "") << "second tap " << gap * 1000 << " ms later";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, DoubleTap, testing::ValuesIn(EveryButton()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return cake_test::CaseName(info.param, info.index);
                         });
