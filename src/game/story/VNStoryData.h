#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/EnumNames.h"

class Json;

/// The records of a story file: one step of a scene each, with its line and everything that changes on screen and in
/// sound at that step. A missing key keeps its default and a missing part reads as an empty one, so every record has
/// all of its parts.
namespace Vantreole::VisualNovel {

/// One text in six languages.
struct VNTextData {
    static VNTextData FromJson(const Json& json);
    /// In the player's language, with the nickname for every "2000". A language without a text gives an empty one.
    std::string GetText() const;

    std::string KOREAN;
    std::string ENGLISH;
    std::string SPANISH;
    std::string JAPANESE;
    std::string CHINESESIMPLIFIED;
    std::string CHINESETRADITIONAL;
};

struct ScriptMemoryData {
    static ScriptMemoryData FromJson(const Json& json);

    std::string STORY;
    int GROUP = 0;
};

struct VNScriptData {
    NAMED_ENUM(kTYPE, Monologue, Top, Bottom);
    static constexpr int kNO_NAME = 0;
    static constexpr int kPLAYER_NAME = 1000;
    static constexpr int kNICKNAME = 2000;

    static VNScriptData FromJson(const Json& json);
    /// The nickname for 2000, nothing for 0, else the server text of that code.
    std::string GetName() const;
    bool IsEmpty() const;

    std::string PHOTO;
    int BRANCH = 0;
    float SPEED = 0;
    bool EFFECT = false;
    kTYPE TYPE = kTYPE::Monologue;
    int NAME_CODE = 0;
    int ACTIVE_CHARACTER = 0;
    int UNTIL = 0;
    int FONT_SIZE = 0;
    std::string VOICE;
    int EMOJI = 0;
    std::vector<ScriptMemoryData> MEMORY;
    VNTextData TEXT;
};

struct VNBackgroundData {
    NAMED_ENUM(kEFFECT, None, FadeIn, FadeOut, Shaking, Sepia = 9);

    static VNBackgroundData FromJson(const Json& json);
    bool IsEmpty() const { return FILE_NAME.empty() && STAGE.empty(); }

    std::string FILE_NAME;
    std::string STAGE;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
};

struct VNCharacterData {
    NAMED_ENUM(kEFFECT, None, FadeIn, FadeOut, Shaking, ToLeft, ToRight, FromLeft, FromRight, ZommIn);
    NAMED_ENUM(kPOS, Left = 1, Center, Right);

    static VNCharacterData FromJson(const Json& json);

    int CODE = 0;
    int FACE = 0;
    kEFFECT EFFECT = kEFFECT::None;
    kEFFECT ADD_EFFECT = kEFFECT::None;
    kPOS POS = static_cast<kPOS>(0);
    float DURATION = 0;
};

struct VNIllustData {
    NAMED_ENUM(kEFFECT, None, FadeIn, FadeOut);

    static VNIllustData FromJson(const Json& json);
    /// The store build's file when there is one.
    const std::string& GetFileName() const { return STORE_AOS_FILE_NAME.empty() ? FILE_NAME : STORE_AOS_FILE_NAME; }

    std::string BG_NAME;
    std::string FILE_NAME;
    std::string STORE_AOS_FILE_NAME;
    bool MULTILINGUAL = false;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
    int X = 0;
    int Y = 0;
};

struct VNScreenData {
    NAMED_ENUM(kEFFECT, None, Shaking, Flash = 8, Sepia, Black, Red, Vignetting, Flower, Lightning);

    static VNScreenData FromJson(const Json& json);

    std::string FILE_NAME;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
};

struct VNSoundData {
    static VNSoundData FromJson(const Json& json);

    std::string BGM;
    std::string SFX;
    std::string VOICE;
};

struct VNStorySelectData {
    static VNStorySelectData FromJson(const Json& json);

    int GROUP = 0;
    float TIME_LIMIT = 0;
};

struct VNSymbolData {
    static VNSymbolData FromJson(const Json& json);

    int INDEX = 0;
    float X = 0;
    float Y = 0;
};

struct VNItemData {
    static VNItemData FromJson(const Json& json);

    int TYPE = 0;
    int CODE = 0;
    int VALUE = 0;
};

/// A choice: its button is labelled by the story record `BUTTON_INDEX`, where the story goes on when it is taken.
struct VNSelectData {
    static VNSelectData FromJson(const Json& json);

    int INDEX = 0;
    int GROUP = 0;
    int BUTTON_INDEX = 0;
    VNItemData PAY;
    std::vector<VNItemData> REWARD;
};

struct VNStoryData {
    NAMED_ENUM(kSTORY_MODE, Defailt, StoryMode, ChatMode);
    NAMED_ENUM(kESCAPE, None, Failure, FailurePrologue, GameOver, GiveUp, ExitChatting);

    static VNStoryData FromJson(const Json& json);

    int INDEX = 0;
    bool CREDIT = false;
    kSTORY_MODE MODE = kSTORY_MODE::Defailt;
    VNBackgroundData BG;
    std::vector<VNCharacterData> CHARACTER;
    VNIllustData ILLUST;
    VNSymbolData SYMBOL;
    VNScreenData SCREEN;
    VNScriptData SCRIPT;
    VNStorySelectData SELECT;
    VNSoundData SOUND;
    /// Anything but `None` makes this the last record shown.
    kESCAPE ESCAPE = kESCAPE::None;
    bool VIBRATE = false;
};

/// A time window of the module's chat mode, which this game does not use.
struct TimeData {
    bool IsEmpty() const { return STDT == 0 && EDDT == 0; }
    bool IsValid() const { return true; }
    bool IsValidKoreaTime() const { return true; }
    std::int64_t GetExpireSeconds() const { return 0; }

    std::int64_t STDT = 0;
    std::int64_t EDDT = 0;
    std::string FORMAT;
    int DAY = 0;
};

}  // namespace Vantreole::VisualNovel
