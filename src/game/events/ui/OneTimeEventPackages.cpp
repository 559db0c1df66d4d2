/*
 * Sells the event's staff skin from a card in the goods shop, and runs a pass of gem rewards
 * unlocked by event level. The card is bound to an event by Init, keeps a pointer to the skin's
 * table row and sends a purchase through the shop system, whose callback grants the skin. The pass
 * popup builds one item for each row of the ChapterPass table and refreshes the items before every
 * showing. An item compares its level with the event record's CurLv, and free rewards taken are
 * marked in that record's skinPassDatas, where level n sits at index n - 1.
 */
#include "game/events/ui/OneTimeEventPackages.h"

#include <algorithm>
#include <memory>

#include "core/BigInt.h"
#include "core/Format.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/collection/StaffSkinEquip.h"
#include "game/collection/StaffSkinRules.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/save/records/SavedInt.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemOneTimeGoodsPackage);
REGISTER_COMPONENT(ItemOneTimeSkinPass);
REGISTER_COMPONENT(PopupOneTimeSkinPass);

namespace {

constexpr int kNoSkin = -1;
constexpr int kCurrencyType = static_cast<int>(Config::RewardType::Currency);
constexpr int kGems = static_cast<int>(Config::CurrencyID::Cash);
/// Where a skin bought from the goods shop's card is logged.
constexpr int kGoodsShopPlace = 1;

OneTimeEventSystem& Events() {
    return GameRoot::OneTimeEventSystem();
}

}  // namespace

// ---- ItemOneTimeGoodsPackage

void ItemOneTimeGoodsPackage::Describe(Fields& fields) {
    fields.Link("area_Staff", area_Staff);
    fields.Link("text_Name", text_Name);
    fields.Link("text_Ability", text_Ability);
    fields.Link("text_Price", text_Price);
    fields.Link("btnDim", btnDim);
    fields.Link("btnSoldOut", btnSoldOut);
    fields.Link("btnBuy", btnBuy);
    fields.Link("objSoldOut", objSoldOut);
    fields.Links("list_StaffUI", list_StaffUI);
}

void ItemOneTimeGoodsPackage::OnCreate() {
    btnBuy->onClick.Add(this, &ItemOneTimeGoodsPackage::OnClickBuy);
    btnDim->onClick.Add(this, &ItemOneTimeGoodsPackage::OnClick_Info);
    // The dimmed area and the sold-out button both lead to the skin's details, so an owned skin
    // can still be looked at.
    btnSoldOut->onClick.Add(this, &ItemOneTimeGoodsPackage::OnClick_Info);
}

int ItemOneTimeGoodsPackage::SkinIdx() const {
    // Gives -1 until Init has found a skin, and again after an Init that found none.
    return skinInfo ? skinInfo->idx : kNoSkin;
}

void ItemOneTimeGoodsPackage::Init(int onetimeIdx) {
    // Cleared before the lookup, so that a card bound anew to an event without a skin does not
    // keep the old one; the click handlers do nothing while this is null.
    skinInfo = nullptr;
    const auto event = Morvasta::OneTimeEvent::GetData(onetimeIdx);
    const auto skin =
        event && event->inapp_staff_skin != kNoSkin ? Morvasta::StaffSkin::GetData(event->inapp_staff_skin) : nullptr;
    // An event without a skin in the store, or whose skin has no row, has no card.
    Object().SetActive(static_cast<bool>(skin));
    if (!skin) {
        // Having no skin is normal and passes silently; only an index that names a missing row is
        // worth a warning.
        if (event && event->inapp_staff_skin != kNoSkin) {
            Log::Warning(
                Format("The one-time event {0} sells skin {1}, which has no row", onetimeIdx, event->inapp_staff_skin));
        }
        return;
    }
    // Points into the skin table and is not owned by the card.
    skinInfo = skin.Get();
    text_Name->SetKey(skinInfo->name);
    // The bonus is put after the localized text in the light green of the config: an ability value
    // of 20 gives +20%.
    text_Ability->SetText(LocalizeExtention::GetString("str_ability_revenue") +
                          Format(" <color=#{0}>+{1}%</color>",
                                 Config::GetHexFromColor(Config::GetTextColor("Default_LightGreen")),
                                 skinInfo->ability_value));
    // The crew is dressed once its previews have their parts.
    GameRoot::WaitEndFrameCallback({this, [this] {
                                        for (const Ref<StaffSkinEquipUI>& preview : list_StaffUI) {
                                            // Tested again because the card may have been bound
                                            // anew before the frame ended; the previews then take
                                            // the skin that is current, or none.
                                            if (preview && skinInfo) preview->SetInfo(skinInfo->idx);
                                        }
                                    }});
    const bool owned = GameRoot::UserData().StaffSkinData.IsSkin(skinInfo->idx);
    ShowOwned(owned);
    // The price is asked for only while the skin can be bought, since ShowOwned has hidden the buy
    // button otherwise.
    if (!owned) text_Price->SetText(ProjectUtility::GetInappPrice(skinInfo->product_id));
}

void ItemOneTimeGoodsPackage::ShowOwned(bool owned) {
    objSoldOut->SetActive(owned);
    btnBuy->Object().SetActive(!owned);
}

void ItemOneTimeGoodsPackage::OnClick_Info() {
    if (!skinInfo) return;
    GameRoot::UISystem().OpenUI<PopupCostumeSkinDetail>(
        {GameRoot::Lifetime(), [skin = skinInfo->idx](PopupCostumeSkinDetail& popup) { popup.ShowSkinInfo(skin); }});
}

void ItemOneTimeGoodsPackage::OnClickBuy() {
    // Keeps an owned skin from being sent to the store a second time.
    if (!skinInfo || GameRoot::UserData().StaffSkinData.IsSkin(skinInfo->idx)) return;
    // A copy, because the answer of the store comes later, when the card may be bound to another
    // event or gone. The callback uses only this row and the checked reference to the card.
    const Morvasta::StaffSkinData row = *skinInfo;
    const Ref<ItemOneTimeGoodsPackage> self(this);
    GameRoot::ShopSystem().InappPurchase(
        row.product_id, row.product_id_idx, ShopSystem::InAppPurchaseLocation::catday,
        {GameRoot::Lifetime(), [row, self] {
             GameRoot::UserData().StaffSkinData.AddSkin(row.idx, true);
             GameRoot::UISystem().OpenUI<PopupGetCostumeSkin>(
                 {GameRoot::Lifetime(), [skin = row.idx](PopupGetCostumeSkin& popup) { popup.Show(skin); }});
             // The card is the one part that may have been destroyed by now; the grant, the popup
             // and the log do not need it.
             if (self) self->ShowOwned(true);
             ProjectUtility::SkinBuyLog(row.idx, row.unlock_type, row.price_type, kGoodsShopPlace,
                                        ProjectUtility::IsSpecialSale(row.product_id));
         }});
}

// ---- ItemOneTimeSkinPass

void ItemOneTimeSkinPass::Describe(Fields& fields) {
    fields.Link("normalRewardBtn", normalRewardBtn);
    fields.Link("normalReward", normalReward);
    fields.Link("normalReddot", normalReddot);
    fields.Link("receiveNormalReward", receiveNormalReward);
    fields.Link("dimObj", dimObj);
    fields.Link("premiumRewardBtn", premiumRewardBtn);
    fields.Link("premiumReward", premiumReward);
    fields.Link("premiumReddot", premiumReddot);
    fields.Link("receivePremiumReward", receivePremiumReward);
    fields.Link("lockObj", lockObj);
    fields.Link("skinPassLevel", skinPassLevel);
    fields.Link("pointCompleteAni", pointCompleteAni);
}

void ItemOneTimeSkinPass::OnCreate() {
    normalRewardBtn->onClick.Add(this, &ItemOneTimeSkinPass::OnClick_NormalReward);
    premiumRewardBtn->onClick.Add(this, &ItemOneTimeSkinPass::OnClick_PremiumReward);
}

void ItemOneTimeSkinPass::SetItemInfo(int normal, int premium, int level) {
    normalCount = normal;
    preminumCount = premium;
    normalReward->Set(kCurrencyType, kGems, -1, BigInt(normalCount));
    premiumReward->Set(kCurrencyType, kGems, -1, BigInt(preminumCount));
    // Has to be set before the check at the end, which compares this level with the record's.
    rewardLevel = level;
    skinPassLevel->SetText(Format("{0}", level));
    CheckOneTimeEventLevel();
}

void ItemOneTimeSkinPass::Init() {
    // The order matters: the first check lights the free reward's dot on every open level, and the
    // second puts it out again where the reward was taken.
    CheckOneTimeEventLevel();
    CheckGetReward();
}

bool ItemOneTimeSkinPass::IsOpen() const {
    const auto& record = Events().CurUserData;
    // A level opens once it has been passed, not when it is reached: with CurLv 4 the levels 1 to
    // 3 are open and 4 is still shut. Without a record everything is shut.
    return record && record->CurLv - 1 >= rewardLevel;
}

void ItemOneTimeSkinPass::CheckOneTimeEventLevel() {
    // Without a running event or its record the item keeps the look it had.
    if (!Events().CurEvent || !Events().CurUserData) return;
    const bool open = IsOpen();
    dimObj->SetActive(!open);
    if (open) pointCompleteAni->Play("Show");
    normalReddot->SetActive(open);
    premiumReddot->SetActive(false);
}

void ItemOneTimeSkinPass::CheckGetReward() {
    const auto* event = Events().CurEvent;
    if (!event) return;
    const auto record = OneTimeEventSystem::FindRecord(event->idx);
    const auto position = static_cast<std::size_t>(rewardLevel - 1);
    // The list grows only as far as the highest level claimed, so a missing or null entry simply
    // means that nothing was taken there.
    if (!record || position >= record->skinPassDatas.size() || !record->skinPassDatas[position]) return;
    if (!record->skinPassDatas[position]->getNormalReward) return;
    normalReddot->SetActive(false);
    receiveNormalReward->SetActive(true);
}

void ItemOneTimeSkinPass::OnClick_NormalReward() {
    const auto* event = Events().CurEvent;
    if (!event) return;
    // A shut level answers with a toast and leaves the record untouched.
    if (!IsOpen()) {
        GameRoot::UISystem().OpenUI<PopupToastOnetimeLevel>(
            {GameRoot::Lifetime(), [](PopupToastOnetimeLevel& toast) { toast.ShowToast(); }});
        return;
    }
    const auto record = Events().CurUserData;
    if (!record || !Morvasta::OneTimeEvent::GetData(event->idx)) return;
    auto& entries = record->skinPassDatas;
    const auto position = static_cast<std::size_t>(rewardLevel - 1);
    // Fills the list up to this level so that index and level stay in step. Claiming level 3 first
    // on an empty list adds entries for 1, 2 and 3, and only the third gets marked, so the two
    // before it can still be claimed.
    while (entries.size() <= position) {
        auto entry = std::make_shared<SkinPassData>();
        entry->passLevel = static_cast<int>(entries.size()) + 1;
        entries.push_back(std::move(entry));
    }
    // A slot may exist and still hold null, so it gets an entry carrying this level before the
    // flag is read.
    if (!entries[position]) entries[position] = std::make_shared<SkinPassData>(SkinPassData{rewardLevel});
    // A second tap on a taken reward ends here, before the save and the effect.
    if (entries[position]->getNormalReward) return;
    // Marked before the save is requested, so that the saved record already carries the claim.
    entries[position]->getNormalReward = true;
    RequestSave();
    ProjectUtility::PlayRewardEffect(GameRoot::GetMainCanvasTR().LocalPosition(), kCurrencyType, kGems, -1,
                                     BigInt(normalCount));
    normalReddot->SetActive(false);
    receiveNormalReward->SetActive(true);
}

void ItemOneTimeSkinPass::OnClick_PremiumReward() {
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(),
         [](PopupToastmessage& toast) { toast.Show("", LocalizeExtention::GetString("str_chapter_pass_req_buy")); }});
}

// ---- PopupOneTimeSkinPass

void PopupOneTimeSkinPass::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("itemSkinPass", itemSkinPass);
    fields.Link("itemSkinPassParent", itemSkinPassParent);
}

void PopupOneTimeSkinPass::OnStart() {
    UIBase::OnStart();
    CreatePassReward();
}

void PopupOneTimeSkinPass::CreatePassReward() {
    // Both OnStart and OnShowBefore call this; whichever comes first builds the rows, and the
    // other finds them there.
    if (!items.empty()) return;
    const auto& rows = Morvasta::ChapterPass::DataList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ItemOneTimeSkinPass* item = itemSkinPass.Get();
        // The linked item serves as the first row and as the pattern for the rest. Three table
        // rows give the original for level 1 and two clones for levels 2 and 3, each overwritten
        // with its own rewards just below.
        if (i > 0) item = itemSkinPass->Object().Clone(itemSkinPassParent.Get()).Get<ItemOneTimeSkinPass>();
        item->SetItemInfo(rows[i].normal_reward, rows[i].reward, static_cast<int>(i) + 1);
        items.emplace_back(item);
    }
}

void PopupOneTimeSkinPass::OnShowBefore() {
    UIBase::OnShowBefore();
    // Built here too, so that the rows are ready at the first showing.
    CreatePassReward();
    // Done at every showing, because the event level may have risen and rewards may have been
    // taken since the rows were built.
    for (const Ref<ItemOneTimeSkinPass>& item : items) item->Init();
}
