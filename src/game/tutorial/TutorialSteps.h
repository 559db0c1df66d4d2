#pragma once

#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "engine/scene/Routine.h"
#include "game/tutorial/TutorialIdent.h"
#include "game/tutorial/TutorialMap.h"

class Label;
namespace Morvasta {
class UIBase;
}

// Pointing and taps

/// Dims the screen but for a hole over its target, takes a tap only inside the hole, and passes it on to the target.
class TutorialEntityClickWait : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

    bool mask = true;
    Ref<SceneObject> maskTrans;
    Ref<SceneObject> clickobj;
    TutorialIdent id = TutorialIdent::None;
    int targetIdx = -1;
    int targetSubIdx = -1;
    float paddingValue = 1.5f;
    /// What the step points at when `id` is none.
    Ref<SceneObject> target;
    bool checkUI = false;

protected:
    void OnFrame() override;

private:
    void ShowMask(Rect viewport);
    void Click(Vec2 point);

    Rect ClickAble;
    bool isClicked = false;
    bool waiting = false;
};

/// Waits for a tap anywhere, or inside `ClickAble` when it is set.
class TutorialEntityClickAny : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;
    void Click();

    Ref<SceneObject> ClickAble;

protected:
    void OnFrame() override;

private:
    bool waiting = false;
};

/// Lays the hole over its target without waiting for a tap.
class TutorialEntityFocus : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

    Ref<SceneObject> maskTrans;
    TutorialIdent id = TutorialIdent::None;
    int targetIdx = -1;
    int targetSubIdx = -1;
    float paddingValue = 1.5f;
};

// Talk

/// A talk box with a title and a text that types itself out; a tap shows it all, the next one goes on. The box stays
/// inside the screen, and moves up or down out of the way of what the talk points at: the hole that stays over it,
/// and the targets of the holes that follow it on the same screen.
class TutorialEntityConversation : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

    Ref<Label> title;
    Ref<Label> context;
    /// The box that holds the cat and the text.
    Ref<SceneObject> box;
    std::string titleKey;
    std::string descKey;
    bool ani = true;
    bool isAutoNext = false;
    float duration = 1;

protected:
    void OnFrame() override;
    Routine Type();
    Routine Arm();
    void ShowAll();

    bool isNext = false;
    bool waiting = false;
    int characters = 0;

private:
    /// A target of a step around the talk, found again on each frame: it may still be sliding in.
    struct Pointed {
        TutorialIdent id = TutorialIdent::None;
        int targetIdx = -1;
        Ref<SceneObject> target;
        float padding = 1;
    };
    void FindPointedTargets();
    void KeepClearOfTheTargets();

    std::vector<Pointed> pointed;
    /// Where the template put the box.
    Vec2 home;
};

// Waits

class TutorialEntityWaitTime : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

    float waitTime = 1;

private:
    Routine Wait();
};

/// Waits until a screen has next been shown, or hidden.
class TutorialEntityWaitUIBase : public TutorialEntity {
public:
    NAMED_ENUM(UIBaseType, PopupHitMenu, PopupAbility, PageShop, PageCostume, PopupCostumeDetail, PageGacha,
               PopupSuitcaseDetail, PopupMissionClear, PopupHelper, PopupTutorialBoostGive, PopupSeller, PopupTreat,
               PopupRapidCat, PopupRenovate, PopupChapterPass, PageChapterPassStage, PageEventMap, PopupRewardSewing,
               PopupHelperInfo, PageCatDayEvent, PopupEventQuest, PopupEventQuestRewardList, PopupOneTimeEventInfo,
               PageMiniGame_StepByStep, PopupMiniGameStepByStepResult, PageContentMap, PagePetGacha, PopupPetGet,
               PopupDailyAdventureBuff, PopupBadgeList, PopupCriticDirection, PopupBadgeLvup, PopupUniqueCustomerDetail,
               PopupTreatHelicopter, PopupAdSupply, PageAttendance);

    void Describe(Fields& fields) override;
    void StartEntity() override;

    UIBaseType uiBaseType = UIBaseType::PopupHitMenu;
    bool showWait = true;
    Ref<Morvasta::UIBase> uiBase;

private:
    /// The screen of type T to watch now, or null while the step waits for T's next opening.
    template <class T>
    Morvasta::UIBase* Find();
    void Watch(Morvasta::UIBase& ui);

    /// Owns the hooks on the screen, which go with the step.
    Scope hooks;
    bool watching = false;
};

// Game actions

/// Hides the HUD's groups, shows the mission area, or brings every part back as its own rule has it.
class TutorialEntityHUDAniController : public TutorialEntity {
public:
    NAMED_ENUM(Status, HideAll, ShowMission, ShowAll);

    void Describe(Fields& fields) override;
    void StartEntity() override;

    Status hudstatus = Status::HideAll;
};

/// Hands the player an item with the usual reward effect, or gems as much as a setting row says.
class TutorialEntityGiveItem : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

    int itemType = 0;
    int itemIdx = 0;
    int itemCnt = 0;
    std::string define_key;
};

/// Shows or hides the HUD's boost button; shown by a tutorial, its next tap is free.
class TutorialEntityShowBoostBtn : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

    bool isShow = true;
};

class TutorialEntityCloseAllPopup : public TutorialEntity {
public:
    void StartEntity() override;
};

/// Sets the game's time scale; its shown objects stay hidden.
class TutorialEntityGameSpeed : public TutorialEntity {
public:
    void Describe(Fields& fields) override;
    void StartEntity() override;

    float gameSpeedValue = 1;
};
