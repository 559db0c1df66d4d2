/*
 * Keeps two tables of texts by number, one filled from a studio bundle or raw JSON and one from a
 * story file, and answers lookups in the player's language. Both loads go through Parse and
 * replace their table whole, and the lookups go through Lookup, which chooses the language at the
 * moment of the call.
 */
#include "game/data/story/TextManager.h"

#include "core/Json.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "game/data/Localization.h"
#include "game/data/story/TableManager.h"
#include "game/data/studio/ResourceManager.h"

namespace {

// The one mapping from language to field, shared by the constructor, which writes through it, and
// GetString, which reads through it. A language without a case falls to English.
std::string LanguageStringData::*ColumnOf(Config::Language language) {
    switch (language) {
        case Config::Language::ko: return &LanguageStringData::KOREAN;
        case Config::Language::ja: return &LanguageStringData::JAPANESE;
        case Config::Language::es: return &LanguageStringData::SPANISH;
        case Config::Language::cn: return &LanguageStringData::CHINESESIMPLIFIED;
        case Config::Language::tw: return &LanguageStringData::CHINESETRADITIONAL;
        default: return &LanguageStringData::ENGLISH;
    }
}

}  // namespace

LanguageStringData::LanguageStringData(std::string text) {
    this->*ColumnOf(PlayerLanguage()) = std::move(text);
}

LanguageStringData LanguageStringData::FromJson(const Json& json) {
    LanguageStringData text;
    text.KOREAN = json["KOREAN"].AsString();
    text.ENGLISH = json["ENGLISH"].AsString();
    text.SPANISH = json["SPANISH"].AsString();
    text.JAPANESE = json["JAPANESE"].AsString();
    text.CHINESESIMPLIFIED = json["CHINESESIMPLIFIED"].AsString();
    text.CHINESETRADITIONAL = json["CHINESETRADITIONAL"].AsString();
    return text;
}

const std::string& LanguageStringData::GetString(Config::Language language) const {
    const std::string& text = this->*ColumnOf(language);
    // If English is empty as well, the result is an empty text.
    return text.empty() ? ENGLISH : text;
}

const std::string& LanguageStringData::GetString() const {
    return GetString(PlayerLanguage());
}

namespace Vantreole {

void TextManager::LoadBundleTextFile(std::string_view bundleName, std::string_view path) {
    LoadBundleTextFile(ResourceManager::LoadBundleJson(bundleName, path).value_or(""));
}

void TextManager::LoadLocalTextFile(std::string_view fileName) {
    m_DicLocalText = Parse(TableManager::LoadTableJson(fileName));
}

std::string TextManager::GetBundleText(std::string_view code) const {
    const std::optional<int> index = Text::ParseInt(code);
    return index ? GetBundleText(*index) : "";
}

std::string TextManager::GetRandomBundleText(int min, int max) const {
    // The + 1 brings max into the draw: 3 and 5 draw from 3, 4 and 5.
    return GetBundleText(Random::Range(min, max + 1));
}

std::string TextManager::GetRandomLocalText(int min, int max) const {
    return GetLocalText(Random::Range(min, max + 1));
}

TextManager::Texts TextManager::Parse(std::string_view json) {
    // An empty input is how a missing file arrives, so it gives an empty table without the error
    // below.
    if (json.empty()) return {};
    const Json rows = Json::Parse(json).value_or(Json());
    if (!rows.IsArray()) Log::Error("A text table is not a JSON array");
    Texts texts;
    for (const Json& row : rows.Items()) {
        // Rows without a script are passed over, and emplace keeps the first row when an INDEX
        // comes twice.
        if (row.Has("SCRIPT")) texts.emplace(row["INDEX"].AsInt(), LanguageStringData::FromJson(row["SCRIPT"]));
    }
    return texts;
}

std::string TextManager::Lookup(const Texts& texts, int index) {
    const auto found = texts.find(index);
    return found == texts.end() ? "" : found->second.GetString();
}

}  // namespace Vantreole
