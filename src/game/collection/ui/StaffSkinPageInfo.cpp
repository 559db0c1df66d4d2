/*
 * Runs the skin tab of the costume page: a recycled list of skins, a preview of the selected one,
 * and the button that fits how it is obtained. A tap on a cell goes through ItemCB to
 * RedrawSkinInfo, which clears the panel and lets RedrawButton pick one way to get the skin. The
 * button's tap comes back through OnClick_Button, and the ways that grant a skin here meet in
 * SetRewardSkin. selectSkinIdx and selectSkinInfo carry the selection between these steps, and the
 * latter is null when the selected index has no row. Selecting only previews; SetChangeSkin is
 * what wears and saves.
 */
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
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/PageAnniversaryAttendance.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/guests/ui/PageAttendance.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/merge/ui/MergePopups.h"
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

// The values are those of unlock_type in the skin table, so they must not be renumbered. There is
// no 6 here; such a row would show its unlock text unfilled.
enum UnlockType { kFree = 0, kStage = 1, kSeason = 2, kAds = 3, kEvent = 4, kBought = 5, kElsewhere = 7 };
// Values of price_type. Zero or less means free, which RedrawButton tests before it compares with
// these.
enum PriceType { kStorePrice = 1, kAdPrice = 2, kItemPrice = 3 };

/// The skin of the tutorial, which the list keeps in view.
constexpr int kTutorialSkin = 4;
/// The skin that friends bring; its button opens the invite.
constexpr int kInviteSkin = 2;
/// Where the tab's gains are logged.
constexpr int kTabPlace = 0;
/// The skins of the festivals' attendance and merge game, on offer while their festival runs.
constexpr int kFestival1Skins[] = {22, 23};
// The order inside each pair matters: the first skin carries the limited-offer mark, and for this
// festival it also leads to the attendance page while the second leads to the goods shop.
constexpr int kFestival2Skins[] = {37, 38};
/// The skin of the returning players' attendance.
constexpr int kReturnUserSkin = 28;

/// The festival whose skin this is, or 0.
int FestivalOf(int skinIdx) {
    if (std::ranges::find(kFestival1Skins, skinIdx) != std::end(kFestival1Skins)) return 1;
    if (std::ranges::find(kFestival2Skins, skinIdx) != std::end(kFestival2Skins)) return 2;
    return 0;
}

// The zero test keeps a skin that belongs to no festival from matching, whatever index the system
// holds while none runs.
bool FestivalRuns(int festival) {
    return festival != 0 && GameRoot::FestivalSystem().CurActiveIdx() == festival;
}

// Both dates must be filled in, which the callers check first. The flag decides only the last
// instant: for an offer ending at 12:00, a now of exactly 12:00 is inside with endIncluded and
// outside without it.
bool Inside(const Morvasta::StaffSkinData& row, DateTime now, bool endIncluded) {
    const DateTime start = TimeSystem::GetConvertUSTimeFromString(row.start_date);
    const DateTime end = TimeSystem::GetConvertUSTimeFromString(row.end_date);
    return start <= now && (endIncluded ? now <= end : now < end);
}

/// The unlock text of a row, its placeholders filled from what its type names.
std::string UnlockText(const Morvasta::StaffSkinData& row) {
    using LocalizeExtention::GetString;
    // For the types that name another row, a row that is not found gives this text back with its
    // placeholders unfilled. A free skin uses its plain description instead.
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
                return Format(format, OneTimeEventTexts::Title(*event));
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

// RedrawButton takes the price label from this and Buy takes the product, so the price on show
// belongs to what is ordered. Each fallback returns the row's own product with both sale numbers
// left at 0, which means an ordinary purchase.
SaleSkinProduct SaleProduct(const Morvasta::StaffSkinData& row) {
    const SpecialSaleSystem& sale = GameRoot::SpecialSaleSystem();
    if (!sale.IsStaffSkinDaySaleSkin(row.idx)) return {row.product_id};
    // curInfo is read only past the sale-skin test above; moving this line up would read it on
    // days without such a sale.
    const int saleIdx = sale.curInfo->idx;
    if (row.idx == SpecialSaleSystem::bf_skin) return {SpecialSaleSystem::Key_STAFFSKIN, saleIdx, 1};
    // Another sale skin goes as the sale's switched product of the package that gives it.
    const auto packages = Morvasta::ShopPackage::FindAll([&row](const Morvasta::ShopPackageData& package) {
        return package.element_type1 == static_cast<int>(Config::RewardType::Skin) && package.element_idx1 == row.idx;
    });
    // The switched product is found in two steps: skin to the package whose first element is that
    // skin, then package to the entry of the current sale's bundle. A miss in either step, or an
    // empty switched product, sells the skin as usual.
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
    // Both lists are indexed by E_SKIN_BUTTON: OnCreate hands each button its position as its
    // type, and ShowButton and RedrawButton look them up by the enum. The linked order must
    // therefore follow the enum.
    fields.Links("list_Buttons", list_Buttons);
    fields.Links("list_BtnTexts", list_BtnTexts);
    fields.Link("buttonBar", buttonBar);
    fields.Link("btn_AdsCoolTime", btn_AdsCoolTime);
    fields.Link("area_HudItem", area_HudItem);
    fields.Link("img_HudItem", img_HudItem);
    fields.Link("text_HudItem", text_HudItem);
    fields.Link("onetimeBtn", onetimeBtn);
    fields.Link("area_EventLevel", area_EventLevel);
    fields.Link("obj_EventLevel_On", obj_EventLevel_On);
    fields.Link("text_EventLevel", text_EventLevel);
}

void StaffSkinPageInfo::OnCreate() {
    for (std::size_t i = 0; i < list_Buttons.size(); ++i) {
        const int type = static_cast<int>(i);
        list_Buttons[i]->onClick.Add(this, [this, type] { OnClick_Button(type); });
    }
    btn_AdsCoolTime->SetInteractable(false);
    btn_AdsCoolTime->Object().SetActive(false);
    onetimeBtn->onClick.Add(this, &StaffSkinPageInfo::OnClick_OnetimeBtn);
    // The cell serves as the template that ShowSkinPage gives to the scroll, so the original
    // itself stays hidden.
    pf_ItemSkin->SetActive(false);
}

// Opens or closes the tab. The parts that depend on the selection or on an event are hidden in
// both cases, and the subscription to the event item ends here, so opening the tab twice does not
// leave two of them writing to the same label.
void StaffSkinPageInfo::ShowSkinPage(bool isShow) {
    area_Staff->SetActive(isShow);
    scroll->Object().Parent()->SetActive(isShow);
    area_FX->SetActive(false);
    area_HudItem->SetActive(false);
    onetimeBtn->Object().SetActive(false);
    hudItemScope.Clear();
    if (!isShow) return;
    selectSkinIdx = GameRoot::UserData().StaffSkinData.selectSkin;
    // Done on the first opening only. skinData must be filled before the slots are made, since the
    // slot count comes from it and BindCell reads it. It holds pointers into the table, and
    // SortList reorders these pointers, not the table.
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
        // RegisterTutorialCell skips a cell that is not active in the hierarchy, so it waits for
        // the end of the frame instead of running amid the opening.
        GameRoot::WaitEndFrameCallback({this, &StaffSkinPageInfo::RegisterTutorialCell});
    }
    ShowEventCurrency();
}

// Shows how many of the running event's items the player holds. The first unowned event skin
// inside its dates decides which event that is; without one, or when its unlock_value is -1 or
// names no event, the area stays hidden as ShowSkinPage left it.
void StaffSkinPageInfo::ShowEventCurrency() {
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    const DateTime now = TimeSystem::GetCurTime();
    const auto offered = std::ranges::find_if(Morvasta::StaffSkin::DataList(), [&](const Morvasta::StaffSkinData& row) {
        return row.unlock_type == kEvent && !skins.IsSkin(row.idx) && !row.start_date.empty() &&
               !row.end_date.empty() && Inside(row, now, false);
    });
    if (offered == Morvasta::StaffSkin::DataList().end() || offered->unlock_value == -1) return;
    const auto event = Morvasta::OneTimeEvent::GetData(offered->unlock_value);
    if (!event) return;
    area_HudItem->SetActive(true);
    // Zero stands for a player with no record of the item, for whom nothing is subscribed below.
    text_HudItem->SetText("0");
    img_HudItem->SetSprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Item, event->need_item_idx, -1));
    if (const auto held = FindRecord(GameRoot::UserData().ItemData, &ItemData::ItemIdx, event->need_item_idx)) {
        held->CountProperty.Subscribe(hudItemScope,
                                      [this](int count) { text_HudItem->SetText(std::to_string(count)); });
    }
}

// Marks the tutorial's target on the cell's button, or on the whole cell when it has no button.
void StaffSkinPageInfo::RegisterTutorialCell() {
    ForEachCell([](ItemCostumeSkin& cell) {
        if (cell.SkinIdx() != kTutorialSkin || !cell.Object().IsActiveInHierarchy()) return;
        SceneObject* button = cell.ButtonObject();
        (button ? *button : cell.Object()).GetOrAdd<TutorialRegister>().AddData(TutorialIdent::StaffSkin_List);
    });
}

// The index is a position in the sorted skinData, not a skin number. Slots are reused for other
// rows, so the selection mark is written for unselected cells too; otherwise a reused cell would
// keep the mark of its former skin.
void StaffSkinPageInfo::BindCell(int index, SceneObject& slot) {
    if (index < 0 || index >= static_cast<int>(skinData.size())) return;
    ItemCostumeSkin* cell = slot.GetInChildren<ItemCostumeSkin>(Search::IncludeInactive);
    if (!cell) return;
    cell->SetInfo(skinData[static_cast<std::size_t>(index)]->idx);
    cell->clickCB = {this, &StaffSkinPageInfo::ItemCB};
    cell->SetSelect(cell->SkinIdx() == selectSkinIdx);
}

// Visits the cells of the scroll's slots, not all skins, and skips those whose skin number is
// still negative. Rows outside the slots need no visit, as BindCell sets them up when they get
// one.
void StaffSkinPageInfo::ForEachCell(const std::function<void(ItemCostumeSkin&)>& action) const {
    for (const Ref<SceneObject>& slot : scroll->GetSlotList()) {
        ItemCostumeSkin* cell = slot ? slot->GetInChildren<ItemCostumeSkin>(Search::IncludeInactive) : nullptr;
        if (cell && cell->SkinIdx() >= 0) action(*cell);
    }
}

// Tells whether a dated offer is running. A skin without dates is not one, so it gives false here
// but true in IsSkinDateEndCheck; SortList uses that difference. Festival skins go by their
// festival and ignore their dates in both.
bool StaffSkinPageInfo::IsSkinDateCheck(const Morvasta::StaffSkinData& row) {
    if (const int festival = FestivalOf(row.idx)) return FestivalRuns(festival);
    if (row.start_date.empty() || row.end_date.empty()) return false;
    return Inside(row, TimeSystem::GetCurTime(), false);
}

bool StaffSkinPageInfo::IsSkinDateEndCheck(const Morvasta::StaffSkinData& row) {
    if (const int festival = FestivalOf(row.idx)) return FestivalRuns(festival);
    if (row.start_date.empty() || row.end_date.empty()) return true;
    return Inside(row, TimeSystem::GetCurTime(), true);
}

void StaffSkinPageInfo::SortList() {
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    // On the sale's staff-skin day its skin leads the unowned ones, which then keep no order of their own.
    const bool skinDay = GameRoot::SpecialSaleSystem().IsStaffSkinDay();
    const auto keyOf = [&skins, skinDay](const Morvasta::StaffSkinData* row) {
        if (skins.IsSkin(row->idx)) return SkinSortKey{};
        // Smaller keys come first. On an ordinary day, take unowned skins 5 without dates, 7 past
        // its end and 9 on offer: their last three fields are (1, 0, 5), (1, 1, 7) and (0, 0, 9),
        // so the list shows 9, 5, 7. Owned rows share one key, and the stable sort leaves them in
        // the order they had.
        return SkinSortKey{1, skinDay && row->idx == SpecialSaleSystem::bf_skin ? 0 : 1, IsSkinDateCheck(*row) ? 0 : 1,
                           IsSkinDateEndCheck(*row) ? 0 : 1, skinDay ? 0 : row->idx};
    };
    std::ranges::stable_sort(skinData, [&keyOf](const auto* a, const auto* b) { return keyOf(a) < keyOf(b); });
    // Cells are bound by position, so after a reorder they show the wrong skins until the scroll
    // is refreshed.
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
    // No sort on a tap, so that the cell just tapped does not move.
    RedrawSkinInfo(false);
}

void StaffSkinPageInfo::RedrawSkinInfo(bool isSort) {
    const auto row = Morvasta::StaffSkin::GetData(selectSkinIdx);
    // Stored before the null test on purpose: with an unknown skin the pointer becomes null, and
    // OnClick_Button and RedrawLimitTime stop there instead of working on the skin selected
    // before.
    selectSkinInfo = row.Get();
    if (!row) return;
    if (isSort) SortList();
    text_Name->SetKey(row->name);
    text_Desc->SetKey(row->desc);
    text_Value->SetText(Format("+{0}%", row->ability_value));
    area_Ability->SetActive(row->ability_value > 0);
    const bool owned = GameRoot::UserData().StaffSkinData.IsSkin(selectSkinIdx);
    const bool unlocked = ProjectUtility::IsUnlockStaffSkin(selectSkinIdx);

    // Everything optional is turned off first, and the paths below turn on only what they need.
    // The early returns rely on this; a new part of the panel has to be reset here too, or it
    // stays on from the last skin.
    buttonBar->SetActive(false);
    for (const Ref<Button>& button : list_Buttons) button->Object().SetActive(false);
    obj_LimitedOffer->SetActive(false);
    obj_LockIcon->SetActive(false);
    timerBox->SetActive(false);
    btn_AdsCoolTime->Object().SetActive(false);
    area_EventLevel->SetActive(false);
    onetimeBtn->Object().SetActive(false);
    isLimit = false;
    obj_BF->SetActive(false);
    isBlackFriday = false;
    if (!owned && GameRoot::SpecialSaleSystem().IsStaffSkinDaySaleSkin(selectSkinIdx)) {
        obj_BF->SetActive(true);
        isBlackFriday = true;
        RedrawBlackFridayTime();
    }
    if (owned) {
        // The worn skin needs no button, and an owned one that is not worn offers only to be put
        // on.
        if (selectSkinIdx == GameRoot::UserData().StaffSkinData.selectSkin) return;
        buttonBar->SetActive(true);
        ShowButton(Button_t::EQUIP, true);
        return;
    }
    // Replaces the description set above: an owned skin keeps its description, an unowned one
    // tells how to get it.
    text_Desc->SetText(UnlockText(*row));
    obj_LockIcon->SetActive(!unlocked);
    // Skins of festival 1 count down to the end of the festival, so they need no dates of their
    // own. Any other skin, those of festival 2 included, shows a timer only inside its own dates.
    const bool festivalCountdown = FestivalOf(row->idx) == 1 && FestivalRuns(1);
    if (festivalCountdown ||
        (!row->start_date.empty() && !row->end_date.empty() && Inside(*row, TimeSystem::GetCurTime(), false))) {
        isLimit = true;
        timerBox->SetActive(true);
        RedrawLimitTime();
    }
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    // The shortcut to the event shows only while the event that is current is the very one this
    // skin belongs to; another event running at the time does not count.
    onetimeBtn->Object().SetActive(row->unlock_type == kEvent && row->price_type == kItemPrice &&
                                   (events.IsOpened || events.IsLockOpen) && events.CurEvent &&
                                   events.CurEvent->idx == row->unlock_value);
    RedrawButton(unlocked);
}

void StaffSkinPageInfo::ShowButton(E_SKIN_BUTTON button, bool interactable) {
    Button& shown = *list_Buttons[static_cast<std::size_t>(button)];
    shown.Object().SetActive(true);
    shown.SetInteractable(interactable);
}

// Expects a selected row and a panel just cleared by RedrawSkinInfo. The unlock type is settled
// first, as it can replace the price: locked ad skins, skins earned elsewhere and locked event
// skins return early, and the rest are shown by price type.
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
        // The label counts progress: 2 ads watched of an unlock_value of 5 reads "(2/5)". The
        // button stays disabled, as it only displays the count.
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
        if (row.idx == kReturnUserSkin) {
            label(Button_t::CUSTOM).SetKey("str_btn_return_user_attendance");
            if (GameRoot::ReturnUserSystem().IsActiveAttendance() &&
                ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::attendance, false)) {
                ShowButton(Button_t::CUSTOM, true);
                return;
            }
        } else if (const int festival = FestivalOf(row.idx); FestivalRuns(festival)) {
            ShowButton(Button_t::CUSTOM, true);
            label(Button_t::CUSTOM).SetKey(festival == 1 ? "str_btn_festival_1_staff" : "str_btn_event_move");
            // Of the two skins of each festival, 22 and 37 get the limited-offer mark; 23 and 38
            // do not.
            obj_LimitedOffer->SetActive(row.idx == kFestival1Skins[0] || row.idx == kFestival2Skins[0]);
            return;
        }
        // A skin with no way here has no button, rather than the last one's label and action.
        buttonBar->SetActive(false);
        return;
    }
    // A locked event skin shows neither price nor button; the lock icon set by RedrawSkinInfo
    // remains.
    if (row.unlock_type == kEvent && !unlocked) {
        buttonBar->SetActive(false);
        return;
    }
    if (row.price_type <= 0) {
        ShowButton(Button_t::REWARD, unlocked);
    } else if (row.price_type == kAdPrice) {
        // With no-ads the skin is claimed through the reward button; otherwise the ad button
        // shows. Either is disabled while the skin is locked.
        ShowButton(noAds ? Button_t::REWARD : Button_t::ADS, unlocked);
    } else if (row.price_type == kItemPrice) {
        if (const auto item = Morvasta::ItemInfo::GetData(row.price_idx)) {
            img_PriceIcon->SetSprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Item, row.price_idx, -1));
            ShowButton(Button_t::GEM, unlocked);
            label(Button_t::GEM).SetText(std::to_string(row.price_value));
        }
        if (row.unlock_type == kEvent) ShowEventLevel();
    } else if (row.price_type == kStorePrice) {
        obj_LimitedOffer->SetActive(isLimit);
        // A skin that comes with a package is not a dead end while locked: the lock is hidden and
        // the button stays active, because Buy then opens the package page instead of the store.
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
            // RedrawButton enables the button on the unlock alone, so the event level is checked
            // at the tap. It comes before the item count, so a player short of both is told about
            // the level.
            if (row.unlock_type == kEvent && !GameRoot::OneTimeEventSystem().IsSkinLevelReached()) {
                GameRoot::UISystem().OpenUI<PopupToastOnetimeLevel>(
                    {GameRoot::Lifetime(), [](PopupToastOnetimeLevel& toast) { toast.ShowToast(); }});
                break;
            }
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
            // The price is taken as a negative reward: 30 items go in as -30. This is reached only
            // past the count check above, and the skin is granted right after, with nothing in
            // between that could leave.
            user.SetReward(Config::RewardType::Item, row.price_idx, BigInt(-row.price_value), true);
            SetRewardSkin(row.idx, 0);
            break;
        }
        case Button_t::INAPP: Buy(row); break;
        case Button_t::EQUIP:
            if (GameRoot::UserData().StaffSkinData.IsSkin(row.idx)) SetChangeSkin();
            break;
        case Button_t::CUSTOM: OnClick_Custom(row.idx); break;
        default:
            // The ad button only counts; it has nothing to do when tapped, nor has the take-off.
            break;
    }
}

// A negative open level means there is none to name: the area shows with its mark off and the
// label is left as it was.
void StaffSkinPageInfo::ShowEventLevel() {
    area_EventLevel->SetActive(true);
    obj_EventLevel_On->SetActive(false);
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    const int open = events.SkinOpenLevel();
    if (open < 0) return;
    text_EventLevel->SetText(LocalizeExtention::GetFormat("str_onetime_level_name", open));
    obj_EventLevel_On->SetActive(events.IsSkinLevelReached());
}

// An opened event goes to its own page and the costume page steps aside. One that is only open
// behind its lock gets an information popup, which is given a copy of the event's index so it does
// not depend on CurEvent by the time it shows.
void StaffSkinPageInfo::OnClick_OnetimeBtn() {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (events.IsOpened) {
        ui.OpenUI<PageCatDayEvent>();
        if (PageCostume* page = ui.GetUI<PageCostume>()) page->Hide();
    } else if (events.IsLockOpen && events.CurEvent) {
        ui.OpenUI<PopupOneTimeEventInfo>(
            {GameRoot::Lifetime(), [idx = events.CurEvent->idx](PopupOneTimeEventInfo& popup) { popup.SetInfo(idx); }});
    }
}

// Every skin that RedrawButton gives the CUSTOM button needs a branch here, or its tap does
// nothing.
void StaffSkinPageInfo::OnClick_Custom(int skinIdx) {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    const auto toAttendance = [](PageAnniversaryAttendance& page) {
        page.SetLocation(ShopSystem::InAppPurchaseLocation::costume);
    };
    if (skinIdx == kInviteSkin) {
        ui.OpenUI<PopupRecommend>();
    } else if (skinIdx == kReturnUserSkin) {
        ui.OpenUI<PageAttendance>({GameRoot::Lifetime(), [](PageAttendance& page) { page.ShowAtt(1); }});
    } else if (FestivalOf(skinIdx) == 1) {
        ui.OpenUI<PageAnniversaryAttendance>({GameRoot::Lifetime(), toAttendance});
    } else if (FestivalOf(skinIdx) == 2) {
        auto* game = GameRoot::MiniGameSystem().GetMiniGame<MiniGameSystem::MergeGame>();
        if (!game) return;
        game->Play(false);
        // Over the merge board: the pass that gives the first skin, the goods shop that sells the second.
        if (skinIdx == kFestival2Skins[0]) {
            ui.OpenUI<PageAnniversaryAttendance>({GameRoot::Lifetime(), toAttendance});
        } else {
            ui.OpenUI<PopupMiniGameGoodsShop>();
        }
    }
}

void StaffSkinPageInfo::Buy(const Morvasta::StaffSkinData& row) {
    // The locked case is the package skin whose button RedrawButton keeps active. The package page
    // may grant the skin, so its callback sorts again and redraws the cells.
    if (!ProjectUtility::IsUnlockStaffSkin(row.idx)) {
        ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::costume, row.unlock_value,
                                        {this, [this] {
                                             RedrawSkinInfo(true);
                                             RedrawListItem();
                                         }});
        return;
    }
    const int skin = row.idx;
    // The store may answer after this page is gone. The callback is therefore tied to GameRoot's
    // lifetime, carries copies of the skin and sale numbers, and asks this reference whether the
    // page still exists.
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

// The skin is added first, since the count, the list and the buttons redrawn below all read what
// is owned. The mannequin comes after the grant for the same reason: it passes over owned skins
// when it chooses.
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

// Wears the selected skin. The save value is set before the redraws, because RedrawSkinInfo
// compares against it to drop the equip button.
void StaffSkinPageInfo::SetChangeSkin() {
    for (const Ref<StaffSkinEquipUI>& preview : list_StaffUI) preview->SetInfo(selectSkinIdx);
    UserDataSystem& user = GameRoot::UserData();
    user.StaffSkinData.selectSkin = selectSkinIdx;
    // The worn skin is part of the save, and wearing one asks for its own write.
    user.Save(false);
    // Staff already on the floor change at once; without a current restaurant only the saved value
    // changes.
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ChangeStaffSkin(selectSkinIdx);
    RedrawListItem();
    RedrawSkinInfo(false);
    // Turned off and on again so that the effect restarts even when it is still active from the
    // last change.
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
    // One is added to the recorded skins, and the sum is capped at the number of rows. With 30
    // rows, 4 records read "5/30", and 30 records make 31 but read "30/30".
    const int owned = static_cast<int>(GameRoot::UserData().StaffSkinData.listSkinData.size()) + 1;
    text_SkinCount->SetText(Format("{0}/{1}", std::min(owned, rows), rows));
    if (refreshTotalBuff) refreshTotalBuff();
}

void StaffSkinPageInfo::RedrawLimitTime() {
    if (!selectSkinInfo) return;
    if (FestivalOf(selectSkinInfo->idx) == 1 && FestivalRuns(1)) {
        const int left = GameRoot::SpecialEventSystem().GetEventRemainTime(SpecialEventSystem::Type::FESTIVAL, 1);
        text_timer->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(std::max(0, left)));
        return;
    }
    const DateTime end = TimeSystem::GetConvertUSTimeFromString(selectSkinInfo->end_date);
    // The floor of zero keeps an offer that ended while the panel was open at zero instead of a
    // negative time: 5 seconds past the end still gives 0. The clamp is done in 64 bits, before
    // the narrowing to int.
    const auto seconds = static_cast<int>(std::max<std::int64_t>(0, (end - TimeSystem::GetCurTime()).TotalSeconds()));
    text_timer->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
}

void StaffSkinPageInfo::RedrawBlackFridayTime() {
    text_BF_Timer->SetText(
        Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(GameRoot::SpecialSaleSystem().RemainTimeProperty.Value()));
}

// Redraws the running timers about once a second, on unscaled time so that a change of game speed
// does not affect it.
void StaffSkinPageInfo::OnFrame() {
    _timer += Time::UnscaledDelta();
    if (_timer < 1) return;
    // One is subtracted instead of resetting to zero, so the remainder carries over: 0.99 plus a
    // frame of 0.02 leaves 0.01. After a long frame the surplus is worked off one step per frame.
    _timer -= 1;
    if (isLimit) RedrawLimitTime();
    if (isBlackFriday) RedrawBlackFridayTime();
}

void StaffSkinPageInfo::OnDeactivate() {
    // A tab that was never shown has displayed no new skins, so their red dots must survive the
    // page closing.
    if (!isInit) return;
    // Cleared before the updates below, because the StaffSkin_New rule decides from the list of
    // new skins and would otherwise light the dot again.
    GameRoot::UserData().StaffSkinData.ReddotClear();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_New);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::StaffSkin_Event);
    disposables.Clear();
    hudItemScope.Clear();
}
