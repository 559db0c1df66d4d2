/*
 * Checks how the game picks its language, saves the player's choice and names languages for
 * display. The fixture writes the list of languages before a test first asks for the settings. The
 * tests then move the device's locale and the saved name, which live in Settings and Preferences,
 * and ask the one shared instance again. The second test also restarts the engine, so that the
 * answer has to come from what was saved.
 */
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "game/data/studio/LocalizationSettings.h"
#include "support/EngineTest.h"

namespace {

using Vantreole::LocalizationSettings;
using Vantreole::SystemLanguage;

class LocalizationSettingsTest : public EngineTest {
protected:
    // Klingon is no known language and is dropped, while Japanese stays in the list but is not
    // offered before its STDT, a time in milliseconds since 1970. Its m_IsDefault does not count
    // either: the default is English.
    LocalizationSettingsTest() {
        // Japanese is offered only from 2100 on.
        WriteContent("studio/LocalizationSettings.json", R"({"m_List": [
            {"m_Language": "Korean", "m_IsDefault": false, "STDT": 0},
            {"m_Language": "English", "m_IsDefault": true, "STDT": 0},
            {"m_Language": "Japanese", "m_IsDefault": true, "STDT": 4102444800000},
            {"m_Language": "Klingon", "m_IsDefault": true}]})");
    }
};

TEST_F(LocalizationSettingsTest, TheCurrentLanguageIsTheSavedOneElseTheDevicesElseTheDefault) {
    const LocalizationSettings& settings = LocalizationSettings::Instance();
    struct Case {
        const char* locale;
        const char* saved;
        SystemLanguage current;
    };
    const Case cases[] = {
        {"ko_KR", "", SystemLanguage::Korean},
        {"ja_JP", "", SystemLanguage::English},  // not offered yet
        {"pt_BR", "", SystemLanguage::English},  // counts as Spanish, which is not offered
        {"ko_KR", "English", SystemLanguage::English},
        {"en_US", "Japanese", SystemLanguage::Japanese},  // a saved name is taken as it is
        {"ko_KR", "Gibberish", SystemLanguage::Korean},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.locale) + " " + test.saved);
        Settings::Set("device.locale", test.locale);
        // Both values are set anew for each row, so no row inherits the locale or the saved name
        // of the one before.
        Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, test.saved);
        EXPECT_EQ(settings.GetCurrentLanguage(), test.current);
        EXPECT_TRUE(settings.IsCurrentLanguage(test.current));
    }
    Settings::Set("device.locale", "ca_ES");
    EXPECT_EQ(LocalizationSettings::GetSystemLanguage(), SystemLanguage::Spanish);
    EXPECT_EQ(settings.GetDefaultLanguage(), SystemLanguage::English);
    EXPECT_EQ(settings.GetLanguages(), (std::vector{SystemLanguage::Korean, SystemLanguage::English}));
}

TEST_F(LocalizationSettingsTest, SettingALanguageSavesOnlyOneOffered) {
    LocalizationSettings& settings = LocalizationSettings::Instance();
    Settings::Set("device.locale", "en_US");
    settings.SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(LocalizationSettings::GetSaveData(), "") << "not offered yet";
    settings.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(LocalizationSettings::GetSaveData(), "") << "the current one already";
    settings.SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(LocalizationSettings::GetSaveData(), "Korean");

    // The list holds three entries here, Korean, English and Japanese, so one more makes four.
    settings.AddLanguage(SystemLanguage::Spanish);
    settings.AddLanguage(SystemLanguage::Korean);
    EXPECT_EQ(settings.m_List.size(), 4u) << "Spanish added once, Korean kept once";
    settings.SetLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(settings.GetCurrentLanguageToString(), "Spanish");

    // Finish comes first, so that the name has been written out when the engine starts again.
    Preferences::Finish();
    Restart();
    EXPECT_EQ(LocalizationSettings::Instance().GetCurrentLanguage(), SystemLanguage::Spanish) << "the choice is kept";
}

class LocalizationTextTest : public EngineTest {};

TEST_F(LocalizationTextTest, EachLanguageIsNamedInItself) {
    // Basque and Portuguese answer with the Spanish name, so a text does not identify one
    // language.
    const std::pair<SystemLanguage, const char*> names[] = {
        {SystemLanguage::English, "English"},
        {SystemLanguage::Korean, "한국어"},
        {SystemLanguage::Japanese, "日本語"},
        {SystemLanguage::Spanish, "Español"},
        {SystemLanguage::Basque, "Español"},
        {SystemLanguage::Portuguese, "Español"},
        {SystemLanguage::ChineseSimplified, "简体中文"},
        {SystemLanguage::ChineseTraditional, "繁體中文"},
        {SystemLanguage::French, ""},
    };
    for (const auto& [language, name] : names) EXPECT_EQ(LocalizationSettings::GetLanguageText(language), name);
}

}  // namespace
