/*
 * Decides which language the studio framework uses and keeps the player's choice in the
 * preferences. Read fills m_List, whose entries are offered once their start time has passed on
 * the device's clock. GetCurrentLanguage tries the saved name, then the device's language, then a
 * default entry, while SetLanguage checks a new choice against the list before SaveData writes it.
 * Times are tested anew at each call, so answers can change while the app runs.
 */
#include "game/data/studio/LocalizationSettings.h"

#include <algorithm>

#include "core/Json.h"
#include "core/Text.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "game/data/Localization.h"
#include "game/data/studio/StudioAssets.h"
#include "game/frame/UtilManager.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

namespace Vantreole {

namespace {

struct DeviceCode {
    std::string_view code;
    SystemLanguage language;
};

// As the device kit names them: two letters, or "zh-TW" and "zh-Cn" for Chinese.
constexpr DeviceCode kDeviceCodes[] = {
    {"en", SystemLanguage::English},
    {"ko", SystemLanguage::Korean},
    {"ja", SystemLanguage::Japanese},
    {"es", SystemLanguage::Spanish},
    {"eu", SystemLanguage::Basque},
    {"ca", SystemLanguage::Catalan},
    {"et", SystemLanguage::Estonian},
    {"pt", SystemLanguage::Portuguese},
    {"zh-cn", SystemLanguage::ChineseSimplified},
    {"zh-tw", SystemLanguage::ChineseTraditional},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"it", SystemLanguage::Italian},
    {"ru", SystemLanguage::Russian},
};

bool CountsAsSpanish(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Spanish:
        case SystemLanguage::Basque:
        case SystemLanguage::Catalan:
        case SystemLanguage::Estonian:
        case SystemLanguage::Portuguese: return true;
        default: return false;
    }
}

}  // namespace

bool LocalizationData::IsValidTime() const {
    // The comparison is strict, so the language is not yet offered in the very millisecond that
    // STDT names. An STDT of 0 has passed on any clock set after 1970.
    return STDT < TimeExtension::ParseToLocalEpoch(Time::DeviceUtcNow());
}

LocalizationSettings& LocalizationSettings::Instance() {
    return StudioAssetInstance<LocalizationSettings>();
}

void LocalizationSettings::Read(const Json& json) {
    // Clearing first makes a second Read replace the list, entries from AddLanguage included.
    m_List.clear();
    for (const Json& item : json["m_List"].Items()) {
        const auto language = ParseEnum<SystemLanguage>(item["m_Language"].AsString());
        // An entry whose language name is not in the enumeration is dropped, and the rest are
        // still read.
        if (!language) continue;
        m_List.push_back({*language, item["m_IsDefault"].AsBool(), item["STDT"].AsInt64()});
    }
}

std::string LocalizationSettings::GetSaveData() {
    return Preferences::GetString(kPREFERENCE_KEY);
}

void LocalizationSettings::SaveData(SystemLanguage language) {
    // Stored by name, so reordering the enumeration keeps old saves readable, while renaming a
    // member makes GetCurrentLanguage pass over them.
    Preferences::SetString(kPREFERENCE_KEY, EnumName(language));
}

SystemLanguage LocalizationSettings::GetSystemLanguage() {
    const std::string code = Text::ToLower(Kits::Get().device->nativeGetLanguage());
    // The whole lower-cased code has to match: "zh-Cn" becomes "zh-cn" and gives
    // ChineseSimplified, while "en-us" matches nothing and gives Unknown.
    const auto found = std::ranges::find(kDeviceCodes, code, &DeviceCode::code);
    const SystemLanguage language = found == std::end(kDeviceCodes) ? SystemLanguage::Unknown : found->language;
    return CountsAsSpanish(language) ? SystemLanguage::Spanish : language;
}

SystemLanguage LocalizationSettings::GetCurrentLanguage() const {
    // The saved choice wins without a look at m_List, so it holds even when the language is not
    // listed or its time has not come.
    if (const auto saved = ParseEnum<SystemLanguage>(GetSaveData())) return *saved;
    const SystemLanguage device = GetSystemLanguage();
    // The device's language gets a full pass before defaults are considered, so it wins even when
    // listed after a default. With Korean as default and Spanish second, a "pt" device gets
    // Spanish and a "fr" device gets Korean.
    for (const LocalizationData& data : m_List) {
        if (data.IsValidTime() && data.m_Language == device) return data.m_Language;
    }
    for (const LocalizationData& data : m_List) {
        if (data.IsValidTime() && data.m_IsDefault) return data.m_Language;
    }
    return SystemLanguage::English;
}

SystemLanguage LocalizationSettings::GetDefaultLanguage() const {
    const auto found = std::ranges::find_if(m_List, &LocalizationData::m_IsDefault);
    return found == m_List.end() ? SystemLanguage::English : found->m_Language;
}

std::vector<SystemLanguage> LocalizationSettings::GetLanguages() const {
    std::vector<SystemLanguage> languages;
    for (const LocalizationData& data : m_List) {
        if (data.IsValidTime()) languages.push_back(data.m_Language);
    }
    return languages;
}

void LocalizationSettings::SetLanguage(SystemLanguage language) {
    // A language that is current only through the device or a default is not written, so the
    // choice goes on following them.
    if (IsCurrentLanguage(language)) return;
    const bool offered = std::ranges::any_of(
        m_List, [language](const LocalizationData& data) { return data.m_Language == language && data.IsValidTime(); });
    if (offered) SaveData(language);
}

void LocalizationSettings::AddLanguage(SystemLanguage language) {
    // An entry already listed keeps its own start time and default flag, even if that time is
    // still ahead.
    if (std::ranges::find(m_List, language, &LocalizationData::m_Language) != m_List.end()) return;
    m_List.push_back({language, false, 0});
}

std::string LocalizationSettings::GetLanguageText(SystemLanguage language) {
    // The names of the game's own language option, which are the same in every language.
    std::string_view code;
    // Basque, for example, is folded into Spanish and so gives "es".
    switch (CountsAsSpanish(language) ? SystemLanguage::Spanish : language) {
        case SystemLanguage::English: code = "en"; break;
        case SystemLanguage::Korean: code = "ko"; break;
        case SystemLanguage::Japanese: code = "ja"; break;
        case SystemLanguage::Spanish: code = "es"; break;
        case SystemLanguage::ChineseSimplified: code = "cn"; break;
        case SystemLanguage::ChineseTraditional: code = "tw"; break;
        default: return "";
    }
    return LocalizeExtention::GetString("str_popup_option_language_" + std::string(code), Config::Language::en);
}

}  // namespace Vantreole
