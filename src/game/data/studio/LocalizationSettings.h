#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"

class Json;

namespace Vantreole {

/// The device's languages, by their invariant names.
NAMED_ENUM(SystemLanguage, English, Korean, Japanese, Spanish, Basque, Catalan, Estonian, Portuguese, ChineseSimplified,
           ChineseTraditional, French, German, Italian, Russian, Unknown);

/// One language that the framework offers, from a time on.
struct LocalizationData {
    SystemLanguage m_Language = SystemLanguage::English;
    bool m_IsDefault = false;
    /// Milliseconds since 1970 on the local wall clock from which the language is offered.
    std::int64_t STDT = 0;

    bool IsValidTime() const;
};

/// The studio framework's own language choice: the languages it offers and the one the player saved. The game's texts
/// follow the player's language option instead; the framework's bundle list picks its language bundles by this one.
class LocalizationSettings {
public:
    static constexpr std::string_view kPREFERENCE_KEY = "Vantreole_Localization";
    static constexpr std::string_view kASSET_PATH = "Resources";
    static constexpr std::string_view kASSET_NAME = "LocalizationSettings";

    /// The asset `studio/LocalizationSettings.json` of the content, read on first use; empty when it is missing.
    static LocalizationSettings& Instance();
    /// Reads `{"m_List": [{"m_Language": "Korean", "m_IsDefault": false, "STDT": 0}, ...]}`.
    void Read(const Json& json);

    // The saved choice
    static std::string GetSaveData();
    static void SaveData(SystemLanguage language);

    /// The device's language, with Basque, Catalan, Estonian and Portuguese counted as Spanish.
    static SystemLanguage GetSystemLanguage();
    /// The saved language; else the device's, when it is offered now; else the default offered now; else English.
    SystemLanguage GetCurrentLanguage() const;
    bool IsCurrentLanguage(SystemLanguage language) const { return language == GetCurrentLanguage(); }
    std::string GetCurrentLanguageToString() const { return EnumName(GetCurrentLanguage()); }
    /// The first default, whatever its time; English when none is.
    SystemLanguage GetDefaultLanguage() const;
    /// Those offered now, in list order.
    std::vector<SystemLanguage> GetLanguages() const;
    /// Saves the language when it is offered now and is not the current one already.
    void SetLanguage(SystemLanguage language);
    /// Offers the language from the start of time, unless it is listed already.
    void AddLanguage(SystemLanguage language);

    /// The language's own name, for a language picker, as the game's language option names it; empty for one that the
    /// game has no texts in.
    static std::string GetLanguageText(SystemLanguage language);

    std::vector<LocalizationData> m_List;
};

}  // namespace Vantreole
