#pragma once

#include <vector>

#include "core/BigInt.h"
#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/ui/framework/UIBase.h"

class Button;
class CostumeEquip;
class Image;
class ItemArticle;
class Label;

/// One day of an attendance track: its reward, a mark once claimed, a red dot while it waits to be claimed and the
/// time until it unlocks when it is the next.
class ItemAttendance : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemAttendance";

    void Describe(Fields& fields) override;
    virtual void Set(int day, bool isReturnUser);
    void UpdateStatus();
    void OnClickItem();
    /// Names the cell's button as what the attendance tutorial points at.
    void RegisterTutorialTarget();

    /// Told the day and where its reward stands, when the player claims it.
    Callback<int, Vec2> clickCb;
    int Day = 0;
    bool isReturnUser = false;

protected:
    void OnCreate() override;
    Routine TimerRoutine();

    Ref<Button> Btn;
    Ref<ItemArticle> Article;
    Ref<Image> BG;
    Ref<Label> DayText;
    Ref<SceneObject> Check;
    Ref<SceneObject> Reddot;
    Ref<SceneObject> TimeObj;
    Ref<Label> timeText;
    RoutineHandle timerProc;
};

/// The last day of a week: larger, with the reward's name and, for a costume or a skin, what it adds.
class ItemAttendanceBig : public ItemAttendance {
public:
    void Describe(Fields& fields) override;
    void Set(int day, bool isReturnUser) override;
    void SetBigReward();
    /// `costumes`: what a costume reward dresses the cell's model in; the comeback track has none.
    void DrawRewardInfo(int reward_type, int reward_idx, int reward_grade, const BigInt& reward_count,
                        const std::vector<int>& costumes = {});

private:
    Ref<CostumeEquip> BigRewardCostume;
    Ref<Image> BigRewardGradeBG;
    Ref<Label> BigRewardGrade;
    Ref<Label> BigRewardName;
    Ref<Label> BigRewardBuffTitle;
    Ref<Label> BigRewardBuff;
};

/// The attendance page: the daily track a week at a time, and, while it is shown, the comeback track on a second tab.
class PageAttendance : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageAttendance"};
    static constexpr int WeekCount = 7;

    void Describe(Fields& fields) override;
    /// Selects and draws a tab: 0 the daily track, 1 the comeback track (the daily one when that is not shown).
    void ShowAtt(int pageId);
    void GetAttReward(int day, Vec2 pos);
    void GetReturnUserAttReward(int day, Vec2 pos);
    static void SetReward(int type, int idx, int grade, const BigInt& count);
    /// The day's reward bursts from its cell and flies on to the HUD.
    static void ShowReward(Vec2 pos, int type, int idx, int grade, const BigInt& count);
    void RefreshAttendance();
    void OnClick_L();
    void OnClick_R();
    /// The HUD's button follows the claims, and comes once the tutorial's flight has brought it.
    static void RefreshHudButton();

    int selectPage = 0;

protected:
    void OnCreate() override;
    void OnShowBefore() override;

private:
    void DrawDaily();
    void DrawReturnUser();
    void ShowPageRoot(int page);

    std::vector<Ref<SceneObject>> list_PageObj;
    Ref<Button> btn_Arrow_L;
    Ref<Button> btn_Arrow_R;
    Ref<SceneObject> area_Btn;
    Ref<Button> btn_Close;
    std::vector<Ref<Image>> list_Navi;
    Ref<Label> descText;
    std::vector<Ref<ItemAttendance>> AttItems;
    std::vector<Ref<ItemAttendanceBig>> BigAttItems;
    std::vector<Ref<ItemAttendance>> ReturnUser_AttItems;
    Ref<ItemAttendanceBig> ReturnUser_BigAttItem;
    bool isBefore = false;
};

/// Takes a reward once, or twice for a rewarded ad.
class PopupAttDoubleReward : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupAttDoubleReward"};

    void Describe(Fields& fields) override;
    using Morvasta::UIBase::Show;
    /// `attAction` is told the multiplier taken: 1, or 2 after the ad.
    void Show(int rewardCount, Callback<int> attAction);
    void OnClickReward();
    void OnClickDoubleReward();

private:
    void OnCreate() override;

    Ref<Label> NormalReward;
    Ref<Label> DoubleReward;
    Ref<Button> NormalRewardBtn;
    Ref<Button> DoubleRewardBtn;
    Callback<int> GetAtt;
};
