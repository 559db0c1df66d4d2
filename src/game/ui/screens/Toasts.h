#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/ui/framework/UIBase.h"

class Image;
class Label;

namespace Morvasta {
struct StageUpgradeData;
}

/// A notice that shows for a moment and goes by itself: why something is locked, that gems are short, that a helper
/// left. Its layout's animation decides how long it stays; a caller that waits for it to go puts its step in
/// `OnUIHide`.
class PopupToastmessage : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastmessage"};

    void Describe(Fields& fields) override;

    using UIBase::Show;
    /// The warning icon.
    void Show(std::string_view _title, std::string_view _desc);
    /// An icon of the renovation atlas.
    void Show(std::string_view _title, std::string_view _desc, std::string_view _renovateImgName);
    void Show(std::string_view _title, std::string_view _desc, const Sprite& sprite);
    void ShowPassBuy();
    /// Welcomes the player to the stage just entered, with the key that the last one gave.
    void ShowNewStage();
    void ShowExitHelper(int idx);
    void ShowPrepareStage();
    void ActivateBaseIcon(bool isActive);
    void SetSmallIcon(const Sprite& sprite);

protected:
    void OnHideAfter() override;

    Ref<Label> title;
    Ref<Label> desc;
    Ref<Image> icon;
    Ref<Image> smallIcon;

private:
    void ShowWith(std::string_view _title, std::string_view _desc, const Sprite& sprite);

    Ref<SceneObject> RewardObj;
    Ref<Image> RewardIcon;
    Ref<Label> RewardValue;
    int RewardType = 0;
    int RewardIdx = 0;
    int RewardCount = 0;
};

/// A content that is still locked, with its picture.
class PopupToastEventUnfulfilled : public PopupToastmessage {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastmessage_EventUnfulfilled"};

    void Describe(Fields& fields) override;

    /// For a content that a stage upgrade opens.
    void ShowToast(const Morvasta::StageUpgradeData& upData);
    void ShowDailyAdventureToast(std::string_view _title, std::string_view _desc);
    void ShowBadgeToast(std::string_view _title, std::string_view _desc);
    void ShowAbilityToast(std::string_view _title, std::string_view _desc);

private:
    void ShowArtwork(bool dailyAdventure, bool badge);

    Ref<Image> img_Icon_Back;
    Ref<Image> img_Icon_Front;
    Ref<SceneObject> dailyAdventureObj;
    Ref<SceneObject> badgeObj;
};

/// Base of a notice that leaves by its own animation: as it has gone, it is off the UI system's list of open popups and
/// its closers have run, as for a popup that was closed.
class SelfLeavingToast : public Morvasta::UIBase {
protected:
    void OnHideAfter() override;
};

/// One short line at the bottom of the screen.
class PopupToastSmall : public SelfLeavingToast {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastSmall"};

    void Describe(Fields& fields) override;
    void SetText(std::string_view descKey);
    /// Stands under an area of the screen, the thing that it tells of, instead of at the bottom: narrowed to the room
    /// between `left` and `right` (screen pixels), and as far below the area as it takes to lie over none of
    /// `keepClear`; where no place down to the screen's foot is clear, the highest of those that lie over the fewest.
    void StandUnder(const Rect& screenArea, float left, float right, const std::vector<Rect>& keepClear);

private:
    Ref<Label> Desc;
    Ref<SceneObject> Window;
};
