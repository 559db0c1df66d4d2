#pragma once

#include "game/ui/framework/UIBase.h"

class Image;
class Label;

/// The toast that announces a started treat, its time first as it was and then as it now is.
class PopupBoostToast : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupBoostToast"};

    void Describe(Fields& fields) override;

    /// Starts a treat for free and announces it, rolling on from what it had left if it was already running.
    static void UseTreat(int treatIdx);
    void ShowUseTreat(int treatIdx, int remainTime);
    void ShowUseToken(int tokenIdx, int remainTime);
    /// The toast's animation rolls the time on.
    void ChangeNextTime();

    int NextRemainTime = 0;

private:
    void OnShowAfter() override;

    Ref<Label> title;
    Ref<Label> desc;
    Ref<Image> icon;
    Ref<Label> RemainTime;
};

/// The treat given at the end of the event tutorial.
class PopupTutorialBoostGive : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupTutorialBoostGive"};

    void Describe(Fields& fields) override;
    void Init();

private:
    void OnCreate() override;
    void OnConfirm();

    Ref<Image> icon;
    Ref<Label> timeText;
    Ref<Label> nameText;
    Ref<Label> priceText;
    Ref<Button> confirmBtn;
};
