#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Routine.h"
#include "game/frame/Singleton.h"

struct PositionData {
    Vec2 GetVector2() const { return {X, Y}; }
    Vec2 GetVector2(Vec2 whenZero) const { return IsZero() ? whenZero : GetVector2(); }
    bool IsZero() const { return X == 0 && Y == 0; }

    float X = 0;
    float Y = 0;
};

/// An illustration: a base picture, which the position places, with parts on top.
struct IllustTextureInfoTableData : PositionData {
    struct PartData {
        float Scale() const { return SCALE == 0 ? 1 : SCALE; }

        std::string FILE_NAME;
        float SCALE = 0;
        PositionData POSITION;
    };

    float Scale() const { return BASE_SCALE == 0 ? 1 : BASE_SCALE; }

    std::string NAME;
    bool ACTIVE = false;
    std::string BASE_FILE_NAME;
    float BASE_SCALE = 0;
    std::vector<PartData> PART;
};

struct ResourceVersionTableData {
    std::string FILE_NAME;
    std::string VERSION;
    bool MULTILINGUAL = false;
};

struct StandingPositionTableData {
    struct BodyData {
        int INDEX = 0;
        PositionData DEFAULT;
    };

    int CHARACTER = 0;
    BodyData BODY;
    bool BIG_HEAD = false;
};

/// Reads the JSON files of `content/story`: the side tables that lay out the story's pictures, and the scenes.
class TableManager : public Vantreole::SingletonObject<TableManager> {
public:
    /// Reads the side tables again, the server texts among them. One that is missing is empty.
    void Initialization();
    bool IsInitialized() const { return initialized; }

    /// A file's text by its name, less ".json"; empty when there is none.
    static std::string LoadTableJson(std::string_view fileName);
    static Routine LoadTableJsonAsync(std::string fileName, Callback<std::string> onLoaded);

    /// The first active illustration of that name, or null.
    const IllustTextureInfoTableData* GetIllustTextureInfoData(std::string_view fileName) const;
    std::string GetIllustVersion(std::string_view fileName) const;
    bool IsMultilingualIllust(std::string_view fileName) const;

    /// The character's first row, or null.
    const StandingPositionTableData* GetStandingPositionData(int characterId) const;
    bool HasStandingPosition(int characterId) const { return GetStandingPositionData(characterId) != nullptr; }
    bool IsBigStanding(int characterId) const { return HasStandingPosition(characterId); }
    bool IsBigHead(int characterId) const;
    Vec2 GetStandingBodyPosition(int characterId) const;
    /// The body picture that a row names for the character, or else the character's own number.
    int GetStandingBodyIndex(int characterId) const;

private:
    const ResourceVersionTableData* FindVersion(std::string_view fileName) const;

    std::vector<IllustTextureInfoTableData> illustrations;
    std::vector<StandingPositionTableData> standings;
    std::vector<ResourceVersionTableData> versions;
    bool initialized = false;
};
