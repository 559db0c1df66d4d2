#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Operation.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/data/ConfigEnums.h"

class Image;

/// A label that shows the text of a key in the player's language, and shows it again when the language changes.
class LocalizeString : public Component {
public:
    void Describe(Fields& fields) override;
    void RefreshText();
    /// Shows a text of its own until the next refresh.
    void SetText(std::string_view txt);
    /// The live ones of the running scene; the scene switch empties the list.
    static std::vector<Ref<LocalizeString>>& Localizelist();

    std::string keyLocalize = "str_error";

private:
    void OnStart() override;
};

/// An image whose sprite has an address of its own for each language, or a shared one.
class LocalizeImage : public Component {
public:
    void Describe(Fields& fields) override;
    void RefreshImage();
    void SetImage(std::string_view addressableKey);
    std::string GetCurrentLanguageKey() const;
    static std::vector<Ref<LocalizeImage>>& Localizelist();

    std::string keyAddressable;
    std::string keyEnglish;
    std::string keyJapanese;
    std::string keyKorean;
    std::string keySimplifiedChinese;
    std::string keyTraditionalChinese;
    std::string keySpanish;
    bool setNativeSize = false;

private:
    void OnStart() override;
    void OnDestroy() override { ReleaseSprite(); }
    void LoadImage(const std::string& addressableKey);
    void ReleaseSprite();

    Ref<Image> targetImage;
    Operation loadHandle;
    bool hasLoadHandle = false;
    int loadVersion = 0;
};

/// Colours a label with a named text colour of `config/TextColors`.
class TextColorSetting : public Component {
public:
    void Describe(Fields& fields) override;
    void SetTextColor(Color color);

    std::string keyColor;

private:
    void OnStart() override;
};

/// Shows its object while a content is open (or, with `reverse`, while it is closed).
class ContentsOpenActive : public Component {
public:
    void Describe(Fields& fields) override;
    void Refresh();

    Config::ContentsOpenType openType = Config::ContentsOpenType::ability;
    bool reverse = false;
    bool onlyMain = false;
    bool checkMain = false;
    /// A daily adventure also shows for an owner of a pet, the staff skins for an owner of a skin.
    bool checkDetail = false;

private:
    void OnCreate() override { Refresh(); }
};

namespace Morvasta::ImageExtention {

/// Gives the image its sprite's own pivot.
void SetNativePivot(Image& image);

}  // namespace Morvasta::ImageExtention
