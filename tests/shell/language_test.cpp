// The languages: each catalog complete, the choice from the device with English behind it, the
// texts shown and the lines said in the language in use, the gate's sum from the catalog.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/shown_text.h"
#include "shell/grown_ups_gate.h"
#include "shell/language.h"
#include "shell/sound_manager.h"
#include "shell/voice.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

// Every message of the template (po/messages.pot, kept up to date by a test of its own).
std::vector<std::pair<std::string, std::string>> TemplateMessages() {
    // If the template cannot be opened the text is empty and so is the result; the size check in
    // the first test turns that into a failure.
    std::ifstream in(std::filesystem::path(CAKE_SOURCE_ASSETS) / ".." / "po" / "messages.pot");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::pair<std::string, std::string>> out;
    // The first group is the optional context and the second the message, both with their quotes.
    // The message must stand on one line directly followed by msgstr, so plural entries and
    // messages wrapped over several lines are not matched.
    const std::regex entry(R"((?:msgctxt ("(?:[^"\\]|\\.)*")\n)?msgid ("(?:[^"\\]|\\.)*")\nmsgstr)");
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
        // The quoted text is read as a JSON string, which removes the quotes and undoes escapes
        // such as \" and \n. An entry without a context gets an empty one.
        const std::string context = (*it)[1].matched ? nlohmann::json::parse((*it)[1].str()).get<std::string>() : "";
        const std::string message = nlohmann::json::parse((*it)[2].str()).get<std::string>();
        // The header of a gettext file is an entry with an empty message, and there is nothing in
        // it to translate.
        if (!message.empty()) out.emplace_back(context, message);
    }
    return out;
}

// The language in use is shared by the whole test program. Declared before the SceneTest, this
// puts English back after the scene is gone, even when an assertion leaves the test early.
struct LanguageReset {
    ~LanguageReset() { shell::UseLanguage("en"); }
};

}  // namespace

TEST(Languages, EveryCatalogTranslatesEveryMessage) {
    const auto messages = TemplateMessages();
    // Without a lower bound, a template that was not found or not matched would let the loops
    // below pass with nothing checked.
    ASSERT_GT(messages.size(), 80u);
    for (const shell::Language& l : shell::Languages()) {
        // English is the language the messages themselves are written in, so it needs no
        // translations.
        if (std::string(l.code) == "en") continue;
        int missing = 0;
        for (const auto& [context, message] : messages) {
            // Gettext joins context and message with the character 4, so the same word in two
            // contexts can have two translations.
            const std::string key = context.empty() ? message : context + '\x04' + message;
            // Only the first five gaps of a language are named, to keep the output short; the
            // total is checked after the loop.
            if (shell::TranslationIn(l.code, key).empty() && ++missing <= 5)
                ADD_FAILURE() << l.code << " has no translation of \"" << message << "\"";
        }
        EXPECT_EQ(missing, 0) << l.code;
    }
}

TEST(Languages, TheFirstPreferredLanguageTheGameHasWinsAndEnglishIsBehindThem) {
    // Region, encoding and modifier are ignored, as is case: "fr_CA@euro" gives "fr". Entries the
    // game does not have are passed over, so "pt_BR" then "es_ES" gives "es". English listed first
    // beats a later "it", so it is a real choice as well as the fallback.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"it_IT.UTF-8"}, "it"}, {{"de-CH", "fr"}, "de"},     {{"pt_BR", "es_ES"}, "es"},
        {{"FR"}, "fr"},          {{"ja_JP", "zh"}, "en"},       {{}, "en"},
        {{"en_GB", "it"}, "en"}, {{"", "C", "fr_CA@euro"}, "fr"}};
    for (const auto& [preferred, chosen] : cases) EXPECT_EQ(shell::ChooseLanguage(preferred), chosen) << preferred.size();
}

TEST(Languages, TheDevicesLanguageIsUsedUntilTheGrownUpsChooseOneWhichLasts) {
    LanguageReset reset;
    {
        SceneTest t{nullptr};
        t.device.languages = {"de_DE"};
        t.Open("Selection_Scene");
        EXPECT_EQ(shell::CurrentLanguage(), "de");
        EXPECT_EQ(platform::Shown("Pick a cake!"), "Welcher Kuchen?");
        // One call both switches the shown texts and writes the setting; the next checks look at
        // each half.
        shell::StoreLanguage("fr");
        EXPECT_EQ(platform::Shown("Pick a cake!"), "Quel gâteau ?") << "at once";
        EXPECT_EQ(t.settings.GetString("language", ""), "fr");
    }
    SceneTest t{nullptr};
    // The new SceneTest has its own settings, so the choice is written by hand to stand for a
    // later start of the game.
    t.settings.SetString("language", "fr");
    t.device.languages = {"de_DE"};
    t.Open("Selection_Scene");
    EXPECT_EQ(shell::CurrentLanguage(), "fr") << "the stored choice wins over the device";
}

TEST(Languages, ItalianSpeaksItalianAndALanguageWithoutAVoiceStaysSilent) {
    LanguageReset reset;
    for (const auto& [code, clip] : {std::pair<std::string, std::string>{"it", "voice_it_pick_cake"}, {"de", ""}}) {
        SceneTest t{nullptr};
        t.SetVoice(true);
        t.device.languages = {code};
        t.Open("Selection_Scene");
        t.Advance(3.0f);
        std::vector<std::string> lines;
        // The scene may play other sounds as well, so only clips on the voice's own source are
        // counted.
        for (const auto& p : t.audio.History())
            if (p.source == shell::kVoiceSource) lines.push_back(p.clip);
        if (clip.empty()) {
            EXPECT_TRUE(lines.empty()) << code << ": no English in its place";
        } else {
            ASSERT_FALSE(lines.empty()) << code;
            // Only the first line is fixed, as the scene may say more within the three seconds.
            EXPECT_EQ(lines[0], clip);
        }
    }
}

TEST(Languages, TheGatesSumIsWrittenInTheLanguageInUse) {
    LanguageReset reset;
    SceneTest t{nullptr};
    t.SetGrownUpsGate(true);
    t.device.languages = {"it"};
    t.Open("Selection_Scene");
    shell::AskGrownUp(t.World(), [] {});
    t.Frame();
    const std::string question = t.Get("Grown_Ups_Gate_Question").RequireUiText().text;
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // question begins.
    EXPECT_EQ(question.rfind("Quanto fa ", 0), 0u) << question;
    // The Italian sum has a different word here, so "plus" would mean that part of the English
    // text is left.
    EXPECT_EQ(question.find("plus"), std::string::npos) << question;
    const GrownUpsGate& gate = t.Get("Grown_Ups_Gate").RequireBehaviour<GrownUpsGate>();
    EXPECT_NE(question.find(shell::NumberInWords(gate.first)), std::string::npos) << question;
    EXPECT_EQ(shell::NumberInWords(7), "sette");
}

// The bite's "Yummy!" (the sound manager's slot 12) is said in the voice's language, from a clip
// that is there, and not at all in a language without a voice.
TEST(Languages, TheBitesYummyIsSaidInTheChildsLanguageOrNotAtAll) {
    LanguageReset reset;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en", "yummy"}, {"it", "yummy_it"}, {"de", ""}, {"es", ""}, {"fr", ""}};
    for (const auto& [code, clip] : cases) {
        SceneTest t{nullptr};
        t.device.languages = {code};
        t.Open("Toping_Scene 1");
        // Drops what the scene played while opening, so the history holds just the sounds caused
        // by the call below.
        t.audio.Clear();
        SoundManager::Instance->PlayObjectsSounds(12);
        std::vector<std::string> heard;
        for (const auto& p : t.audio.History()) heard.push_back(p.clip);
        if (clip.empty()) {
            EXPECT_TRUE(heard.empty()) << code << ": no English in its place";
            continue;
        }
        EXPECT_EQ(heard, std::vector<std::string>{clip}) << code;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(CAKE_SOURCE_ASSETS) / "sound" / (clip + ".ogg"))) << clip;
    }
}
