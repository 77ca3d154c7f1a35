// Long translations fit their boxes: every text of the game's scenes that the catalogs
// translate has a box, and in every language the whole translation fits it, measured with the
// font and the pixel sizes the text drawer uses, at a small, a middling and a large window.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene_object.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/text_drawer.h"
#include "shell/grown_ups_gate.h"
#include "shell/language.h"
#include "tests/support/scene_test.h"

namespace {
using cake_test::SceneTest;
using platform::sdl::TextCache;

// Pixels a unit: a small phone, the 1200 x 800 window, a large screen.
constexpr float kPixelsPerUnit[] = {36, 80, 144};

struct LanguageReset {
    ~LanguageReset() { shell::UseLanguage("en"); }
};

std::vector<std::string> GameScenes() {
    std::ifstream in(std::filesystem::path(CAKE_SOURCE_ASSETS) / "scenes" / "index.json");
    const nlohmann::json index = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& scene : index.at("scenes")) names.push_back(scene.at("name").get<std::string>());
    return names;
}

// The text in every language, when some catalog translates it; nothing for numbers and names.
std::vector<std::pair<std::string, std::string>> Translations(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    bool translated = false;
    for (const shell::Language& l : shell::Languages()) {
        const std::string said = shell::TranslationIn(l.code, text);
        if (said.empty()) continue;
        translated = translated || std::string(l.code) != "en";
        out.emplace_back(l.code, said);
    }
    return translated ? out : decltype(out){};
}

// What the drawer would draw of `said` on the object, at each window size, is all of it.
void ExpectFits(TextCache& texts, const engine::SceneObject& o, const std::string& language, const std::string& said) {
    for (const float ppu : kPixelsPerUnit) {
        const platform::sdl::TextPixels px = platform::sdl::TextPixelsOf(o, ppu);
        if (px.pixelHeight < 2) continue;
        EXPECT_EQ(texts.Fit(said, px.pixelHeight, px.boxPixels), said)
            << o.Describe() << " in " << language << " at " << ppu << " pixels a unit (box " << px.boxPixels
            << " px, letters " << px.pixelHeight << " px)";
    }
}

// Every translated text among the world's objects (once each by name) has a box and fits it.
void ExpectTranslatedTextsFit(TextCache& texts, const engine::World& world, std::set<std::string>& seen) {
    world.ForEachObject([&](engine::SceneObject& o) {
        const engine::UiText* t = o.GetUiText();
        if (!t || !seen.insert(o.Describe()).second) return;
        const auto translations = Translations(t->text);
        if (translations.empty()) return;
        EXPECT_GT(t->maxWidth, 0) << o.Describe() << " (\"" << t->text << "\") has no box";
        for (const auto& [language, said] : translations) ExpectFits(texts, o, language, said);
    });
}

}  // namespace

TEST(TextBoxes, EveryTranslatedTextOfTheScenesFitsItsBoxInEveryLanguage) {
    TextCache texts(nullptr);
    if (!texts.HasFont()) GTEST_SKIP() << "no font installed";
    SceneTest t{nullptr};
    std::set<std::string> seen;
    for (const std::string& scene : GameScenes()) {
        t.Open(scene);
        ExpectTranslatedTextsFit(texts, t.World(), seen);
    }
    EXPECT_GT(seen.size(), 30u) << "the scenes' texts were looked at";
    // The language key shows each language's own name, which no catalog holds.
    t.Open("Main");
    const engine::SceneObject& key = t.Get("Settings_Language_Name");
    EXPECT_GT(key.GetUiText()->maxWidth, 0);
    for (const shell::Language& l : shell::Languages()) ExpectFits(texts, key, l.code, l.name);
}

TEST(TextBoxes, TheGatesTitleAndEveryOneOfItsSumsFitInEveryLanguage) {
    TextCache texts(nullptr);
    if (!texts.HasFont()) GTEST_SKIP() << "no font installed";
    LanguageReset reset;
    SceneTest t{nullptr};
    t.SetGrownUpsGate(true);
    t.Open("Selection_Scene");
    shell::AskGrownUp(t.World(), [] {});
    t.Frame();
    std::set<std::string> seen;
    ExpectTranslatedTextsFit(texts, t.World(), seen);
    ASSERT_TRUE(seen.count(t.Get("Grown_Ups_Gate_Title").Describe())) << "the gate is up";
    const engine::SceneObject& question = t.Get("Grown_Ups_Gate_Question");
    EXPECT_GT(question.GetUiText()->maxWidth, 0);
    for (const shell::Language& l : shell::Languages()) {
        shell::UseLanguage(l.code);
        for (int first = 2; first <= 9; ++first)
            for (int second = 2; second <= 9; ++second)
                if (first + second >= 10) ExpectFits(texts, question, l.code, shell::GateQuestion(first, second));
    }
}
