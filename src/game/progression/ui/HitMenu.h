#pragma once

#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;

/// One machine's dish in the treat popup's hit menu list: what a featured period of it earns, and the button that
/// features it, or the time left of the feature or of the cool time.
class ItemMarcketing : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemMarcketing";

    void Describe(Fields& fields) override;

    void Init(int slotIdx, int menuIdx);
    /// Redraws for a featured-dish state: the featured machine, or 0 and below for none.
    void Refresh(int target);
    void OnMarcketing();
    void OnStop();
    void Clear();
    /// Names the select button as the hit-menu tutorial's target.
    void AddRegister();
    int SlotIdx() const { return slotIdx; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;

    Ref<Image> icon;
    Ref<Label> nameText;
    Ref<Label> valueText;
    Ref<Button> marcketingBtn;
    Ref<Button> stopBtn;
    Ref<Label> stopTimeText;
    Ref<SceneObject> featuredMark;
    Ref<Button> coolTimeBtn;
    Ref<Label> coolTimeText;

    int slotIdx = 0;
    int menuIdx = 0;
    float sinceRedraw = 0;
    /// The row's watches of the featured dish. They end with the row, which may be made on a hidden tab and so never
    /// be switched off before its popup goes.
    Scope watches;
};

/// Asks before a featured dish is stopped early: the full cool time follows.
class PopupHitMenuStop : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupHitMenuStop"};

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnShowBefore() override;

    Ref<Label> descText;
    Ref<Button> CancelBtn;
};

/// The short notice of a dish that is now featured.
class PopupToastMarcketing : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastMarcketing"};

    void Describe(Fields& fields) override;
    void Show(int menuIdx);
    /// Announces a use of the unified treat.
    void ShowTreat(bool isBonus);
    using UIBase::Show;

private:
    Ref<Image> icon;
    Ref<Label> titleText;
    Ref<Label> descText;
};
