#pragma once

#include <memory>
#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/screens/Toasts.h"

struct CostumeData;
class Animator;
class Button;
class CostumeEquip;
class Image;
class ItemArticle;
class ItemRankAddAbility;
class Label;

/// One helper cat, shown wearing its three costumes, with their bonus and special abilities. It invites a helper on
/// offer, shows the time left of the invited one, and offers the extension by an ad once its visit is up.
class PopupHelperInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupHelperInfo"};

    /// A special ability of the helper's costumes, summed over those that share it.
    struct AddAbilityInfo {
        int grade = 0;
        int type = 0;
        int value = 0;
        int targetIdx = -1;
    };

    void Describe(Fields& fields) override;

    /// Opens on the helper the player would meet now: the invited one, else the first on offer.
    static void OpenCurrent();
    static void OpenInvited();

    void ShowInfo(int idx);
    void ShowInvitedHelper();

    void OnClickInvite();
    void OnClick_ContinueADS();
    void OnClick_ContinueExit();
    void OnClickBuffInfo();

    /// The special abilities of a helper's costumes, highest grade first.
    static std::vector<AddAbilityInfo> Abilities(const std::vector<std::shared_ptr<CostumeData>>& costumes);
    /// The sum of the costumes' bonus, in percent.
    static int BuffSum(const std::vector<std::shared_ptr<CostumeData>>& costumes);

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnDeactivate() override;
    void DrawHelper();
    /// Dresses the cat in `costumes`.
    void DressHelper();
    void DrawContinue();
    void UpdateHelperTime(int seconds);
    static void ReportHelperQuest();

    int Idx = -1;
    std::vector<std::shared_ptr<CostumeData>> costumes;
    std::vector<AddAbilityInfo> addAbilities;
    std::vector<Ref<ItemRankAddAbility>> abilityRows;
    Scope disposables;

    Ref<CostumeEquip> HelperCostume;
    Ref<Animator> HelperAni;
    std::vector<Ref<ItemArticle>> Costumes;
    Ref<Label> HelperName;
    Ref<SceneObject> RemainTimeObj;
    Ref<Label> RemainTime;
    Ref<Label> textTitle;
    Ref<Label> BuffText;
    Ref<Button> BuffInfoBtn;
    Ref<SceneObject> AddAbilityRootScroll;
    Ref<SceneObject> AddAbilityRoot;
    Ref<SceneObject> InviteRoot;
    Ref<Button> InviteBtn;
    Ref<SceneObject> objContinue_Btn;
    Ref<SceneObject> objContinue_Desc;
    Ref<Button> btnContinue_exit;
    Ref<Button> btnContinue_ads;
    Ref<Image> btnContinue_adsIcon;
    Ref<Label> btnContinue_adsText;
};

/// The notice that an invited helper has come.
class PopupToastHelper : public SelfLeavingToast {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupToastHelper"};

    void Describe(Fields& fields) override;
    void Show(int helperIdx);
    using UIBase::Show;

private:
    int Idx = -1;
    Ref<Label> title;
    Ref<Label> desc;
    Ref<Image> icon;
};

/// The time until the next helpers, while a visit and its cooldown run.
class PopupHelper : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupHelper"};

    void Describe(Fields& fields) override;

private:
    void OnShowBefore() override;
    void OnDeactivate() override;

    Ref<SceneObject> CooltimeObj;
    Ref<SceneObject> DescObj;
    Ref<Label> RemainTimeText;
    std::string remaintime_str = "{0}";
    Scope disposables;
};

/// One find of the helpers while the player was away: a tap takes its gems.
class ItemHelpedOffline : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemHelpedOffline";

    void Describe(Fields& fields) override;
    void Set(int gems, int iconNumber, int titleNumber, Callback<> onTaken);

private:
    void OnCreate() override;
    void OnClick();

    int gems = 0;
    Callback<> taken;
    Ref<Button> btn;
    Ref<Image> icon;
    Ref<Label> title;
    Ref<Label> value;
};

/// The gems that helper cats found while the player was away, a few cells of them.
class PopupHelpedOffline : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupHelpedOffline"};

    void Describe(Fields& fields) override;
    int CellsShown() const;

private:
    void OnShowBefore() override;
    void OnHideAfter() override;
    void OnCellTaken();

    std::vector<Ref<ItemHelpedOffline>> cells;
    Ref<SceneObject> list;
};

/// The HUD's count of the invited helper's visit.
class HudHelperTimer : public Component {
public:
    void Describe(Fields& fields) override;
    /// Follows the invited helper.
    void SetHelper();
    void DrawHelper();
    bool IsShown() const;
    static HudHelperTimer* Current();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<Button> HelperBtn;
    Ref<SceneObject> HelperRemainTimeObj;
    Ref<Label> HelperRemainTime;
    Ref<Image> HelperIcon;
    Scope helperDisposables;
    Scope follow;
};
