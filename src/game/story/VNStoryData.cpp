/*
 * Turns the parsed JSON of a story file into records and works out the texts to show from them.
 * The reader of a whole record hands each sub-object to the reader of that part, and lists go
 * through one shared template. Texts are stored in all six languages and chosen only when asked
 * for, so a change of language or nickname shows at the next call.
 */
#include "game/story/VNStoryData.h"

#include "core/Json.h"
#include "game/data/Localization.h"
#include "game/data/story/TextManager.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

namespace Vantreole::VisualNovel {
namespace {

// The same number as `kNICKNAME`, here as digits written inside a line of text.
constexpr std::string_view kNicknameCode = "2000";

template <class Enum>
Enum EnumOf(const Json& json) {
    // The number is not compared with the enum's names, so code that switches on the result must
    // expect values without a name.
    return static_cast<Enum>(json.AsInt());
}

template <class Part>
std::vector<Part> ListOf(const Json& json) {
    std::vector<Part> parts;
    // Parts keep the order of the JSON array, and an array without items gives an empty vector.
    for (const Json& item : json.Items()) parts.push_back(Part::FromJson(item));
    return parts;
}

const std::string& Nickname() {
    return GameRoot::UserData().Nickname;
}

bool IsDigit(char c) {
    // A plain range test, so the bytes of multi-byte UTF-8 characters never count as digits.
    return c >= '0' && c <= '9';
}

/// Each code that stands as a number of its own becomes the nickname; a longer number that holds its digits, as a
/// price of 12000 does, is left as it is.
std::string WithNickname(std::string_view text) {
    std::string out;
    // `from` marks the first character not yet copied. In "12000 2000" the match at 1 follows a
    // digit and is passed over, leaving `from` at 0; the match at 6 copies "12000 " and adds the
    // nickname.
    std::size_t from = 0;
    for (std::size_t at = text.find(kNicknameCode); at != std::string_view::npos;
         at = text.find(kNicknameCode, at + 1)) {
        const std::size_t end = at + kNicknameCode.size();
        // The start and end of the text count as non-digits, and testing them first keeps both
        // index accesses in range.
        const bool alone = (at == 0 || !IsDigit(text[at - 1])) && (end == text.size() || !IsDigit(text[end]));
        if (!alone) continue;
        out.append(text.substr(from, at - from)).append(Nickname());
        from = end;
    }
    // Copies what follows the last replacement; after a code at the very end this is an empty
    // view.
    return out.append(text.substr(from));
}

}  // namespace

VNTextData VNTextData::FromJson(const Json& json) {
    // Filled by position, so the order must match the members in the header. All six are strings,
    // and a swapped pair would still compile.
    return {json["KOREAN"].AsString(),   json["ENGLISH"].AsString(),           json["SPANISH"].AsString(),
            json["JAPANESE"].AsString(), json["CHINESESIMPLIFIED"].AsString(), json["CHINESETRADITIONAL"].AsString()};
}

std::string VNTextData::GetText() const {
    // No language stands in for another: a line that this language lacks is not shown.
    const std::string* text = &ENGLISH;
    switch (PlayerLanguage()) {
        case Config::Language::ko: text = &KOREAN; break;
        case Config::Language::ja: text = &JAPANESE; break;
        case Config::Language::es: text = &SPANISH; break;
        case Config::Language::cn: text = &CHINESESIMPLIFIED; break;
        case Config::Language::tw: text = &CHINESETRADITIONAL; break;
        default: break;
    }
    // Most calls can end here with a plain copy; the digit checks and the nickname are needed only
    // when the code occurs.
    if (text->find(kNicknameCode) == std::string::npos) return *text;
    return WithNickname(*text);
}

ScriptMemoryData ScriptMemoryData::FromJson(const Json& json) {
    return {json["STORY"].AsString(), json["GROUP"].AsInt()};
}

VNScriptData VNScriptData::FromJson(const Json& json) {
    VNScriptData script;
    script.PHOTO = json["PHOTO"].AsString();
    script.BRANCH = json["BRANCH"].AsInt();
    script.SPEED = json["SPEED"].AsFloat();
    script.EFFECT = json["EFFECT"].AsBool();
    script.TYPE = EnumOf<kTYPE>(json["TYPE"]);
    script.NAME_CODE = json["NAME_CODE"].AsInt();
    script.ACTIVE_CHARACTER = json["ACTIVE_CHARACTER"].AsInt();
    script.UNTIL = json["UNTIL"].AsInt();
    script.FONT_SIZE = json["FONT_SIZE"].AsInt();
    // Playing the record overwrites this with the voice of its SOUND part, in
    // `VisualNovelCore::UpdateData`.
    script.VOICE = json["VOICE"].AsString();
    script.EMOJI = json["EMOJI"].AsInt();
    script.MEMORY = ListOf<ScriptMemoryData>(json["MEMORY"]);
    script.TEXT = VNTextData::FromJson(json["TEXT"]);
    return script;
}

std::string VNScriptData::GetName() const {
    // Both special codes are answered before the text lookup, so neither 2000 nor 0 reaches the
    // TextManager.
    if (NAME_CODE == kNICKNAME) return Nickname();
    if (NAME_CODE == kNO_NAME) return {};
    return TextManager::Instance()->GetBundleText(NAME_CODE);
}

bool VNScriptData::IsEmpty() const {
    // The text is judged in the player's language, so a line with nothing else in it can be empty
    // in one language and not in another.
    return NAME_CODE == 0 && EMOJI == 0 && TEXT.GetText().empty() && VOICE.empty() && PHOTO.empty();
}

VNBackgroundData VNBackgroundData::FromJson(const Json& json) {
    return {json["FILE_NAME"].AsString(), json["STAGE"].AsString(), EnumOf<kEFFECT>(json["EFFECT"]),
            json["DURATION"].AsFloat()};
}

VNCharacterData VNCharacterData::FromJson(const Json& json) {
    // Also by position: EFFECT and ADD_EFFECT share one type, so the compiler would not notice if
    // they changed places.
    return {json["CODE"].AsInt(),
            json["FACE"].AsInt(),
            EnumOf<kEFFECT>(json["EFFECT"]),
            EnumOf<kEFFECT>(json["ADD_EFFECT"]),
            EnumOf<kPOS>(json["POS"]),
            json["DURATION"].AsFloat()};
}

VNIllustData VNIllustData::FromJson(const Json& json) {
    return {json["BG_NAME"].AsString(),
            json["FILE_NAME"].AsString(),
            json["STORE_AOS_FILE_NAME"].AsString(),
            json["MULTILINGUAL"].AsBool(),
            EnumOf<kEFFECT>(json["EFFECT"]),
            json["DURATION"].AsFloat(),
            json["X"].AsInt(),
            json["Y"].AsInt()};
}

VNScreenData VNScreenData::FromJson(const Json& json) {
    return {json["FILE_NAME"].AsString(), EnumOf<kEFFECT>(json["EFFECT"]), json["DURATION"].AsFloat()};
}

VNSoundData VNSoundData::FromJson(const Json& json) {
    return {json["BGM"].AsString(), json["SFX"].AsString(), json["VOICE"].AsString()};
}

VNStorySelectData VNStorySelectData::FromJson(const Json& json) {
    return {json["GROUP"].AsInt(), json["TIME_LIMIT"].AsFloat()};
}

VNSymbolData VNSymbolData::FromJson(const Json& json) {
    return {json["INDEX"].AsInt(), json["X"].AsFloat(), json["Y"].AsFloat()};
}

VNItemData VNItemData::FromJson(const Json& json) {
    return {json["TYPE"].AsInt(), json["CODE"].AsInt(), json["VALUE"].AsInt()};
}

VNSelectData VNSelectData::FromJson(const Json& json) {
    // A choice has exactly one price but any number of rewards, hence a single item and a list.
    return {json["INDEX"].AsInt(), json["GROUP"].AsInt(), json["BUTTON_INDEX"].AsInt(),
            VNItemData::FromJson(json["PAY"]), ListOf<VNItemData>(json["REWARD"])};
}

VNStoryData VNStoryData::FromJson(const Json& json) {
    VNStoryData record;
    // Records are found by this number and not by their place in the list, and the player steps
    // through them by adding 1.
    record.INDEX = json["INDEX"].AsInt();
    record.CREDIT = json["CREDIT"].AsBool();
    record.MODE = EnumOf<kSTORY_MODE>(json["MODE"]);
    record.BG = VNBackgroundData::FromJson(json["BG"]);
    record.CHARACTER = ListOf<VNCharacterData>(json["CHARACTER"]);
    record.ILLUST = VNIllustData::FromJson(json["ILLUST"]);
    record.SYMBOL = VNSymbolData::FromJson(json["SYMBOL"]);
    record.SCREEN = VNScreenData::FromJson(json["SCREEN"]);
    record.SCRIPT = VNScriptData::FromJson(json["SCRIPT"]);
    record.SELECT = VNStorySelectData::FromJson(json["SELECT"]);
    record.SOUND = VNSoundData::FromJson(json["SOUND"]);
    record.ESCAPE = EnumOf<kESCAPE>(json["ESCAPE"]);
    record.VIBRATE = json["VIBRATE"].AsBool();
    return record;
}

}  // namespace Vantreole::VisualNovel
