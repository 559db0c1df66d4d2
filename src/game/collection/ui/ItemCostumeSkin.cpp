/*
 * Draws one staff skin's cell and passes taps on with the skin's index. `SetInfo` has to come
 * first: it stores the index that the later redraws use to look up the table and the player's
 * skins again. The unlock redraw settles the lock, the untaken mark and the red dots, then hands
 * over to the sale dot, which stays subscribed to a notification flag until the next redraw or the
 * cell's end.
 */
#include "game/collection/ui/ItemCostumeSkin.h"

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/StaffSkinRules.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/SpecialSaleSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(ItemCostumeSkin);

namespace {

constexpr int kStorePrice = 1;
constexpr int kItemPrice = 3;
constexpr int kAdsUnlock = 3;
constexpr int kEventUnlock = 4;
constexpr int kBoughtUnlock = 5;
/// The skin that friends bring.
constexpr int kInviteSkin = 2;

// The player needs an item record with at least the full price: at a price of 50, holding 49
// fails. A skin unlocked by an event also needs the event's skin level.
bool HoldsPrice(const Morvasta::StaffSkinData& row) {
    const auto held = FindRecord(GameRoot::UserData().ItemData, &ItemData::ItemIdx, row.price_idx);
    if (!held || held->ItemCount() < row.price_value) return false;
    return row.unlock_type != kEventUnlock || GameRoot::OneTimeEventSystem().IsSkinLevelReached();
}

/// The festival that a festival skin belongs to, or 0.
int FestivalOf(int skinIdx) {
    if (skinIdx == 22 || skinIdx == 23) return 1;
    if (skinIdx == 37 || skinIdx == 38) return 2;
    return 0;
}

}  // namespace

void ItemCostumeSkin::Describe(Fields& fields) {
    fields.Link("img_Frame", img_Frame);
    fields.Link("img_Frame_Inner", img_Frame_Inner);
    fields.Link("btn", btn);
    fields.Link("obj_Lock", obj_Lock);
    fields.Link("obj_Select", obj_Select);
    fields.Link("obj_Equip", obj_Equip);
    fields.Link("obj_Unacquired", obj_Unacquired);
    fields.Link("obj_AdsFree", obj_AdsFree);
    fields.Link("obj_Recommend", obj_Recommend);
    fields.Link("img_SkinIcon", img_SkinIcon);
    fields.Link("text_SkinValue", text_SkinValue);
    fields.Link("obj_Reddot", obj_Reddot);
    fields.Link("obj_Reddot_Event", obj_Reddot_Event);
    fields.Link("obj_Reddot_BlackFriday", obj_Reddot_BlackFriday);
}

void ItemCostumeSkin::OnCreate() {
    // The callback and index are read at the moment of the tap, so the owner may set `clickCB`
    // later and the cell may be given another skin.
    btn->onClick.Add(this, [this] {
        if (clickCB) clickCB(_skinIdx);
    });
}

void ItemCostumeSkin::OnDestroy() {
    // Ends the flag's watch, whose callback draws on this cell.
    disposables.Clear();
}

SceneObject* ItemCostumeSkin::ButtonObject() const {
    return btn ? &btn->Object() : nullptr;
}

// The index is stored even when the skin has no row; the rest of the cell then keeps its former
// look.
void ItemCostumeSkin::SetInfo(int skinIdx) {
    _skinIdx = skinIdx;
    const auto row = Morvasta::StaffSkin::GetData(skinIdx);
    if (!row) return;
    img_SkinIcon->SetSprite(Config::GetCostumeStaffSkinImg(row->icon));
    text_SkinValue->SetText(Format("+{0}%", row->ability_value));
    RedrawEquip();
    const bool store = row->price_type == kStorePrice;
    img_Frame->color = store ? Config::GetImageColor("CostumeBg_IAP") : Config::GetTextColor("Default_Cappuccino");
    img_Frame_Inner->color =
        store ? Config::GetImageColor("Costume_Frame_Inner_IAP") : Config::GetTextColor("Default_Inner_Cappuccino");
    // Has to be set before `RedrawUnlockState`, which reads it for the event dot.
    _isEvent = row->unlock_type == kEventUnlock;
    RedrawUnlockState();
}

void ItemCostumeSkin::RedrawUnlockState() {
    const bool unlocked = ProjectUtility::IsUnlockStaffSkin(_skinIdx);
    const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
    const bool owned = skins.IsSkin(_skinIdx);
    const auto row = Morvasta::StaffSkin::GetData(_skinIdx);
    // Skins unlocked by an event or by a purchase show the lock until they are owned, even when
    // the unlock rule already passes.
    const bool lockedKind = row && (row->unlock_type == kEventUnlock || row->unlock_type == kBoughtUnlock);
    obj_Unacquired->SetActive(!owned && unlocked && !lockedKind);
    // The lock is the counterpart of the untaken mark: an unowned skin shows one of the two at
    // this point, and an owned skin neither.
    obj_Lock->SetActive(!owned && !obj_Unacquired->IsActive());
    obj_Reddot_Event->SetActive(false);
    obj_Reddot->SetActive(false);
    obj_AdsFree->SetActive(false);
    obj_Recommend->SetActive(false);
    if (!row) return;
    // A skin that is still locked says what it waits for, ads or friends, beside its lock.
    if (!unlocked) {
        obj_AdsFree->SetActive(row->unlock_type == kAdsUnlock);
        obj_Recommend->SetActive(_skinIdx == kInviteSkin);
        if (obj_AdsFree->IsActive() || obj_Recommend->IsActive()) obj_Unacquired->SetActive(false);
    }
    // Whether the skin could be taken right now. An item price has to be held in full, a store
    // price never counts, and any other price type counts as soon as the skin is unlocked.
    const bool takeable =
        unlocked && !owned && (row->price_type == kItemPrice ? HoldsPrice(*row) : row->price_type != kStorePrice);
    obj_Reddot->SetActive(skins.IsReddot(_skinIdx) || takeable);
    if (!owned && _isEvent && !row->start_date.empty()) {
        const DateTime now = TimeSystem::GetCurTime();
        // The start belongs to the period and the end does not: at exactly `end_date` the dot is
        // off.
        obj_Reddot_Event->SetActive(TimeSystem::GetConvertUSTimeFromString(row->start_date) <= now &&
                                    now < TimeSystem::GetConvertUSTimeFromString(row->end_date));
    }
    // Runs after the date check and overrides it, so a festival skin follows the running festival
    // alone. Skin 22, for example, has its dot only while festival 1 is active.
    if (const int festival = FestivalOf(_skinIdx); !owned && festival != 0) {
        obj_Reddot_Event->SetActive(GameRoot::FestivalSystem().CurActiveIdx() == festival);
    }
    RedrawSaleDot();
}

void ItemCostumeSkin::RedrawSaleDot() {
    // The old watch goes first, or a cell given another skin could still have its dot lit by the
    // former one. Without a sale product or a flag, the dot stays hidden.
    disposables.Clear();
    obj_Reddot_BlackFriday->SetActive(false);
    if (ProjectUtility::StaffSkinSaleProduct(_skinIdx).empty()) return;
    const auto flag = GameRoot::GameNotification().GetData(NotificationCategory::IsBlackFridaySkin);
    if (!flag) return;
    flag->on.Subscribe(disposables, [this](bool on) { obj_Reddot_BlackFriday->SetActive(on); });
}

void ItemCostumeSkin::RedrawEquip() {
    // The test for 0 or more keeps a cell that has no skin yet, with its index of -1, from
    // matching a selection of -1.
    obj_Equip->SetActive(_skinIdx >= 0 && _skinIdx == GameRoot::UserData().StaffSkinData.selectSkin);
}

void ItemCostumeSkin::SetSelect(bool isSelect) {
    _isSelect = isSelect;
    obj_Select->SetActive(isSelect);
}
