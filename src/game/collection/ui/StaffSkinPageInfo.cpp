#include "game/collection/ui/StaffSkinPageInfo.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/StaffSkinEquip.h"
#include "game/collection/StaffSkinRules.h"
#include "game/collection/ui/ItemCostumeSkin.h"
#include "game/collection/ui/PetPopups.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/services/invite/PopupRecommend.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/RecycleScrollRect.h"

REGISTER_COMPONENT(StaffSkinPageInfo);

namespace {

using Button_t = StaffSkinPageInfo::E_SKIN_BUTTON;

enum UnlockType { kFree = 0, kStage = 1, kSeason = 2, kAds = 3, kEvent = 4, kBought = 5, kElsewhere = 7 };
enum PriceType { kStorePrice = 1, kAdPrice = 2, kItemPrice = 3 };

/// The skin of the tutorial, which the list keeps in view.
constexpr int kTutorialSkin = 4;
/// The skin that friends bring; its button opens the invite.
constexpr int kInviteSkin = 2;
/// Where the tab's gains are logged.
constexpr int kTabPlace = 0;

bool Inside(const Morvasta::StaffSkinData& row, DateTime now, bool endIncluded) {
    const DateTime start = TimeSystem::GetConvertUSTimeFromString(row.start_date);
    const DateTime end = TimeSystem::GetConvertUSTimeFromString(row.end_date);
    return start <= now && (endIncluded ? now <= end : now < end);
}

/// The unlock text of a row, its placeholders filled from what its type names.
std::string UnlockText(const Morvasta::StaffSkinData& row) {
    using LocalizeExtention::GetString;
    const std::string format = GetString(row.unlock_type_desc);
    switch (row.unlock_type) {
        case kFree: return GetString(row.desc);
        case kStage:
            if (const auto stage = Morvasta::StageSet::GetData(row.unlock_value)) {
                const auto region = Morvasta::Region::GetData(stage->region);
                return Format(format, region ? GetString(region->region_name) : std::string(),
                              GetString(stage->stage_name));
            }
            return format;
        case kSeason:
            if (const auto map = Morvasta::EventMap::GetData(row.unlock_value))
                return Format(format, GetString(map->name));
            return format;
        case kAds: return Format(format, row.unlock_value);
        case kEvent:
            if (const auto event = Morvasta::OneTimeEvent::GetData(row.unlock_value)) {
                return Format(format, GetString(event->name));
            }
            return format;
        case kBought:
            if (const auto package = Morvasta::ShopPackage::GetData(row.unlock_value)) {
                return Format(format, GetString(package->name));
            }
            return format;
        default: return format;
    }
}

/// What a skin sells as: on the sale's staff-skin day its sale skin goes as the sale's product, tagged with the sale.
struct SaleSkinProduct {
    std::string product;
    int saleIdx = 0;  // sent with the purchase
    int logged = 0;   // the sale number that the skin's purchase logs
};

SaleSkinProduct SaleProduct(const Morvasta::StaffSkinData& row) {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    if (!sale.IsStaffSkinDaySaleSkin(row.idx)) return {row.product_id};
    const int saleIdx = sale.curInfo->idx;
    if (row.idx == SpecialSaleSystem::bf_skin) return {SpecialSaleSystem::Key_STAFFSKIN, saleIdx, 1};
    // Another sale skin goes as the sale's switched product of the package that gives it.
    const auto packages = Morvasta::ShopPackage::FindAll([&row](const Morvasta::ShopPackageData& package) {
        return package.element_type1 == static_cast<int>(Config::RewardType::Skin) && package.element_idx1 == row.idx;
    });
    if (packages.empty()) return {row.product_id};
    const int bundle = sale.curInfo->bundle;
    const int packageIdx = packages.front()->idx;
    const auto listed =
        Morvasta::SpecialSaleList::FindAll([bundle, packageIdx](const Morvasta::SpecialSaleListData& item) {
            return item.bundle == bundle && item.package_idx == packageIdx;
        });
    if (listed.empty() || listed.front()->switch_product_id.empty()) return {row.product_id};
    return {listed.front()->switch_product_id, saleIdx, saleIdx};
}

}  // namespace

void StaffSkinPageInfo::Describe(Fields& fields) {
    fields.Link("pf_ItemSkin", pf_ItemSkin);
    fields.Link("scroll", scroll);
    fields.Link("area_Staff", area_Staff);
    fields.Links("list_StaffUI", list_StaffUI);
    fields.Link("area_FX", area_FX);
    fields.Link("area_SeasonInfo", area_SeasonInfo);
    fields.Link("area_Ability", area_Ability);
    fields.Link("text_Name", text_Name);
    fields.Link("text_Desc", text_Desc);
    fields.Link("text_Value", text_Value);
    fields.Link("text_SkinCount", text_SkinCount);
    fields.Link("img_PriceIcon", img_PriceIcon);
    fields.Link("obj_LockIcon", obj_LockIcon);
    fields.Link("obj_LimitedOffer", obj_LimitedOffer);
    fields.Link("text_timer", text_timer);
    fields.Link("obj_BF", obj_BF);
    fields.Link("text_BF_Timer", text_BF_Timer);
    fields.Link("timerBox", timerBox);
    fields.Links("list_Buttons", list_Buttons);
    fields.Links("list_BtnTexts", list_BtnTexts);
    fields.Link("buttonBar", buttonBar);
    fields.Link("btn_AdsCoolTime", btn_AdsCoolTime);
}

void StaffSkinPageInfo::OnCreate() {
    for (std::size_t i = 0; i < list_Buttons.size(); ++i) {
        const int type = static_cast<int>(i);
        list_Buttons[i]->onClick.Add(this, [this, type] { OnClick_Button(type); });
    }
    btn_AdsCoolTime->SetInteractable(false);
    btn_AdsCoolTime->Object().SetActive(false);
    pf_ItemSkin->SetActive(false);
}

void StaffSkinPageInfo::ShowSkinPage(bool isShow) {
    area_Staff->SetActive(isShow);
    scroll->Object().Parent()->SetActive(isShow);
    area_FX->SetActive(false);
    // TODO(events): hide area_HudItem and onetimeBtn here, and redraw the one-time event button's level on a show.
    if (!isShow) return;
    selectSkinIdx = GameRoot::UserData().StaffSkinData.selectSkin;
    if (!isInit) {
        isInit = true;
        for (const Morvasta::StaffSkinData& row : Morvasta::StaffSkin::DataList()) skinData.push_back(&row);
        scroll->OnDragIndex = {this, &StaffSkinPageInfo::BindCell};
        scroll->SetSlotObject(*pf_ItemSkin, static_cast<int>(skinData.size()));
    }
    area_SeasonInfo->SetActive(GameRoot::CurGameType() == GameType::Event);
    SortList();
    ItemCB(selectSkinIdx);
    RedrawListItem();
    RedrawTotalValue();
    if (GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_StaffSkin)) {
        GameRoot::WaitEndFrameCallback({this, &StaffSkinPageInfo::RegisterTutorialCell});
    }
    // TODO(events): the one-time event currency (area_HudItem) while an event skin of unlock type 4 is on offer.
}

void StaffSkinPageInfo::RegisterTutorialCell() {
    ForEachCell([](ItemCostumeSkin& cell) {
        if (cell.SkinIdx() != kTutorialSkin || !cell.Object().IsActiveInHierarchy()) return;
        SceneObject* button = cell.ButtonObject();
        (button ? *button : cell.Object()).GetOrAdd<TutorialRegister>().AddData(TutorialIdent::StaffSkin_List);
    });
}

void StaffSkinPageInfo::BindCell(int index, SceneObject& slot) {
    if (index < 0 || index >= static_cast<int>(skinData.size())) return;
    ItemCostumeSkin* cell = slot.GetInChildren<ItemCostumeSkin>(Search::IncludeInactive);
    if (!cell) return;
    cell->SetInfo(skinData[static_cast<std::size_t>(index)]->idx);
    cell->clickCB = {this, &StaffSkinPageInfo::ItemCB};
    cell->SetSelect(cell->SkinIdx() == selectSkinIdx);
}

void StaffSkinPageInfo::ForEachCell(const std::function<void(ItemCostumeSkin&)>& action) const {
    for (const Ref<SceneObject>& slot : scroll->GetSlotList()) {
        ItemCostumeSkin* cell = slot ? slot->GetInChildren<ItemCostumeSkin>(Search::IncludeInactive) : nullptr;
        if (cell && cell->SkinIdx() >= 0) action(*cell);
    }
}

bool StaffSkinPageInfo::IsSkinDateCheck(const Morvasta::StaffSkinData& row) {
    // TODO(events): skins 22 and 23 are on offer exactly while festival 1 runs, 37 and 38 while festival 2 does.
    if (row.start_date.empty() || row.end_date.empty()) return false;
    return Inside(row, TimeSystem::GetCurTime(), false);
}

bool StaffSkinPageInfo::IsSkinDateEndCheck(const Morvasta::StaffSkinData& row) {
    if (row.start_date.empty() || row.end_date.empty()) return true;
    return Inside(row, TimeSystem::GetCurTime(), true);
}

void StaffSkinPageInfo::SortList() {
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    // On the sale's staff-skin day its skin leads the unowned ones, which then keep no order of their own.
    const bool skinDay = GameRoot::SpecialSaleSystem().IsStaffSkinDay();
    const auto keyOf = [&skins, skinDay](const Morvasta::StaffSkinData* row) {
        if (skins.IsSkin(row->idx)) return SkinSortKey{};
        return SkinSortKey{1, skinDay && row->idx == SpecialSaleSystem::bf_skin ? 0 : 1, IsSkinDateCheck(*row) ? 0 : 1,
                           IsSkinDateEndCheck(*row) ? 0 : 1, skinDay ? 0 : row->idx};
    };
    std::ranges::stable_sort(skinData, [&keyOf](const auto* a, const auto* b) { return keyOf(a) < keyOf(b); });
    scroll->Refresh();
}

void StaffSkinPageInfo::ItemCB(int skinIdx) {
    if (skinIdx == -1) return;
    selectSkinIdx = skinIdx;
    for (const Ref<StaffSkinEquipUI>& preview : list_StaffUI) {
        preview->Play("UI_Idle");
        preview->SetInfo(skinIdx);
    }
    ForEachCell([skinIdx](ItemCostumeSkin& cell) { cell.SetSelect(cell.SkinIdx() == skinIdx); });
    RedrawSkinInfo(false);
}

void StaffSkinPageInfo::RedrawSkinInfo(bool isSort) {
    const auto row = Morvasta::StaffSkin::GetData(selectSkinIdx);
    selectSkinInfo = row.Get();
    if (!row) return;
    if (isSort) SortList();
    text_Name->SetKey(row->name);
    text_Desc->SetKey(row->desc);
    text_Value->SetText(Format("+{0}%", row->ability_value));
    area_Ability->SetActive(row->ability_value > 0);
    const bool owned = GameRoot::UserData().StaffSkinData.IsSkin(selectSkinIdx);
    const bool unlocked = ProjectUtility::IsUnlockStaffSkin(selectSkinIdx);

    buttonBar->SetActive(false);
    for (const Ref<Button>& button : list_Buttons) button->Object().SetActive(false);
    obj_LimitedOffer->SetActive(false);
    obj_LockIcon->SetActive(false);
    timerBox->SetActive(false);
    btn_AdsCoolTime->Object().SetActive(false);
    isLimit = false;
    obj_BF->SetActive(false);
    isBlackFriday = false;
    if (!owned && GameRoot::SpecialSaleSystem().IsStaffSkinDaySaleSkin(selectSkinIdx)) {
        obj_BF->SetActive(true);
        isBlackFriday = true;
        RedrawBlackFridayTime();
    }
    if (owned) {
        if (selectSkinIdx == GameRoot::UserData().StaffSkinData.selectSkin) return;
        buttonBar->SetActive(true);
        ShowButton(Button_t::EQUIP, true);
        return;
    }
    text_Desc->SetText(UnlockText(*row));
    obj_LockIcon->SetActive(!unlocked);
    // TODO(events): skins 22 and 23 count down the running festival 1 instead.
    if (!row->start_date.empty() && !row->end_date.empty() && Inside(*row, TimeSystem::GetCurTime(), false)) {
        isLimit = true;
        timerBox->SetActive(true);
        RedrawLimitTime();
    }
    // TODO(events): the one-time event button for an item-priced event skin of the running event.
    RedrawButton(unlocked);
}

void StaffSkinPageInfo::ShowButton(E_SKIN_BUTTON button, bool interactable) {
    Button& shown = *list_Buttons[static_cast<std::size_t>(button)];
    shown.Object().SetActive(true);
    shown.SetInteractable(interactable);
}

void StaffSkinPageInfo::RedrawButton(bool unlocked) {
    const Morvasta::StaffSkinData& row = *selectSkinInfo;
    const bool noAds = GameRoot::ShopSystem().NoAds;
    const auto label = [this](E_SKIN_BUTTON button) -> Label& {
        return *list_BtnTexts[static_cast<std::size_t>(button)];
    };
    buttonBar->SetActive(true);
    if (row.unlock_type == kAds && !unlocked && !noAds) {
        obj_LockIcon->SetActive(true);
        ShowButton(Button_t::ADS, false);
        label(Button_t::ADS)
            .SetText(Format("({0}/{1})", GameRoot::UserData().StaffSkinData.GetUnlockValue(row.idx), row.unlock_value));
        return;
    }
    if (row.unlock_type == kAds && !unlocked) {
        // No-ads owners claim the ad skins at once.
        obj_LockIcon->SetActive(false);
        ShowButton(Button_t::REWARD, true);
        return;
    }
    if (row.unlock_type == kElsewhere) {
        obj_LockIcon->SetActive(false);
        if (row.idx == kInviteSkin) {
            ShowButton(Button_t::CUSTOM, true);
            label(Button_t::CUSTOM).SetKey("str_btn_invite");
            return;
        }
        // TODO(events): the festival skins 22, 23, 37 and 38 and the returning players' skin 28 lead to their pages.
        // A skin with no way here has no button, rather than the last one's label and action.
        buttonBar->SetActive(false);
        return;
    }
    if (row.unlock_type == kEvent && !unlocked) {
        buttonBar->SetActive(false);
        return;
    }
    if (row.price_type <= 0) {
        ShowButton(Button_t::REWARD, unlocked);
    } else if (row.price_type == kAdPrice) {
        ShowButton(noAds ? Button_t::REWARD : Button_t::ADS, unlocked);
    } else if (row.price_type == kItemPrice) {
        if (const auto item = Morvasta::ItemInfo::GetData(row.price_idx)) {
            img_PriceIcon->SetSprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Item, row.price_idx, -1));
            ShowButton(Button_t::GEM, unlocked);
            label(Button_t::GEM).SetText(std::to_string(row.price_value));
        }
        // TODO(events): the event level that an item-priced one-time event skin needs (area_EventLevel).
    } else if (row.price_type == kStorePrice) {
        obj_LimitedOffer->SetActive(isLimit);
        if (row.unlock_type == kBought && !unlocked) {
            obj_LockIcon->SetActive(false);
            ShowButton(Button_t::INAPP, true);
            label(Button_t::INAPP).SetKey("str_rewards_button");
        } else {
            ShowButton(Button_t::INAPP, unlocked);
            label(Button_t::INAPP).SetText(ProjectUtility::GetInappPrice(SaleProduct(row).product));
        }
    }
}

void StaffSkinPageInfo::OnClick_Button(int type) {
    if (!selectSkinInfo) return;
    const Morvasta::StaffSkinData& row = *selectSkinInfo;
    switch (static_cast<E_SKIN_BUTTON>(type)) {
        case Button_t::REWARD: SetRewardSkin(row.idx, 0); break;
        case Button_t::GEM: {
            if (row.price_type != kItemPrice) break;
            // TODO(events): an event skin first needs its one-time event's level (PopupToastOnetimeLevel).
            UserDataSystem& user = GameRoot::UserData();
            const auto held = FindRecord(user.ItemData, &ItemData::ItemIdx, row.price_idx);
            if (!held || held->ItemCount() < row.price_value) {
                const auto item = Morvasta::ItemInfo::GetData(row.price_idx);
                const std::string name = item ? LocalizeExtention::GetString(item->name) : std::string();
                GameRoot::UISystem().OpenUI<PopupToastmessage>(
                    {this, [name](PopupToastmessage& toast) {
                         toast.Show("", LocalizeExtention::GetFormat("str_toast_cat_day_item_lack", name));
                     }});
                break;
            }
            user.SetReward(Config::RewardType::Item, row.price_idx, BigInt(-row.price_value), true);
            SetRewardSkin(row.idx, 0);
            break;
        }
        case Button_t::INAPP: Buy(row); break;
        case Button_t::EQUIP:
            if (GameRoot::UserData().StaffSkinData.IsSkin(row.idx)) SetChangeSkin();
            break;
        case Button_t::CUSTOM:
            if (row.idx == kInviteSkin) GameRoot::UISystem().OpenUI<PopupRecommend>();
            break;
        default:
            // The ad button only counts; it has nothing to do when tapped, nor has the take-off.
            break;
    }
}

void StaffSkinPageInfo::Buy(const Morvasta::StaffSkinData& row) {
    if (!ProjectUtility::IsUnlockStaffSkin(row.idx)) {
        ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::costume, row.unlock_value,
                                        {this, [this] {
                                             RedrawSkinInfo(true);
                                             RedrawListItem();
                                         }});
        return;
    }
    const int skin = row.idx;
    const Ref<StaffSkinPageInfo> self(this);
    const SaleSkinProduct sale = SaleProduct(row);
    GameRoot::ShopSystem().InappPurchase(
        sale.product, row.product_id_idx, ShopSystem::InAppPurchaseLocation::costume,
        {GameRoot::Lifetime(),
         [skin, self, logged = sale.logged] {
             if (self) {
                 self->SetRewardSkin(skin, logged);
             } else {
                 // The page went while the store answered: the skin is still theirs.
                 GameRoot::UserData().StaffSkinData.AddSkin(skin, true);
             }
             GameRoot::GameNotification().UpdateNotification(NotificationCategory::IsBlackFridaySkin);
         }},
        {}, sale.saleIdx);
}

void StaffSkinPageInfo::SetRewardSkin(int skinIdx, int isSpecialSale) {
    GameRoot::UserData().StaffSkinData.AddSkin(skinIdx, false);
    GameRoot::UISystem().OpenUI<PopupGetCostumeSkin>(
        {this, [skinIdx](PopupGetCostumeSkin& popup) { popup.Show(skinIdx); }});
    SetChangeSkin();
    RedrawTotalValue();
    if (const auto row = Morvasta::StaffSkin::GetData(skinIdx)) {
        ProjectUtility::SkinBuyLog(skinIdx, row->unlock_type, row->price_type, kTabPlace, isSpecialSale);
    }
    if (fxValueUp) fxValueUp(PageCostume::Tab::Skin);
    // The mannequin may show this very skin.
    ProjectUtility::RefreshMannequin();
}

void StaffSkinPageInfo::SetChangeSkin() {
    for (const Ref<StaffSkinEquipUI>& preview : list_StaffUI) preview->SetInfo(selectSkinIdx);
    UserDataSystem& user = GameRoot::UserData();
    user.StaffSkinData.selectSkin = selectSkinIdx;
    // The worn skin is part of the save, and wearing one asks for its own write.
    user.Save(false);
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ChangeStaffSkin(selectSkinIdx);
    RedrawListItem();
    RedrawSkinInfo(false);
    area_FX->SetActive(false);
    area_FX->SetActive(true);
    for (const Ref<StaffSkinEquipUI>& preview : list_StaffUI) preview->Play("UI_Ready");
}

void StaffSkinPageInfo::RedrawListItem() {
    ForEachCell([](ItemCostumeSkin& cell) {
        cell.RedrawEquip();
        cell.RedrawUnlockState();
    });
}

void StaffSkinPageInfo::RedrawTotalValue() {
    const int rows = static_cast<int>(Morvasta::StaffSkin::DataList().size());
    const int owned = static_cast<int>(GameRoot::UserData().StaffSkinData.listSkinData.size()) + 1;
    text_SkinCount->SetText(Format("{0}/{1}", std::min(owned, rows), rows));
    if (refreshTotalBuff) refreshTotalBuff();
}

void StaffSkinPageInfo::RedrawLimitTime() {
    if (!selectSkinInfo) return;
    const DateTime end = TimeSystem::GetConvertUSTimeFromString(selectSkinInfo->end_date);
    const auto seconds = static_cast<int>(std::max<std::int64_t>(0, (end - TimeSystem::GetCurTime()).TotalSeconds()));
    text_timer->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
}

void StaffSkinPageInfo::RedrawBlackFridayTime() {
    text_BF_Timer->SetText(
        Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(GameRoot::SpecialSaleSystem().RemainTimeProperty.Value()));
}

void StaffSkinPageInfo::OnFrame() {
    _timer += Time::UnscaledDelta();
    if (_timer < 1) return;
    _timer -= 1;
    if (isLimit) RedrawLimitTime();
    if (isBlackFriday) RedrawBlackFridayTime();
}

void StaffSkinPageInfo::OnDeactivate() {
    if (!isInit) return;
    GameRoot::UserData().StaffSkinData.ReddotClear();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_New);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_Event);
    disposables.Clear();
}
