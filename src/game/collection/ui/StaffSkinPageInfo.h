#pragma once

#include <array>
#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/collection/ui/PageCostume.h"

class Button;
class Image;
class Label;
class RecycleScrollRect;
class StaffSkinEquipUI;
namespace Morvasta {
struct StaffSkinData;
}

/// The collection page's staff-skin tab: every skin in a list, the selected one on the crew, how it is unlocked, and
/// the one action that fits it: claim, watch ads, pay items, buy, or wear.
class StaffSkinPageInfo : public Component {
public:
    NAMED_ENUM(E_SKIN_BUTTON, REWARD, ADS, GEM, INAPP, EQUIP, UNEQUIP, CUSTOM);

    /// Sorts owned skins first, then (on the sale's staff-skin day) its skin, then the skins on offer now, then those
    /// without dates, then the rest, each by index.
    struct SkinSortKey {
        int OwnedRank = 0;
        int BfRank = 0;
        int DateActiveRank = 0;
        int DateValidRank = 0;
        int IdxRank = 0;
        auto operator<=>(const SkinSortKey&) const = default;
    };

    void Describe(Fields& fields) override;

    void ShowSkinPage(bool isShow);
    void OnClick_Button(int type);
    void ItemCB(int skinIdx);

    void SortList();
    void RedrawSkinInfo(bool isSort);
    void RedrawButton(bool isUnlock);
    void RedrawListItem();
    void RedrawTotalValue();
    void SetChangeSkin();
    void SetRewardSkin(int skinIdx, int isSpecialSale);

    static bool IsSkinDateCheck(const Morvasta::StaffSkinData& row);
    static bool IsSkinDateEndCheck(const Morvasta::StaffSkinData& row);

    int SelectedSkin() const { return selectSkinIdx; }

    Callback<> refreshTotalBuff;
    Callback<PageCostume::Tab> fxValueUp;
    /// The skins in the list's order.
    const std::vector<const Morvasta::StaffSkinData*>& ListedSkins() const { return skinData; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override {
        disposables.Clear();
        hudItemScope.Clear();
    }
    void BindCell(int index, SceneObject& cell);
    void ForEachCell(const std::function<void(class ItemCostumeSkin&)>& action) const;
    void RegisterTutorialCell();
    void RedrawLimitTime();
    void RedrawBlackFridayTime();
    void ShowButton(E_SKIN_BUTTON button, bool interactable);
    void ShowUnlockText(const Morvasta::StaffSkinData& row);
    void Buy(const Morvasta::StaffSkinData& row);
    /// The CUSTOM button: where a skin that is given elsewhere is found.
    void OnClick_Custom(int skinIdx);
    void OnClick_OnetimeBtn();
    /// The one-time event's currency, while an event skin is on offer.
    void ShowEventCurrency();
    /// The event level from which an item-priced event skin is sold, and whether it is reached.
    void ShowEventLevel();

    Ref<SceneObject> pf_ItemSkin;
    Ref<RecycleScrollRect> scroll;
    Ref<SceneObject> area_Staff;
    std::vector<Ref<StaffSkinEquipUI>> list_StaffUI;
    Ref<SceneObject> area_FX;
    Ref<SceneObject> area_SeasonInfo;
    Ref<SceneObject> area_Ability;
    Ref<Label> text_Name, text_Desc, text_Value, text_SkinCount;
    Ref<Image> img_PriceIcon;
    Ref<SceneObject> obj_LockIcon, obj_LimitedOffer;
    Ref<Label> text_timer;
    Ref<SceneObject> timerBox;
    Ref<SceneObject> obj_BF;
    Ref<Label> text_BF_Timer;
    std::vector<Ref<Button>> list_Buttons;
    std::vector<Ref<Label>> list_BtnTexts;
    Ref<SceneObject> buttonBar;
    Ref<Button> btn_AdsCoolTime;
    Ref<SceneObject> area_HudItem;
    Ref<Image> img_HudItem;
    Ref<Label> text_HudItem;
    Ref<Button> onetimeBtn;
    Ref<SceneObject> area_EventLevel;
    Ref<SceneObject> obj_EventLevel_On;
    Ref<Label> text_EventLevel;
    Scope hudItemScope;

    bool isInit = false;
    bool isLimit = false;
    bool isBlackFriday = false;
    int selectSkinIdx = 0;
    const Morvasta::StaffSkinData* selectSkinInfo = nullptr;
    std::vector<const Morvasta::StaffSkinData*> skinData;
    Scope disposables;
    float _timer = 0;
};
