#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Format.h"
#include "game/data/ConfigEnums.h"
#include "game/frame/Singleton.h"

class Json;

/// One text in six languages, as the story's JSON files hold it.
struct LanguageStringData {
    LanguageStringData() = default;
    /// A text in the player's language only.
    explicit LanguageStringData(std::string text);
    static LanguageStringData FromJson(const Json& json);

    /// English stands in for an empty translation.
    const std::string& GetString(Config::Language language) const;
    /// In the player's language.
    const std::string& GetString() const;

    std::string KOREAN;
    std::string ENGLISH;
    std::string SPANISH;
    std::string JAPANESE;
    std::string CHINESESIMPLIFIED;
    std::string CHINESETRADITIONAL;
};

namespace Vantreole {

/// Texts by number, such as the story's speaker names, in the player's language. An unknown number gives an empty text.
class TextManager : public SingletonObject<TextManager> {
public:
    /// Replaces the server texts with a JSON array of "INDEX" and "SCRIPT".
    void LoadBundleTextFile(std::string_view json) { m_DicBundleText = Parse(json); }
    /// The same from a JSON file of the studio framework's bundles; the texts empty when there is none.
    void LoadBundleTextFile(std::string_view bundleName, std::string_view path);
    /// Replaces the local texts with those of a file of `content/story`.
    void LoadLocalTextFile(std::string_view fileName);

    std::string GetBundleText(int index) const { return Lookup(m_DicBundleText, index); }
    std::string GetBundleText(std::string_view code) const;
    std::string GetLocalText(int index) const { return Lookup(m_DicLocalText, index); }
    /// Both ends included.
    std::string GetRandomBundleText(int min, int max) const;
    std::string GetRandomLocalText(int min, int max) const;
    template <class... Args>
    std::string GetBundleTextFormat(int index, const Args&... args) const {
        return Format(GetBundleText(index), args...);
    }

private:
    using Texts = std::unordered_map<int, LanguageStringData>;

    static Texts Parse(std::string_view json);
    static std::string Lookup(const Texts& texts, int index);

    Texts m_DicLocalText;
    Texts m_DicBundleText;
};

}  // namespace Vantreole
