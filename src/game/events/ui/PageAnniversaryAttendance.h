#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UIBase.h"

class Button;
class ItemArticle;
class Label;
class ScrollView;
struct FestivalSaveData;

namespace Morvasta {
struct FestivalAttendanceData;
struct ShopEtcData;
}  // namespace Morvasta

/// One day of the festival's pass: a free reward, and one on each of the two bought tracks.
class ItemAnniversaryAttendance3Pass : public Component {
public:
    struct AttItem {
        Ref<ItemArticle> article;
        Ref<SceneObject> complete;
        Ref<SceneObject> iapLock;
        Ref<SceneObject> reddot;
        Ref<Button> GetBtn;
    };

    void Describe(Fields& fields) override;
    void SetInfo(const Morvasta::FestivalAttendanceData* row, int festival, Callback<int> cbClaim);
    void RedrawInfo();
    void RedrawButton();
    void UnlockPremium();
    void UnlockElite();
    /// Springs a pass's lock open, then redraws the cell.
    void PlayUnlock(int track);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Claim(int track);

    Ref<Label> text_Day;
    Ref<SceneObject> dim;
    std::vector<Ref<ItemArticle>> articles;
    std::vector<Ref<SceneObject>> completes;
    std::vector<Ref<SceneObject>> iapLocks;
    std::vector<Ref<SceneObject>> reddots;
    std::vector<Ref<Button>> getBtns;
    std::vector<AttItem> attItemList;
    const Morvasta::FestivalAttendanceData* info = nullptr;
    std::shared_ptr<FestivalSaveData> data;
    int festivalIdx = 0;
    Callback<int> cb;
    /// The next 09:00, while this is tomorrow's day; zero otherwise.
    DateTime rollover;
    float sinceCheck = 0;
};

/// The festival's attendance pass: a reward a day on the free track, and on the premium and elite tracks once their
/// passes are bought. A claim takes every reached day of one track.
class PageAnniversaryAttendance : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageAnniversaryAttendance"};

    void Describe(Fields& fields) override;
    void SetLocation(ShopSystem::InAppPurchaseLocation value) { location = value; }
    void RedrawItems();
    void RedrawEndTime();
    void SetComplete();
    void CB_ItemClaim(int track);
    void OnClick_Buy1();
    void OnClick_Buy2();
    /// Whether a festival's pass of the given number (1 premium, 2 elite) is bought.
    static bool IsPassBought(int festival, int pass);

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnShowAfter() override;
    void Hide() override;
    void OnFrame() override;
    void Buy(int pass);
    void DrawPass(int pass);

    Ref<ItemAnniversaryAttendance3Pass> pfItem;
    Ref<Label> text_iap1;
    Ref<Label> text_iap2;
    Ref<Button> btn_Buy1;
    Ref<Button> btn_Buy2;
    Ref<SceneObject> obj_bought1;
    Ref<SceneObject> obj_bought2;
    Ref<ScrollView> scroll;
    Ref<Label> text_Time;
    Scope mergeWatch;
    std::vector<Ref<ItemAnniversaryAttendance3Pass>> list_Item;
    int festivalIdx = 0;
    float timer = 0;
    const Morvasta::ShopEtcData* iapData1 = nullptr;
    const Morvasta::ShopEtcData* iapData2 = nullptr;
    ShopSystem::InAppPurchaseLocation location = ShopSystem::InAppPurchaseLocation::shop;
    /// The staff skins of the last claim, shown one after another.
    std::vector<int> skins;
    void ShowNextSkin();
    /// The grades of the costume choice boxes of the last claim, each chosen in turn before the skins show.
    std::vector<int> choices;
    /// Whether the last claim ends with an interstitial, once its choices are made.
    bool interstitialDue = false;
    void ShowNextChoice();
};
