#include "game/collection/ui/PageCostume.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdSupplySystem.h"
#include "game/collection/CostumeEquip.h"
#include "game/collection/CostumeMerge.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/collection/ui/ItemRankAddAbility.h"
#include "game/collection/ui/MergeGuides.h"
#include "game/collection/ui/PageCostumeMergeSuccess.h"
#include "game/collection/ui/PetPageInfo.h"
#include "game/collection/ui/PopupCostumeAbility.h"
#include "game/collection/ui/PopupCostumeDetail.h"
#include "game/collection/ui/PopupCostumeDetailStatPack.h"
#include "game/collection/ui/ShopContentSuitCases.h"
#include "game/collection/ui/StaffSkinPageInfo.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/QuestSystem.h"
#include "game/guests/SellerSystem.h"
#include "game/guests/ui/PopupSeller.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/LimitPackageData.h"
#include "game/services/Analytics.h"
#include "game/services/LogCostCashType.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/story/StoryManager.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/Localized.h"
#include "game/ui/widgets/RecycleScrollRect.h"

REGISTER_COMPONENT(PageCostume);

namespace {

constexpr int kParts = 3;
constexpr int kTopGrade = 11;
constexpr int kSameCostume = 1;
constexpr const char* kBuffTween = "TotalBuffTween";

/// The limited-time packages that the page offers, by their buttons' order.
struct LimitPack {
    std::string_view key;
    int package;
};
constexpr LimitPack kLimitPacks[] = {{"FIRST_EPIC", ShopSystem::FirstEpicPack},
                                     {"LEGEND_JUMP", ShopSystem::LegendJumpPack},
                                     {"BLACK_FRIDAY_1", ShopSystem::BlackFriday_1},
                                     {"BLACK_FRIDAY_2", ShopSystem::BlackFriday_2}};

std::optional<int> PartOf(const CostumeData& costume) {
    const auto row = Morvasta::CostumeInfo::GetData(costume.CostumeIdx);
    return row ? std::optional(row->parts) : std::nullopt;
}

std::shared_ptr<CostumeData> WornOf(int part) {
    const UserDataSystem& user = GameRoot::UserData();
    for (const int id : user.EquipCostumes.Items()) {
        const auto costume = user.FindCostume(id);
        if (costume && PartOf(*costume) == part) return costume;
    }
    return nullptr;
}

/// The order of the list: grander first, then higher levels, then by design and by copy.
bool ListsBefore(const std::shared_ptr<CostumeData>& a, const std::shared_ptr<CostumeData>& b) {
    if (a->CostumeGrade != b->CostumeGrade) return a->CostumeGrade > b->CostumeGrade;
    if (a->CostumeLevel != b->CostumeLevel) return a->CostumeLevel > b->CostumeLevel;
    if (a->CostumeIdx != b->CostumeIdx) return a->CostumeIdx < b->CostumeIdx;
    return a->Idx < b->Idx;
}

bool CanMergeNow(const CostumeData& costume) {
    return ProjectUtility::IsEnableMerge(costume.CostumeGrade, costume.CostumeIdx);
}

/// The merge tab's order: what can merge now first, then (among the rest) what is worn, then grander, higher, the
/// later designs, and by copy.
bool MergeListsBefore(const ProjectUtility::CostumeCounts& counts, const std::shared_ptr<CostumeData>& a,
                      const std::shared_ptr<CostumeData>& b) {
    const bool mergeA =
        counts.TargetHolds(ProjectUtility::CostumeCounts::Query::Enable, a->CostumeGrade, a->CostumeIdx);
    const bool mergeB =
        counts.TargetHolds(ProjectUtility::CostumeCounts::Query::Enable, b->CostumeGrade, b->CostumeIdx);
    if (mergeA != mergeB) return mergeA;
    if (!mergeA) {
        const auto& worn = GameRoot::UserData().EquipCostumes;
        const bool wornA = worn.Contains(a->Idx);
        const bool wornB = worn.Contains(b->Idx);
        if (wornA != wornB) return wornA;
    }
    if (a->CostumeGrade != b->CostumeGrade) return a->CostumeGrade > b->CostumeGrade;
    if (a->CostumeLevel != b->CostumeLevel) return a->CostumeLevel > b->CostumeLevel;
    if (a->CostumeIdx != b->CostumeIdx) return a->CostumeIdx > b->CostumeIdx;
    return a->Idx < b->Idx;
}

}  // namespace

void PageCostume::Describe(Fields& fields) {
    FullScreenUI::Describe(fields);
    fields.Link("BuffInfoArea", BuffInfoArea);
    fields.Link("TotalBuffText", TotalBuffText);
    fields.Link("CostumeBuffText", CostumeBuffText);
    fields.Link("CashText", CashText);
    fields.Link("CashBtn", CashBtn);
    fields.Link("CharacterArea", CharacterArea);
    fields.Link("CostumeUser", CostumeUser);
    fields.Link("trialObj", trialObj);
    fields.Link("obj_UpInfo", obj_UpInfo);
    fields.Links("EquipSlots", EquipSlots);
    // A field keeps its name, so the names are literals.
    static constexpr std::string_view kNames[kParts][6] = {
        {"InfoRoot1", "InfoBuff1", "InfoLevel1", "InfoPrice1", "InfoUpgrade1", "InfoReddot1"},
        {"InfoRoot2", "InfoBuff2", "InfoLevel2", "InfoPrice2", "InfoUpgrade2", "InfoReddot2"},
        {"InfoRoot3", "InfoBuff3", "InfoLevel3", "InfoPrice3", "InfoUpgrade3", "InfoReddot3"}};
    for (int p = 0; p < kParts; ++p) {
        CostumeInfoObj& row = EquipCostumeInfos[static_cast<std::size_t>(p)];
        const auto& names = kNames[p];
        fields.Link(names[0], row.Root);
        fields.Link(names[1], row.BuffValue);
        fields.Link(names[2], row.LevelText);
        fields.Link(names[3], row.UpgradePrice);
        fields.Link(names[4], row.UpgradeBtn);
        fields.Link(names[5], row.Reddot);
    }
    fields.Link("Scroll", Scroll);
    fields.Link("ItemObj", ItemObj);
    fields.Link("NoneObj", NoneObj);
    fields.Link("FxTotalBuff", FxTotalBuff);
    fields.Link("FxCostumeBuff", FxCostumeBuff);
    fields.Link("FxSkinBuff", FxSkinBuff);
    fields.Link("SkinBuffText", SkinBuffText);
    fields.Link("PetBuffText", PetBuffText);
    fields.Link("FxPetBuff", FxPetBuff);
    fields.OptionalLink("TotalBuffParticle", TotalBuffParticle);
    fields.Link("BgCostumeBuff", BgCostumeBuff);
    fields.Link("BgSkinBuff", BgSkinBuff);
    fields.Link("BgPetBuff", BgPetBuff);
    fields.Links("list_btnLimitPack", list_btnLimitPack);
    fields.Links("list_textLimitTime", list_textLimitTime);
    fields.Link("petHolder", petHolder);
    fields.Link("area_toggle", area_toggle);
    fields.Link("skinHolder", skinHolder);
    fields.Link("toggle_Main", toggle_Main);
    fields.Link("toggle_Skin", toggle_Skin);
    fields.Link("toggle_Pet", toggle_Pet);
    fields.Link("ListArea", ListArea);
    fields.Link("toggleRow", toggleRow);
    fields.Link("SkinArea", SkinArea);
    fields.Link("skinPageInfo", skinPageInfo);
    fields.Link("PetArea", PetArea);
    fields.Link("petPageInfo", petPageInfo);
    fields.Link("EquipArea", EquipArea);
    fields.Link("btn_SuitCase", btn_SuitCase);
    fields.Link("btn_SuitCase2", btn_SuitCase2);
    fields.Link("TotalBuffInfoBtn", TotalBuffInfoBtn);
    fields.Link("SellerBtn", SellerBtn);
    fields.Link("obj_SellerMerge", obj_SellerMerge);
    fields.Link("MergeBtn", MergeBtn);
    fields.Link("CostumeBtn", CostumeBtn);
    fields.Link("MergeGuideBtn", MergeGuideBtn);
    fields.Link("MergeArea", MergeArea);
    fields.Link("UnSelectArea", UnSelectArea);
    fields.Link("SelectArea", SelectArea);
    fields.Link("MergtStartBtn", MergtStartBtn);
    fields.Links("Slots", Slots);
    fields.Links("MergeSlots", MergeSlots);
    fields.Link("ResultItem", ResultItem);
    fields.Link("ResultName", ResultName);
    fields.Link("ResultPrevBuff", ResultPrevBuff);
    fields.Link("ResultNextBuff", ResultNextBuff);
    fields.Link("ResultNewBuffObj", ResultNewBuffObj);
    fields.Link("ResultNewBuff", ResultNewBuff);
    fields.Links("SelectEffect", SelectEffect);
}

void PageCostume::OnCreate() {
    FullScreenUI::OnCreate();
    CashBtn->onClick.Add(this, [this] {
        GameRoot::UISystem().OpenUI<PageShop>(
            {this, [](PageShop& shop) { shop.SetFocusContents(PageShop::ShopContentsType::Gem); }},
            {this, [this] { UpdateEquipCostume(-1); }});
    });
    for (int p = 0; p < kParts; ++p) {
        const Ref<Button>& upgrade = EquipCostumeInfos[static_cast<std::size_t>(p)].UpgradeBtn;
        upgrade->onClick.Add(this, [this, p, upgrade] { OnClickUpgradeCostume(p + 1, upgrade->Object().Position()); });
    }
    ItemObj->SetActive(false);
    CharAni = CostumeUser->Object().Get<Animator>();
    for (const Ref<Toggle>& toggle : {toggle_Main, toggle_Skin, toggle_Pet}) {
        toggle->onValueChanged.Add(this, [this](bool on) {
            if (on) OnClickToggle();
        });
    }
    MergeBtn->onClick.Add(this, &PageCostume::OnClickMergeTab);
    CostumeBtn->onClick.Add(this, &PageCostume::OnClickCostumeTab);
    MergeGuideBtn->onClick.Add(this, &PageCostume::OnClickMergeGuide);
    MergtStartBtn->onClick.Add(this, &PageCostume::OnClickStartMerge);
    for (const Ref<Button>& boxes : {btn_SuitCase, btn_SuitCase2})
        boxes->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupBuySuitCases>(); });
    SellerBtn->onClick.Add(this, [this] {
        PopupSeller::Open({this, [this] {
                               UpdateList();
                               UpdateEquipCostume(-1);
                           }});
    });
    for (std::size_t button = 0; button < list_btnLimitPack.size() && button < std::size(kLimitPacks); ++button) {
        const std::string_view key = kLimitPacks[button].key;
        list_btnLimitPack[button]->onClick.Add(this, [this, key] { OnClick_LimitPackage(key); });
    }
    skinContentsOpenActive = skinHolder->Get<ContentsOpenActive>();
    petContentsOpenActive = petHolder->Get<ContentsOpenActive>();
    TotalBuffInfoBtn->onClick.Add(this, [] {
        GameRoot::UISystem().OpenUI<PopupCostumeAbility>(
            {GameRoot::Lifetime(), [](PopupCostumeAbility& popup) { popup.SetUserCostume(); }});
    });
}

void PageCostume::OnShowBefore() {
    FullScreenUI::OnShowBefore();
    for (const Ref<SceneObject>& mark : SelectEffect) mark->SetActive(false);
    disposables.Clear();
    limitDispsables.Clear();
    UserDataSystem& user = GameRoot::UserData();
    user.HUDCash.Subscribe(disposables,
                           [this](int) { CashText->SetText(std::to_string(GameRoot::UserData().Cash.Value())); });
    RedrawLimitPackage();
    ResetMergeSelection();
    CharAni->Play("UI_Idle");
    CurTab = OpenTab;
    Scroll->OnDragIndex = {this, &PageCostume::BindCell};
    GameRoot::WaitEndFrameCallback({this, [this] { SetCurArea(); }});
    ShowLimitPackage();
    CostumeUser->InitSelfUser();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::SNS_Event);
    skinPageInfo->refreshTotalBuff = {this, &PageCostume::RefreshTotalBuff};
    skinPageInfo->fxValueUp = {this, &PageCostume::ValueUpFxOn};
    petPageInfo->refreshTotalBuff = {this, &PageCostume::RefreshTotalBuff};
    petPageInfo->fxValueUp = {this, &PageCostume::ValueUpFxOn};
    curTotalValue = ProjectUtility::GetCostumeBuffValue(false);
    GameRoot::BoostSystem().BoostIncreamentValueTopUI.Subscribe(disposables, [this](float) { RefreshTotalBuff(); });
    // The locks of the tabs follow contents that opened since the page last showed.
    if (skinContentsOpenActive) skinContentsOpenActive->Refresh();
    if (petContentsOpenActive) petContentsOpenActive->Refresh();
    GameNotificationSystem& dots = GameRoot::GameNotification();
    for (const auto category : {NotificationCategory::EquipCostumeUpgradable, NotificationCategory::BetterCostume}) {
        if (!dots.IsOn(category)) continue;
        user.dailyRefreshReddot.insert(static_cast<int>(category));
        dots.UpdateNotification(category);
    }
}

void PageCostume::SetCurArea() {
    const bool skins = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::staffskin, true);
    // The pets come with the daily adventure.
    const bool pets = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, true);
    if (CurTab == Tab::Skin && !skins) CurTab = Tab::Costume;
    if (CurTab == Tab::Pet && !pets) CurTab = Tab::Costume;
    const bool costume = CurTab == Tab::Costume;
    const bool merge = CurTab == Tab::Merge;
    const bool onSkin = CurTab == Tab::Skin;
    const bool onPet = CurTab == Tab::Pet;
    CharacterArea->SetActive(costume);
    EquipArea->SetActive(costume);
    MergeBtn->Object().SetActive(costume);
    btn_SuitCase->Object().SetActive(costume);
    btn_SuitCase2->Object().SetActive(costume);
    SellerBtn->Object().SetActive(costume && ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::seller, true));
    if (closeBtn) closeBtn->Object().SetActive(!merge);
    BuffInfoArea->SetActive(!merge);
    Scroll->Object().SetActive(!onSkin && !onPet);
    ListArea->SetActive(!onSkin && !onPet);
    MergeArea->SetActive(merge);
    CostumeBtn->Object().SetActive(merge);
    MergeGuideBtn->Object().SetActive(merge);
    toggleRow->SetActive(!merge);
    area_toggle->SetActive(skins);
    skinHolder->SetActive(!skins);
    SkinArea->SetActive(onSkin);
    skinPageInfo->ShowSkinPage(onSkin);
    toggle_Pet->Object().SetActive(pets && !merge);
    petHolder->SetActive(!pets && !merge);
    BgCostumeBuff->SetActive(costume);
    BgSkinBuff->SetActive(onSkin);
    BgPetBuff->SetActive(onPet);
    PetArea->SetActive(onPet);
    petPageInfo->ShowSkinPage(onPet);
    toggle_Main->SetOnSilently(!onSkin && !onPet);
    toggle_Skin->SetOnSilently(onSkin);
    toggle_Pet->SetOnSilently(onPet);
    obj_UpInfo->SetActive(false);
    if (merge) {
        DrawMergeInfo();
        UpdateMergeList();
    } else if (costume) {
        UpdateEquipCostume(-1);
        UpdateList();
    }
    RedrawLimitPackage();
    CheckSellerMerge();
    CharAni->Play("UI_Idle");
}

void PageCostume::OnClickToggle() {
    if (toggle_Main->IsOn()) {
        CurTab = Tab::Costume;
    } else if (toggle_Skin->IsOn()) {
        CurTab = Tab::Skin;
    } else if (toggle_Pet->IsOn()) {
        CurTab = Tab::Pet;
    }
    SetCurArea();
}

void PageCostume::UpdateEquipCostume(int part) {
    if (part < 1) {
        for (int p = 1; p <= kParts; ++p) DrawSlot(p);
    } else {
        DrawSlot(part);
    }
    RefreshTotalBuff();
    // The ad supply's coins follow the buffs.
    GameRoot::AdSupplySystem().SetMoneyRewardValue();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EquipCostumeUpgradable);
}

void PageCostume::DrawSlot(int part) {
    trialObj->SetActive(false);
    const UserDataSystem& user = GameRoot::UserData();
    for (const int id : user.EquipCostumes.Items()) {
        const auto costume = user.FindCostume(id);
        if (costume && costume->hasExpire) {
            trialObj->SetActive(true);
            obj_UpInfo->SetActive(false);
        }
    }
    const auto worn = WornOf(part);
    ItemCostume& slot = *EquipSlots[static_cast<std::size_t>(part - 1)];
    CostumeInfoObj& row = EquipCostumeInfos[static_cast<std::size_t>(part - 1)];
    slot.Object().SetActive(worn != nullptr);
    row.Root->SetActive(worn != nullptr);
    if (!worn) return;
    slot.Set(worn->Idx, false);
    slot.clickAction = {this, &PageCostume::OnClickCostumeItem};
    const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(worn->CostumeGrade, worn->CostumeLevel);
    const auto grade = Morvasta::CostumeUpgrade::GetData(worn->CostumeGrade);
    const int price = entry ? entry->UpgradePrice : 0;
    row.BuffValue->SetText(Format("+{0}%", grade ? grade->value_add : 0));
    row.UpgradePrice->SetText(std::to_string(price));
    row.Reddot->SetActive(!worn->hasExpire && ProjectUtility::CheckCost(1, 2, BigInt(price)));
    row.UpgradeBtn->SetInteractable(!worn->hasExpire);
    const int maxLevel = grade ? grade->max_level : worn->CostumeLevel;
    if (worn->CostumeLevel == maxLevel) row.Root->SetActive(false);
    row.LevelText->SetText(Format("Lv.{0}/{1}", worn->CostumeLevel, maxLevel));
}

void PageCostume::UpdateList() {
    const std::size_t before = CostumeList.size();
    const UserDataSystem& user = GameRoot::UserData();
    CostumeList.clear();
    for (const auto& owned : user.CostumeData) {
        if (!user.EquipCostumes.Contains(owned->Idx)) CostumeList.push_back(owned);
    }
    std::ranges::stable_sort(CostumeList, ListsBefore);
    if (before != 0 && before == CostumeList.size()) {
        Scroll->Refresh();
    } else {
        Scroll->SetSlotObject(*ItemObj, static_cast<int>(CostumeList.size()));
    }
    if (GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Costume)) {
        GameRoot::WaitEndFrameCallback({this, [this] {
                                            const auto& slots = Scroll->GetSlotList();
                                            if (slots.empty() || !slots.front()) return;
                                            // The cell's own button, which the tutorial's tap is handed to.
                                            const ItemCostume* cell =
                                                slots.front()->GetInChildren<ItemCostume>(Search::IncludeInactive);
                                            SceneObject* button = cell ? cell->ButtonObject() : nullptr;
                                            (button ? *button : *slots.front())
                                                .GetOrAdd<TutorialRegister>()
                                                .AddData(TutorialIdent::PageCostume_FirstItem);
                                        }});
    }
    NoneObj->SetActive(CostumeList.empty());
}

void PageCostume::BindCell(int index, SceneObject& cell) {
    if (index < 0 || index >= static_cast<int>(CostumeList.size())) return;
    ItemCostume* item = cell.GetInChildren<ItemCostume>(Search::IncludeInactive);
    if (!item) return;
    item->Set(CostumeList[static_cast<std::size_t>(index)]->Idx, CurTab == Tab::Costume);
    item->clickAction = {this, &PageCostume::OnClickCostumeItem};
    if (CurTab == Tab::Merge) {
        BindMergeCell(*item);
        return;
    }
    item->ShowEquip(false);
    item->SetCheck(false);
    item->SetLock(false);
    item->ShowGradeUpReddot(false);
}

void PageCostume::OnClickCostumeItem(int itemIdx) {
    if (isMergeAni) return;
    if (CurTab != Tab::Costume) {
        // Only the merge tab selects: the skin and pet tabs have lists of their own.
        if (CurTab == Tab::Merge) OnClickMergeItem(itemIdx);
        return;
    }
    const auto costume = GameRoot::UserData().FindCostume(itemIdx);
    if (!costume) return;
    if (costume->hasExpire) {
        // A lent costume opens the closet's offer, with all that it lent.
        std::vector<int> lent{itemIdx};
        for (const auto& other : GameRoot::UserData().CostumeData) {
            if (other->hasExpire && other->Idx != itemIdx) lent.push_back(other->Idx);
        }
        GameRoot::UISystem().OpenUI<PopupCostumeDetailStatPack>(
            {this, [lent](PopupCostumeDetailStatPack& popup) { popup.Show(lent); }});
        return;
    }
    curTotalValue = ProjectUtility::GetCostumeBuffValue(false);
    GameRoot::UISystem().OpenUI<PopupCostumeDetail>({this,
                                                     [this, itemIdx](PopupCostumeDetail& popup) {
                                                         popup.Show(itemIdx, {this, [this, itemIdx](bool isEquip) {
                                                                                  UpdateEquipCostume(-1);
                                                                                  UpdateList();
                                                                                  if (isEquip) {
                                                                                      ShowUpInfo(itemIdx);
                                                                                      CharAni->SetTrigger("Pose");
                                                                                  } else {
                                                                                      obj_UpInfo->SetActive(false);
                                                                                  }
                                                                              }});
                                                     }},
                                                    {this, [this] { CheckValueUp(); }});
}

void PageCostume::ShowUpInfo(int itemIdx) {
    int tryOuts = 0;
    for (const Ref<ItemCostume>& slot : EquipSlots) {
        if (slot->Object().IsActive() && slot->HasExpire()) ++tryOuts;
    }
    for (const Ref<ItemCostume>& slot : EquipSlots) {
        if (!slot->Object().IsActive() || slot->ItemIdx() != itemIdx || slot->CostumeLevel() != 1) continue;
        if (tryOuts == 0) {
            GameRoot::UserData().SetRecordValue(Config::RecordKeys::Costume_ShowUpInfo, 1);
            obj_UpInfo->SetActive(true);
        } else {
            obj_UpInfo->SetActive(false);
        }
        return;
    }
}

void PageCostume::OnClickUpgradeCostume(int parts, Vec2 position) {
    const auto worn = WornOf(parts);
    if (!worn) return;
    const auto entry = Morvasta::CostumeUpgradeExtention::GetUpgradeData(worn->CostumeGrade, worn->CostumeLevel);
    if (!entry) return;
    const int price = entry->UpgradePrice;
    UserDataSystem& user = GameRoot::UserData();
    if (user.Cash.Value() < price) {
        ProjectUtility::InsufficientGem(price - user.Cash.Value(), ShopSystem::InAppPurchaseLocation::costume);
        return;
    }
    ProjectUtility::ConsumeCashLog(price, LogCostCashType::CostumeLevelUp);
    ProjectUtility::PlayGemMileageEffect(position, price);
    user.SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Cash), BigInt(-price), true,
                   true);
    worn->LevelUp();
    UpdateEquipCostume(-1);
    curTotalValue = ProjectUtility::GetCostumeBuffValue(false);
    ValueUpFxOn(Tab::Costume);
    for (const Ref<SceneObject>& slot : Scroll->GetSlotList()) {
        ItemCostume* item = slot ? slot->GetInChildren<ItemCostume>(Search::IncludeInactive) : nullptr;
        if (item && item->Data()) item->UpdateLevel();
    }
    LogStageEvent(
        "m_costume_lv_up",
        {{"idx", worn->CostumeIdx}, {"lv", worn->CostumeLevel}, {"grade", worn->CostumeGrade}, {"usegem", price}});
    obj_UpInfo->SetActive(false);
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::CostumeLevelUp, 1, true);
}

void PageCostume::RefreshTotalBuff() {
    TotalBuffText->SetText(CostumeLook::ValueText(ProjectUtility::GetCostumeBuffValue(false)));
    CostumeBuffText->SetText(CostumeLook::ValueText(ProjectUtility::GetCostumeBuffValue(true)));
    SkinBuffText->SetText(CostumeLook::ValueText(GameRoot::UserData().StaffSkinData.GetSkinTotalValue()));
    PetBuffText->SetText(CostumeLook::ValueText(GameRoot::UserData().petTotalValue()));
}

void PageCostume::ValueUpFxOn(Tab tab) {
    PlayCostumeBuffEffect();
    FxCostumeBuff->SetActive(tab == Tab::Costume);
    FxSkinBuff->SetActive(tab == Tab::Skin);
    FxPetBuff->SetActive(tab == Tab::Pet);
}

void PageCostume::PlayCostumeBuffEffect() {
    Tweens::Kill(kBuffTween);
    TotalBuffText->Object().SetLocalScale(1.0f);
    FxTotalBuff->SetActive(true);
    // Played outright as well, so a rise during the last one's shrink bursts again.
    if (TotalBuffParticle) {
        TotalBuffParticle->SetActive(true);
        if (auto* stars = TotalBuffParticle->Get<ParticleEmitter>()) stars->Play();
    }
    Tweens::Sequence(this)
        .Append(Tweens::Scale(TotalBuffText, 1.65f, 0.01f).SetEase(Ease::OutQuart))
        .Append(Tweens::Scale(TotalBuffText, 1.0f, 1.0f).SetEase(Ease::OutExpo))
        .AppendCallback({this,
                         [this] {
                             if (TotalBuffParticle) TotalBuffParticle->SetActive(false);
                             FxTotalBuff->SetActive(false);
                         }})
        .SetUnscaled()
        .SetId(kBuffTween);
}

void PageCostume::CheckValueUp() {
    const int total = ProjectUtility::GetCostumeBuffValue(false);
    if (total > curTotalValue) ValueUpFxOn(Tab::Costume);
    curTotalValue = total;
}

SceneObject* PageCostume::GetTutorialEquipCostumeUpgrade() const {
    for (int p = kParts - 1; p >= 0; --p) {
        const Ref<Button>& upgrade = EquipCostumeInfos[static_cast<std::size_t>(p)].UpgradeBtn;
        // Active in the hierarchy: a worn costume's row, not one hidden with its part.
        if (upgrade && upgrade->Object().IsActiveInHierarchy()) return &upgrade->Object();
    }
    return nullptr;
}

void PageCostume::OnHideAfter() {
    FullScreenUI::OnHideAfter();
    OpenTab = Tab::Costume;
    toggle_Main->SetOnSilently(true);
    toggle_Skin->SetOnSilently(false);
    toggle_Pet->SetOnSilently(false);
    petPageInfo->ShowSkinPage(false);
    FxTotalBuff->SetActive(false);
    FxCostumeBuff->SetActive(false);
    FxSkinBuff->SetActive(false);
    FxPetBuff->SetActive(false);
}

void PageCostume::OnDeactivate() {
    FullScreenUI::OnDeactivate();
    isMergeAni = false;
    disposables.Clear();
    limitDispsables.Clear();
}

// The limited-time packages

void PageCostume::RedrawLimitPackage() {
    limitDispsables.Clear();
    for (const Ref<Button>& button : list_btnLimitPack) button->Object().SetActive(false);
    if (CurTab != Tab::Costume || !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) return;
    UserDataSystem& user = GameRoot::UserData();
    if (user.LimitPackageData.list_Infos.empty()) return;
    for (const LimitPackageData::Offer& offer :
         user.LimitPackageData.GetLimitPackageActiveList(E_SHOPPACKAGE_TYPE::MAIN)) {
        const auto found = std::ranges::find(kLimitPacks, offer->GetPackageIdx(), &LimitPack::package);
        const auto button = static_cast<std::size_t>(found - std::begin(kLimitPacks));
        if (found == std::end(kLimitPacks) || button >= list_btnLimitPack.size()) continue;
        Button& shown = *list_btnLimitPack[button];
        shown.Object().SetActive(true);
        if (const auto row = Morvasta::ShopPackage::GetData(offer->GetPackageIdx())) {
            if (SceneObject* icon = shown.Object().FindDescendant("limitIcon")) {
                icon->Get<Image>()->SetSprite(Config::GetDynamicImg(row->icon));
            }
        }
        const Ref<Label> time = button < list_textLimitTime.size() ? list_textLimitTime[button] : Ref<Label>();
        const Ref<Button> ref(&shown);
        offer->packageData->RemainTimeProperty.Subscribe(limitDispsables, [ref, time](int seconds) {
            if (seconds < 1) {
                if (ref) ref->Object().SetActive(false);
                return;
            }
            if (time) time->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
        });
    }
    user.BuyInappIds.added.Add(limitDispsables, [this](const std::string&) {
        RedrawLimitPackage();
        GameRoot::WaitEndFrameCallback({this, [this] { UpdateList(); }});
    });
}

void PageCostume::ShowLimitPackage() {
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) return;
    // A tutorial or a story that led here talks the player through the page: no offer opens over it, nor later while
    // the page stands. A due offer stays due and comes the next time the player opens the wardrobe himself.
    if (GameRoot::TutorialSystem().IsActive()) return;
    if (const StoryManager* story = StoryManager::GetInstance(); story && story->IsPlaying()) return;
    // The no-ads discount is never offered here, nor does it stand in the way of a costume package that is due.
    const auto due = GameRoot::UserData().LimitPackageData.GetLimitPackageActiveShowPopup(
        E_SHOPPACKAGE_TYPE::MAIN, false, ShopSystem::PremiumDiscount);
    if (!due) return;
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::costume, due->GetPackageIdx(),
                                    {this, [this] { UpdateEquipCostume(-1); }}, true, PagePackage::Place::hud);
}

void PageCostume::OnClick_LimitPackage(std::string_view key) {
    const auto found = std::ranges::find(kLimitPacks, key, &LimitPack::key);
    if (found == std::end(kLimitPacks)) return;
    if (GameRoot::ShopSystem().IsPurchasePackagesContains(found->package)) return;
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::costume, found->package,
                                    {this, [this] { UpdateEquipCostume(-1); }}, true, PagePackage::Place::hud);
}

// The merge tab

void PageCostume::ResetMergeSelection() {
    IngredientCount = -1;
    IngredientType = -1;
    IngredientGrade = -1;
    CostumeList.clear();
    SelectMergeTargetItems.clear();
}

void PageCostume::OnClickMergeTab() {
    CurTab = Tab::Merge;
    ResetMergeSelection();
    SetCurArea();
}

void PageCostume::OnClickCostumeTab() {
    CurTab = Tab::Costume;
    ResetMergeSelection();
    SetCurArea();
}

void PageCostume::OnClickMergeGuide() {
    GameRoot::UISystem().OpenUI<PopupMergeManual>();
}

void PageCostume::UpdateMergeList() {
    const UserDataSystem& user = GameRoot::UserData();
    const auto base = SelectMergeTargetItems.empty() ? nullptr : user.FindCostume(SelectMergeTargetItems.front());
    const std::optional<int> basePart = base ? PartOf(*base) : std::nullopt;
    CostumeList.clear();
    for (const auto& owned : user.CostumeData) {
        if (owned->hasExpire) continue;
        if (base ? PartOf(*owned) == basePart : owned->CostumeGrade < kTopGrade) CostumeList.push_back(owned);
    }
    const ProjectUtility::CostumeCounts counts;
    std::ranges::stable_sort(CostumeList,
                             [&counts](const auto& a, const auto& b) { return MergeListsBefore(counts, a, b); });
    Scroll->SetSlotObject(*ItemObj, static_cast<int>(CostumeList.size()));
    NoneObj->SetActive(CostumeList.empty());
    if (!GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Merge)) return;
    // The merge tutorial walks through three copies of one costume.
    int target = -1;
    int index = -1;
    for (int i = 0; i < static_cast<int>(CostumeList.size()); ++i) {
        const CostumeData& costume = *CostumeList[static_cast<std::size_t>(i)];
        const auto recipe = Morvasta::CostumeMerge::GetData(costume.CostumeGrade);
        if (!counts.TargetHolds(ProjectUtility::CostumeCounts::Query::Enable, costume.CostumeGrade,
                                costume.CostumeIdx) ||
            !recipe || recipe->costume_count != 2)
            continue;
        target = costume.CostumeIdx;
        index = i;
        break;
    }
    if (index < 0) return;
    const int row = index / Scroll->DIV();
    GameRoot::WaitEndFrameCallback(
        {this, [this, row, target] {
             const float pitch = ItemObj->Size().x + 20.0f;
             Scroll->Content().SetAnchoredPosition({Scroll->Content().AnchoredPosition().x, 12.0f - pitch * row});
             Scroll->SetPosition();
             GameRoot::WaitEndFrameCallback(
                 {this, [this, target] {
                      constexpr TutorialIdent kTargets[] = {TutorialIdent::PageMerge_FirstItem,
                                                            TutorialIdent::PageMerge_SecondItem,
                                                            TutorialIdent::PageMerge_ThirdItem};
                      std::size_t next = 0;
                      for (SceneObject* child : Scroll->Content().Children()) {
                          if (next >= std::size(kTargets)) break;
                          const ItemCostume* cell = child->GetInChildren<ItemCostume>(Search::IncludeInactive);
                          if (!child->IsActive() || !cell || cell->CostumeIdx() != target) continue;
                          SceneObject* button = cell->ButtonObject();
                          (button ? *button : *child).GetOrAdd<TutorialRegister>().AddData(kTargets[next++]);
                      }
                  }});
         }});
}

bool PageCostume::MatchesRecipe(const CostumeData& costume) const {
    const auto base =
        SelectMergeTargetItems.empty() ? nullptr : GameRoot::UserData().FindCostume(SelectMergeTargetItems.front());
    if (!base || costume.CostumeGrade != IngredientGrade) return false;
    if (IngredientType == kSameCostume) return costume.CostumeIdx == base->CostumeIdx;
    return PartOf(costume) == PartOf(*base);
}

void PageCostume::BindMergeCell(ItemCostume& item) {
    const auto& costume = item.Data();
    if (!costume) return;
    item.ShowEquip(GameRoot::UserData().EquipCostumes.Contains(costume->Idx));
    const bool canMerge = CanMergeNow(*costume);
    if (IngredientCount < 1) {
        item.SetCheck(false);
        item.SetLock(false);
        item.ShowGradeUpReddot(canMerge);
        return;
    }
    const auto& picked = SelectMergeTargetItems;
    const bool isBase = !picked.empty() && picked.front() == costume->Idx;
    const bool selected = std::ranges::find(picked, costume->Idx) != picked.end();
    const bool locked = !isBase && !MatchesRecipe(*costume);
    item.SetLock(locked);
    item.SetCheck(selected);
    item.ShowGradeUpReddot(canMerge && !locked && !selected);
}

void PageCostume::OnClickMergeItem(int itemIdx) {
    std::vector<int>& picked = SelectMergeTargetItems;
    const auto found = std::ranges::find(picked, itemIdx);
    if (found == picked.begin() && found != picked.end()) {
        // Letting go of the costume to raise lets go of everything.
        ResetMergeSelection();
        UpdateMergeList();
    } else if (found != picked.end()) {
        picked.erase(found);
    } else if (picked.empty() || static_cast<int>(picked.size()) < IngredientCount + 1) {
        picked.push_back(itemIdx);
    } else {
        return;
    }
    if (picked.size() == 1) {
        const auto base = GameRoot::UserData().FindCostume(picked.front());
        const auto recipe = base ? Morvasta::CostumeMerge::GetData(base->CostumeGrade) : nullptr;
        IngredientType = recipe ? recipe->ingredient_costume_type : -1;
        IngredientGrade = recipe ? recipe->costume_type_grade : -1;
        IngredientCount = recipe ? recipe->costume_count : -1;
        UpdateMergeList();
    } else {
        Scroll->Refresh();
    }
    for (std::size_t i = 0; i < SelectEffect.size(); ++i) SelectEffect[i]->SetActive(i < picked.size());
    DrawMergeInfo();
}

void PageCostume::DrawMergeInfo() {
    const std::vector<int>& picked = SelectMergeTargetItems;
    UnSelectArea->SetActive(picked.empty());
    SelectArea->SetActive(!picked.empty());
    for (int i = 0; i < static_cast<int>(Slots.size()); ++i)
        Slots[static_cast<std::size_t>(i)]->SetActive(i <= IngredientCount);
    const auto base = picked.empty() ? nullptr : GameRoot::UserData().FindCostume(picked.front());
    if (base) {
        const std::optional<int> part = PartOf(*base);
        for (int i = 0; i <= IngredientCount && i < static_cast<int>(MergeSlots.size()); ++i) {
            ItemCostume& slot = *MergeSlots[static_cast<std::size_t>(i)];
            if (i < static_cast<int>(picked.size())) {
                slot.Set(picked[static_cast<std::size_t>(i)], false);
                slot.clickAction = {this, &PageCostume::OnClickCostumeItem};
                slot.SetLock(false);
            } else {
                if (IngredientType == kSameCostume) {
                    slot.Set(base->CostumeIdx, IngredientGrade, -1, false, {});
                } else {
                    slot.Set(static_cast<Config::CostumeParts>(part.value_or(0)), IngredientGrade);
                }
                slot.SetLock(true);
            }
            slot.SetCheck(false);
            slot.ShowEquip(false);
            slot.ShowGradeUpReddot(false);
        }
        if (picked.size() == 1) {
            const int next = base->CostumeGrade + 1;
            ResultItem->Set(base->CostumeIdx, next, 1, false, {});
            ResultItem->SetLock(false);
            ResultItem->SetCheck(false);
            const auto row = Morvasta::CostumeInfo::GetData(base->CostumeIdx);
            ResultName->SetText(row ? LocalizeExtention::GetString(row->name) : std::string());
            const auto ability = CostumeLook::AbilityOpenedAt(base->CostumeIdx, next);
            ResultNewBuffObj->SetActive(ability.has_value());
            if (ability) {
                ResultNewBuff->Set(base->Idx, next, ability->first, ability->second, ItemRankAddAbility::kNoButtons,
                                   true, false);
            }
            const auto before = Morvasta::CostumeUpgradeExtention::GetUpgradeData(base->CostumeGrade, 1);
            const auto after = Morvasta::CostumeUpgradeExtention::GetUpgradeData(next, 1);
            ResultPrevBuff->SetText(CostumeLook::ValueText(before ? before->BuffValue : 0));
            ResultNextBuff->SetText(CostumeLook::ValueText(after ? after->BuffValue : 0));
        }
    }
    MergtStartBtn->SetInteractable(!picked.empty() && static_cast<int>(picked.size()) == IngredientCount + 1);
}

void PageCostume::UpdateMergeListStatus() {
    Scroll->ScrollToStart();
    Scroll->Refresh();
}

void PageCostume::OnClickStartMerge() {
    const std::vector<int> picked = SelectMergeTargetItems;
    if (picked.empty() || static_cast<int>(picked.size()) < IngredientCount + 1) return;
    isMergeAni = true;
    GameRoot::UISystem().OpenUI<PageCostumeMergeSuccess>({this,
                                                          [picked](PageCostumeMergeSuccess& page) {
                                                              page.Set(picked[0], picked[1],
                                                                       picked.size() > 2 ? picked[2] : -1);
                                                          }},
                                                         {this, [this, picked] { ApplyMerge(picked); }});
}

void PageCostume::ApplyMerge(const std::vector<int>& selected) {
    isMergeAni = false;
    UserDataSystem& user = GameRoot::UserData();
    int refund = 0;
    for (const int id : selected) {
        const auto costume = user.FindCostume(id);
        if (costume) refund += ProjectUtility::GetCostumeLevelRefund(costume->CostumeGrade, costume->CostumeLevel);
    }
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::CostumeMerge, 1, true);
    ProjectUtility::GrantCostumeLevelRefund(refund);
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const auto costume = user.FindCostume(selected[i]);
        if (!costume) continue;
        if (i == 0) {
            costume->GradeUp();
            LogStageEvent("m_costume_compose_complete",
                          {{"idx", costume->CostumeIdx}, {"grade", costume->CostumeGrade}, {"refund", refund}});
            continue;
        }
        if (user.EquipCostumes.Contains(costume->Idx)) user.UnEquipCostume(costume->Idx);
        user.RemoveCostume({costume->Idx});
    }
    ResetMergeSelection();
    for (const Ref<SceneObject>& mark : SelectEffect) mark->SetActive(false);
    DrawMergeInfo();
    UpdateMergeList();
    UpdateMergeListStatus();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EnableCostumeMerge);
    if (refund >= 1) {
        GameRoot::UISystem().OpenUI<PopupRestoreGem>(
            {this, [refund](PopupRestoreGem& popup) { popup.SetGem(refund); }});
    }
}

void PageCostume::CheckSellerMerge() {
    if (!SellerBtn->Object().IsActive()) return;
    obj_SellerMerge->SetActive(false);
    if (GameRoot::UserData().SellerItemData.IsEmpty()) return;
    for (const Morvasta::SellerListData& row : Morvasta::SellerList::DataList()) {
        if (row.reward_type != static_cast<int>(Config::RewardType::Costume)) continue;
        const auto offer = SellerSystem::Offer(row.idx);
        if (offer && ProjectUtility::IsInsufficientMergeIngredient(offer->grade, offer->itemIdx)) {
            obj_SellerMerge->SetActive(true);
            return;
        }
    }
}
