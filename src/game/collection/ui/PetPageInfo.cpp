/*
 * Runs the pet side of the wardrobe: a sorted list, the details and model of one selected pet, and
 * the buttons to unlock, upgrade, equip or buy it. selectPetIdx ties it together: a handler
 * changes the selection or the saved data, then calls Redraw for the details and RedrawList for
 * the cells. ShowSkinPage opens and closes this side, and with it takes and gives back the render
 * camera, which draws the model. Models load asynchronously, and loadLock holds off taps on the
 * list meanwhile. While the page lives, its unlocks go through OnClickGet, which works on the
 * selected pet, so code that unlocks must see to the selection first.
 */
#include "game/collection/ui/PetPageInfo.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "game/adventure/ui/PageContentMap.h"
#include "game/adventure/ui/PopupDailyAdventureQuest.h"
#include "game/collection/PetCharacter.h"
#include "game/collection/PetRules.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/FestivalSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/HudPackage.h"
#include "game/shop/ui/PagePackage.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/PopupItemDetail.h"
#include "game/ui/widgets/RecycleScrollRect.h"
#include "game/ui/widgets/RenderTargetCamera.h"

REGISTER_COMPONENT(PetPageInfo);

namespace {

constexpr int kPetReward = static_cast<int>(Config::RewardType::Pet);
// A value of get_type, while the two constants below it are pet indices.
constexpr int kSoldPet = 3;
constexpr int kPiggyBankPet = 5;
constexpr int kAdventurePet = 21;
constexpr int kMergeFestival = 2;
constexpr int kFishCookies = 14;
constexpr int kWitchPet = 2;
constexpr int kPiratePet = 3;
/// The bottom package slot of the pets' treats.
constexpr int kTreatsSlot = 3;

// Share of the needed pieces, used for sorting. 5 of 20 gives 0.25, and the value is not capped:
// 30 of 20 gives 1.5. The two pets named here count as full whatever their pieces, and a need of 0
// gives 0 instead of a division by zero.
float Progress(const Morvasta::PetInfoData& info, const PetData& pet) {
    if (info.idx == kPiggyBankPet || info.idx == kAdventurePet) return 1;
    return info.pet_need_count > 0 ? static_cast<float>(pet.count) / static_cast<float>(info.pet_need_count) : 0;
}

// An empty reference is skipped.
void Show(const Ref<Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

}  // namespace

void PetPageInfo::Describe(Fields& fields) {
    fields.Link("area_Pet", area_Pet);
    fields.Link("area_List", area_List);
    fields.Link("obj_Empty", obj_Empty);
    fields.Link("obj_Info", obj_Info);
    fields.Link("obj_Arrow", obj_Arrow);
    fields.Link("obj_Skill", obj_Skill);
    fields.Link("obj_UpgradeReddot", obj_UpgradeReddot);
    fields.Link("fx_TotalBuff", fx_TotalBuff);
    fields.Link("pf_ItemPet", pf_ItemPet);
    // Two link names differ from their fields: petScroll fills scroll, and text_PetName further
    // down fills text_Name.
    fields.Link("petScroll", scroll);
    fields.Link("text_FishCookie", text_FishCookie);
    fields.Link("text_PetCount", text_PetCount);
    fields.Link("text_PetName", text_Name);
    fields.Link("text_Grade", text_Grade);
    fields.Link("text_Level", text_Level);
    fields.Link("text_CurValue", text_CurValue);
    fields.Link("text_NextValue", text_NextValue);
    fields.Link("text_Skill", text_Skill);
    fields.Link("text_UpgradeCost", text_UpgradeCost);
    fields.Link("text_Piece", text_Piece);
    fields.Link("text_BuyPrice", text_BuyPrice);
    fields.Link("img_Grade", img_Grade);
    fields.Link("img_SkillIcon", img_SkillIcon);
    fields.Link("img_UpgradeCost", img_UpgradeCost);
    fields.Link("img_Piece", img_Piece);
    fields.Link("img_Model", img_Model);
    fields.Link("img_FishCookie", img_FishCookie);
    fields.Link("slider_Piece", slider_Piece);
    fields.Link("btn_FishCookie", btn_FishCookie);
    fields.Link("btn_PetShop", btn_PetShop);
    fields.Link("btn_Info", btn_Info);
    fields.Link("btn_Skill", btn_Skill);
    fields.Link("btn_Equip", btn_Equip);
    fields.Link("btn_Unequip", btn_Unequip);
    fields.Link("btn_Upgrade", btn_Upgrade);
    fields.Link("btn_Get", btn_Get);
    fields.Link("btn_Buy", btn_Buy);
    fields.Link("btn_DailyAdventure", btn_DailyAdventure);
    fields.Link("btn_PiggyBank", btn_PiggyBank);
    fields.Link("btn_MergeGame", btn_MergeGame);
    fields.Link("area_Package", area_Package);
    fields.Links("list_RightPackage", list_RightPackage);
    fields.Links("list_BottomPackage", list_BottomPackage);
}

void PetPageInfo::OnCreate() {
    btn_FishCookie->onClick.Add(this, &PetPageInfo::OnClickFishCookie);
    btn_PetShop->onClick.Add(this, &PetPageInfo::OnClickPetShop);
    btn_Info->onClick.Add(this, &PetPageInfo::OnClickInfo);
    // The skill button opens the same detail popup as the info button.
    btn_Skill->onClick.Add(this, &PetPageInfo::OnClickInfo);
    btn_Equip->onClick.Add(this, &PetPageInfo::OnClickEquip);
    btn_Unequip->onClick.Add(this, &PetPageInfo::OnClickUnequip);
    btn_Upgrade->onClick.Add(this, &PetPageInfo::OnClickUpgrade);
    btn_Get->onClick.Add(this, &PetPageInfo::OnClickGet);
    btn_Buy->onClick.Add(this, &PetPageInfo::OnClickBuy);
    btn_DailyAdventure->onClick.Add(this, &PetPageInfo::OnClick_DailyAdventureQuest);
    btn_MergeGame->onClick.Add(this, &PetPageInfo::OnClickMergeGame);
    btn_PiggyBank->onClick.Add(this, &PetPageInfo::OnClick_PiggyBank);
    img_FishCookie->SetSprite(Config::GetDynamicImg("Dynamic_Icon_Goods_FishCookie"));
    // This object is the pattern for the list's slots, so it stays hidden itself.
    pf_ItemPet->SetActive(false);
    firstShow = true;
}

void PetPageInfo::OnActivate() {
    // The package area follows the activation of this component, while ShowSkinPage switches the
    // pet and list areas.
    area_Package->SetActive(true);
    CheckPackage();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::PetGettable);
}

void PetPageInfo::OnDeactivate() {
    area_Package->SetActive(false);
}

void PetPageInfo::OpenPackage(int objIdx, int productIdx) {
    // std::ssize keeps the comparison signed. A slot that the layout lacks is ignored: kTreatsSlot
    // is 3, so with fewer than four bottom slots no package is set.
    if (objIdx < 0 || objIdx >= std::ssize(list_BottomPackage)) return;
    list_BottomPackage[static_cast<size_t>(objIdx)]->SetPackage(productIdx, ShopSystem::InAppPurchaseLocation::pet);
}

void PetPageInfo::CheckPackage() {
    OpenPackage(kTreatsSlot, Morvasta::InAppPurchaseManager::World_PetUpgradePackage_2);
}

void PetPageInfo::HideRightPackages() {
    for (const Ref<HudWorldPackageComponent>& button : list_RightPackage) button->Hide();
}

// Runs when the package button of a sold pet hides, perhaps after the player has moved on to
// another pet. OnClickGet unlocks whatever is selected, so it may be called only while this pet
// still is; otherwise the pieces wait for the player to pick the pet.
void PetPageInfo::AfterPetPackage(int pet) {
    const auto info = Morvasta::PetInfo::GetData(pet);
    const auto record = GameRoot::UserData().FindPet(pet);
    if (info && record && record->level.Value() == 0 && record->count >= info->pet_need_count && selectPetIdx == pet) {
        OnClickGet();
    }
    // Needed after OnClickGet as well, which draws before the unlock and then again only when its
    // popup closes.
    Redraw();
    RedrawList(true);
}

// Offers one pet package, once: as soon as an offer has opened, the saved record ends every later
// call early. It also stays quiet during the pet tutorial and when both packages are bought.
void PetPageInfo::CheckPetPackage() {
    using Manager = Morvasta::InAppPurchaseManager;
    UserDataSystem& user = GameRoot::UserData();
    if (GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Pet, true)) return;
    const bool witchBought = ProjectUtility::IsBuyInappPacakgeCheck(Manager::World_WitchPackage);
    const bool pirateBought = ProjectUtility::IsBuyInappPacakgeCheck(Manager::World_PiratePackage);
    if (user.GetRecordValue(Config::RecordKeys::World_ShowPetInventory) >= 1 || (witchBought && pirateBought)) return;
    const auto unlocked = [&user](int pet) {
        const auto record = user.FindPet(pet);
        return record && record->level.Value() >= 1;
    };
    // The first package goes before the second, and a pet that is already unlocked or whose
    // package is bought is passed over. With the first pet unlocked and nothing bought, the second
    // package is offered. If neither fits, offer stays -1.
    int offer = -1;
    if (!unlocked(kWitchPet) && !witchBought) {
        offer = Manager::World_WitchPackage;
    } else if (!unlocked(kPiratePet) && !pirateBought) {
        offer = Manager::World_PiratePackage;
    }
    if (offer < 0) return;
    // Bound to this page, as it redraws the page's own widgets.
    const Callback<> redraw{this, [this] {
                                Redraw();
                                RedrawList(true);
                            }};
    const bool opened =
        ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::pet, offer, redraw, true,
                                        PagePackage::Place::hud, Object().GetInParents<Morvasta::UIBase>());
    // Recorded only when the page really opened, so an offer that could not be shown gets another
    // chance.
    if (opened) user.SetRecordValue(Config::RecordKeys::World_ShowPetInventory, 1);
}

void PetPageInfo::OnDestroy() {
    disposables.Clear();
    // The page may be destroyed while shown, and the camera would then stay on for it.
    ReleaseCamera();
}

// May be called any number of times: holdsCamera lets only a page that took the camera switch it
// off again.
void PetPageInfo::ReleaseCamera() {
    modelLoads.Clear();
    // The load just dropped may never reach the callback that clears this flag. Left set, it would
    // make OnClickItem refuse every tap.
    loadLock = false;
    if (!holdsCamera) return;
    holdsCamera = false;
    if (RenderTargetCamera* camera = GameRoot::RenderCamera().Get()) {
        camera->Set(RenderTargetCamera::RefLocation::PetPageInfo, false);
    }
}

void PetPageInfo::ShowSkinPage(bool isShow) {
    area_Pet->SetActive(isShow);
    area_List->SetActive(isShow);
    btn_PetShop->Object().SetActive(isShow);
    if (!isShow) {
        ReleaseCamera();
        // The model goes with the camera, so it must no longer count as shown; ShowModel would
        // otherwise return early at the next showing and load nothing.
        curShowPetIdx = -1;
        firstShow = true;
        HideRightPackages();
        return;
    }
    // The camera is taken before Init, whose Redraw already loads a model under the camera's root.
    // Without a camera the rest of the page still works, just without a model.
    if (RenderTargetCamera* camera = GameRoot::RenderCamera().Get()) {
        camera->Set(RenderTargetCamera::RefLocation::PetPageInfo, true);
        holdsCamera = true;
        img_Model->SetSprite(camera->Texture());
    }
    Init();
    // Hiding leaves the subscription in place, so it is dropped here; otherwise every showing
    // would add one more handler for the cookie count.
    disposables.Clear();
    GameRoot::UserData().GetItemData(kFishCookies)->CountProperty.Subscribe(disposables, [this](int count) {
        text_FishCookie->SetText(ProjectUtility::GetThousandCommaText(count));
    });
}

// The list is built at the first showing only, while the selection, the order and the details are
// renewed at each one.
void PetPageInfo::Init() {
    if (!isInit) {
        isInit = true;
        // The list holds pointers to the table's rows, so sorting it leaves the table in its own
        // order.
        for (const Morvasta::PetInfoData& row : Morvasta::PetInfo::DataList()) petList.push_back(&row);
        // Hooked up before the slots are made, so that no slot comes up without its binder.
        scroll->OnDragIndex = {this, &PetPageInfo::BindCell};
        // The list fits its cells to its own size, which the page's first layout has yet to give it.
        if (auto* page = Object().GetInParents<PageCostume>()) LayoutElement::RebuildNow(page->Object());
        scroll->SetSlotObject(*pf_ItemPet, static_cast<int>(petList.size()));
    }
    SelectDefault();
    Redraw();
    RedrawList(true);
    // Cleared only after Redraw, which reads it to choose the empty view.
    firstShow = false;
}

// Picks the first equipped pet, otherwise the lowest index that has a record, unlocked or not:
// records 7, 3 and 9 give 3. Without any record the selection stays 0, which means none, so pet
// indices have to start at 1.
void PetPageInfo::SelectDefault() {
    const UserDataSystem& user = GameRoot::UserData();
    if (user.EquipPets.Count() > 0) {
        selectPetIdx = user.EquipPets[0];
        return;
    }
    selectPetIdx = 0;
    for (const auto& pet : user.PetData) {
        if (selectPetIdx == 0 || pet->idx < selectPetIdx) selectPetIdx = pet->idx;
    }
}

// Fills a slot for one place in the list. The index is a position in petList and not a pet index.
// Slots are used again for other pets, so the pet, the click handler and the selection mark are
// all set each time.
void PetPageInfo::BindCell(int index, SceneObject& slot) {
    ItemPetInventory* cell = slot.GetInChildren<ItemPetInventory>(Search::IncludeInactive);
    if (!cell || index < 0 || index >= static_cast<int>(petList.size())) return;
    cell->Init(petList[static_cast<std::size_t>(index)]->idx);
    cell->clickCB = {this, &PetPageInfo::OnClickItem};
    cell->SetSelect(selectPetIdx);
}

// Visits the cells the scroll has slots for, which need not be every pet. A cell whose index is
// below 1 has no pet yet and is skipped.
void PetPageInfo::ForEachCell(const std::function<void(ItemPetInventory&)>& action) const {
    for (const Ref<SceneObject>& slot : scroll->GetSlotList()) {
        ItemPetInventory* cell = slot ? slot->GetInChildren<ItemPetInventory>(Search::IncludeInactive) : nullptr;
        if (cell && cell->PetIdx() > 0) action(*cell);
    }
}

// The order of the list: pets with a record, then equipped ones, those ready to unlock, unlocked
// ones, and then by progress, get_type, grade and level, higher first. A rule decides only where
// the two pets differ. The index at the end settles every tie, which gives std::sort a strict
// order and keeps equal pets from changing places between two sorts.
bool PetPageInfo::ListsBefore(const Morvasta::PetInfoData& a, const Morvasta::PetInfoData& b) {
    const UserDataSystem& user = GameRoot::UserData();
    const auto pa = user.FindPet(a.idx);
    const auto pb = user.FindPet(b.idx);
    if (static_cast<bool>(pa) != static_cast<bool>(pb)) return static_cast<bool>(pa);
    // Here both pets lack a record, since the line above has dealt with the mixed case. From here
    // on pa and pb must not be read unless this branch has returned.
    if (!pa) {
        if (a.get_type != b.get_type) return a.get_type > b.get_type;
        if (a.pet_grade != b.pet_grade) return a.pet_grade > b.pet_grade;
        return a.idx < b.idx;
    }
    const bool ea = user.EquipPets.Contains(a.idx);
    const bool eb = user.EquipPets.Contains(b.idx);
    if (ea != eb) return ea;
    // Ready means still at level 0 with enough pieces, such as 20 of 20. Such a pet stands above
    // the unlocked ones, where the player will notice it.
    const bool ra = pa->level.Value() == 0 && pa->count >= a.pet_need_count;
    const bool rb = pb->level.Value() == 0 && pb->count >= b.pet_need_count;
    if (ra != rb) return ra;
    const bool ua = pa->level.Value() > 0;
    const bool ub = pb->level.Value() > 0;
    if (ua != ub) return ua;
    // Only pets in the same state get this far, so the shares of two locked pets or of two
    // unlocked ones are compared.
    const float ga = Progress(a, *pa);
    const float gb = Progress(b, *pb);
    if (ga != gb) return ga > gb;
    if (a.get_type != b.get_type) return a.get_type > b.get_type;
    if (a.pet_grade != b.pet_grade) return a.pet_grade > b.pet_grade;
    if (pa->level.Value() != pb->level.Value()) return pa->level.Value() > pb->level.Value();
    return a.idx < b.idx;
}

// After sorting, a slot's position belongs to another pet, so the scroll has to be refreshed
// before the cells are used.
void PetPageInfo::SortList() {
    std::ranges::sort(petList, [](const auto* a, const auto* b) { return ListsBefore(*a, *b); });
    scroll->Refresh();
}

// Without sorting the cells stay where they are, which suits handlers that answer a tap: the
// tapped cell does not jump away. Sorting is for changes that end elsewhere, such as a closed
// popup or a purchase.
void PetPageInfo::RedrawList(bool isSort) {
    // Set from outside and possibly empty.
    if (refreshTotalBuff) refreshTotalBuff();
    if (isSort) SortList();
    ForEachCell([this](ItemPetInventory& cell) {
        cell.Refresh();
        cell.SetSelect(selectPetIdx);
    });
}

void PetPageInfo::OnClickItem(int idx) {
    // A tap while a model is loading is dropped, selection and all, so loads do not pile up.
    if (loadLock) return;
    selectPetIdx = idx;
    const auto info = Morvasta::PetInfo::GetData(idx);
    const auto pet = GameRoot::UserData().FindPet(idx);
    if (info && pet && pet->level.Value() == 0 && pet->count == info->pet_need_count) {
        OnClickGet();
    } else {
        Redraw();
    }
    RedrawList(false);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::PetGettable);
}

// Counts the unlocked pets against the whole table. A pet with pieces but level 0 does not count:
// three unlocked of 25 rows reads 3/25, however many others have pieces.
void PetPageInfo::SetPetQuantityText() {
    const auto& pets = GameRoot::UserData().PetData.Items();
    const auto unlocked = std::ranges::count_if(pets, [](const auto& pet) { return pet->level.Value() > 0; });
    text_PetCount->SetText(Format("{0}/{1}", unlocked, Morvasta::PetInfo::DataList().size()));
}

// Gives null when the tutorial's pet has no active cell at the moment, for instance when it is
// scrolled out of view, so the caller has to check. Inactive cells are passed over because they
// may still carry an old index.
ItemPetInventory* PetPageInfo::GetTutoPetItem() const {
    const int tutorialPet = Morvasta::Define::Value("tutorial_pet_idx");
    ItemPetInventory* found = nullptr;
    ForEachCell([&found, tutorialPet](ItemPetInventory& cell) {
        if (!found && cell.PetIdx() == tutorialPet && cell.Object().IsActiveInHierarchy()) found = &cell;
    });
    return found;
}

// Shows the look of a pet in front of the render camera. For the pet already shown only the form
// changes; for another one the old look is removed and a new one is loaded. curShowPetIdx is -1 in
// between, so a call during the load drops it and starts over.
void PetPageInfo::ShowModel(const Morvasta::PetInfoData& info, bool evolved) {
    RenderTargetCamera* camera = GameRoot::RenderCamera().Get();
    if (!camera) return;
    if (curShowPetIdx == info.idx) {
        if (petCharacter) petCharacter->SetLevel(evolved, false);
        return;
    }
    camera->Clear();
    // Forgotten together with the look it belonged to, so that no later call reaches a character
    // the camera has cleared.
    petCharacter = nullptr;
    curShowPetIdx = -1;
    // Drops a load still under way, so that an earlier pet cannot arrive beside the new one.
    modelLoads.Clear();
    if (info.pet_prefab_1.empty()) return;
    // Set before the load starts, so that a load which finishes at once leaves it false.
    loadLock = true;
    const int pet = info.idx;
    Catalogue::Instantiate(modelLoads, info.pet_prefab_1, &camera->Root())
        .Then([this, pet, evolved](SceneObject& look) {
            look.SetName("Character");
            loadLock = false;
            // Recorded only once the look has arrived; a load that failed must not count as shown.
            curShowPetIdx = pet;
            petCharacter = look.Get<PetCharacter>();
            if (SceneObject* food = look.FindDescendant("Food")) food->SetActive(false);
            if (petCharacter) petCharacter->SetLevel(evolved, false);
            if (auto* animator = look.Get<Animator>()) animator->Play("Pet_Show");
        })
        .Otherwise([self = Ref<PetPageInfo>(this)] {
            // May run when the page is gone, hence the test. curShowPetIdx is still -1 after a
            // failure, so the next Redraw tries again.
            if (self) self->loadLock = false;
        });
}

// Draws the details of the selected pet from the saved data and changes none of it, so handlers
// can call it after any change. There are three ways through: the empty view, a pet with a record,
// which returns early, and a pet without one.
void PetPageInfo::Redraw() {
    SetPetQuantityText();
    // Hidden at the start because of the early returns below, which would otherwise leave a button
    // of the previously selected pet standing.
    Show(btn_DailyAdventure, false);
    Show(btn_PiggyBank, false);
    Show(btn_MergeGame, false);
    const UserDataSystem& user = GameRoot::UserData();
    // firstShow limits the second case to the first drawing of a showing. A player without any pet
    // who then taps one in the list gets its details, not the empty view.
    const bool empty = selectPetIdx < 1 || (user.PetData.Count() == 0 && firstShow);
    obj_Empty->SetActive(empty);
    img_Model->Object().SetActive(!empty);
    if (empty) {
        obj_Info->SetActive(false);
        for (const Ref<Button>& button : {btn_Equip, btn_Unequip, btn_Upgrade, btn_Get, btn_Buy}) Show(button, false);
        return;
    }
    const auto info = Morvasta::PetInfo::GetData(selectPetIdx);
    if (!info) return;
    obj_Info->SetActive(true);
    Show(btn_Buy, false);
    obj_UpgradeReddot->SetActive(false);
    // Cleared for every pet; only the branch for a sold pet fills the first slot again.
    HideRightPackages();
    text_Name->SetText(LocalizeExtention::GetString(info->name));
    const auto pet = user.FindPet(selectPetIdx);
    // A pet without a record is shown in its first form.
    ShowModel(*info, pet && pet->level.Value() >= info->evol_lv);
    img_Piece->SetSprite(Config::GetPetIconImg(info->pet_icon_before));
    text_Grade->SetText(PetTexts::Grade(*info));
    img_Grade->color =
        Config::GetGradePetImageColor(static_cast<Config::PetShowGrade>(info->show_grade), "Item_PetGrade");
    obj_Skill->SetActive(info->skill_idx >= 1);
    if (const auto skill = Morvasta::PetSkill::GetData(info->skill_idx); skill && info->skill_idx >= 1) {
        img_SkillIcon->SetSprite(Config::GetDynamicImg(skill->skill_icon));
        text_Skill->SetText(PetTexts::Skill(*info));
    }
    const int top = ProjectUtility::PetMaxLevel(info->pet_grade);
    // Returns false and leaves icon and text alone when the row names no cost, so that the upgrade
    // dot is not lit for it.
    const auto setCost = [this](const Morvasta::PetUpgradeData& row) {
        if (row.cost_type <= 0 || row.cost_idx <= 0) return false;
        img_UpgradeCost->SetSprite(
            ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(row.cost_type), row.cost_idx, -1));
        text_UpgradeCost->SetText(std::to_string(row.cost_value));
        return true;
    };
    // A preview for a locked pet, used both for a record at level 0 and for no record at all: the
    // value at level 1 and the first upgrade's cost, with the arrow and the next value hidden.
    const auto levelOne = [&] {
        text_CurValue->SetText(PetTexts::Value(*info, 1));
        if (const auto first = Morvasta::PetUpgrade::GetData(info->pet_grade, 1)) setCost(*first);
        obj_Arrow->SetActive(false);
        text_NextValue->Object().SetActive(false);
        text_Level->SetText("Lv.1");
    };
    // 5 of 20 pieces gives a bar of 0.25 and the text 5/20. A need of 0 gives an empty bar instead
    // of a division by zero.
    const auto pieces = [this](int count, int need) {
        slider_Piece->SetValueSilently(need > 0 ? static_cast<float>(count) / static_cast<float>(need) : 0);
        text_Piece->SetText(Format("{0}/{1}", count, need));
    };
    // A record alone does not mean the pet is unlocked: with pieces but level 0 it is still locked
    // and takes this branch too.
    if (pet) {
        const int level = pet->level.Value();
        Show(btn_Equip, !user.EquipPets.Contains(selectPetIdx) && level > 0);
        Show(btn_Unequip, user.EquipPets.Contains(selectPetIdx));
        // With a top level of 10, a pet at level 9 can still be upgraded and one at level 10
        // cannot.
        Show(btn_Upgrade, level > 0 && level < top);
        if (level == 0) {
            levelOne();
        } else {
            text_CurValue->SetText(PetTexts::Value(*info, level));
            const bool atTop = level >= top;
            obj_Arrow->SetActive(!atTop);
            text_NextValue->Object().SetActive(!atTop);
            text_NextValue->SetText(atTop ? std::string() : PetTexts::Value(*info, level + 1));
            // The row of the present level has the price of the step to the next one: at level 4,
            // row 4 is read for going to 5. OnClickUpgrade looks up the same row.
            if (const auto row = Morvasta::PetUpgrade::GetData(info->pet_grade, level); row && setCost(*row)) {
                obj_UpgradeReddot->SetActive(
                    !atTop && ProjectUtility::CheckCost(row->cost_type, row->cost_idx, BigInt(row->cost_value)));
            }
            text_Level->SetText(Format("Lv.{0}", level));
        }
        // Shown for every locked pet, with or without enough pieces; OnClickGet stays silent when
        // no unlock follows.
        Show(btn_Get, level < 1);
        pieces(level < 1 ? pet->count : 0, info->pet_need_count);
        // An unlocked pet has no pieces left to gather.
        slider_Piece->Object().Parent()->SetActive(level < 1);
        return;
    }
    for (const Ref<Button>& button : {btn_Equip, btn_Unequip, btn_Upgrade}) Show(button, false);
    slider_Piece->Object().Parent()->SetActive(true);
    // From here on the player has no record of the pet. A sold pet gets the buy button instead,
    // and if it has no product either, it gets neither.
    Show(btn_Get, info->get_type != kSoldPet);
    pieces(0, info->pet_need_count);
    levelOne();
    if (info->get_type == kSoldPet && !info->product_id.empty()) {
        Show(btn_Buy, true);
        text_BuyPrice->SetText(ProjectUtility::GetInappPrice(info->product_id));
        const int petIdx = info->idx;
        // Looks for the package whose first element is this pet; without one, only the single
        // purchase is offered.
        const auto package = Morvasta::ShopPackage::Find([petIdx](const Morvasta::ShopPackageData& row) {
            return row.element_type1 == kPetReward && row.element_idx1 == petIdx;
        });
        if (package && !list_RightPackage.empty()) {
            HudWorldPackageComponent& button = *list_RightPackage.front();
            button.SetPackage(package->idx, ShopSystem::InAppPurchaseLocation::pet);
            // The pet's index is captured because the selection may have changed by the time the
            // package hides. AfterPetPackage compares the two.
            button.packageHideAction = {this, [this, petIdx] { AfterPetPackage(petIdx); }};
        }
    }
    // Comes last because it overrides the get button set above. The second of these pets keeps
    // that button as long as its content is not open.
    if (info->idx == kPiggyBankPet) {
        Show(btn_PiggyBank, true);
        Show(btn_Get, false);
    } else if (info->idx == kAdventurePet &&
               ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, true)) {
        Show(btn_DailyAdventure, true);
        Show(btn_Get, false);
    }
}

void PetPageInfo::OnClickMergeGame() {
    // The button does nothing outside the one festival that has this game.
    if (GameRoot::FestivalSystem().CurActiveIdx() != kMergeFestival) return;
    if (MergeGame* game = GameRoot::MiniGameSystem().GetMiniGame<MergeGame>()) game->Play(false);
}

// Tries to unlock the selected pet and announces it if that worked. Besides the button, a tap on a
// pet, a purchase and a package lead here, so it must also cope with a pet that is not ready or
// already unlocked.
void PetPageInfo::OnClickGet() {
    Redraw();
    RedrawList(false);
    // Copied, as the popup is set up later and the selection may have moved by then.
    const int pet = selectPetIdx;
    const auto before = GameRoot::UserData().FindPet(pet);
    // Worked out as a plain bool before the unlock, because before and after may be the same
    // record, whose level has changed by then.
    const bool wasLocked = before && before->level.Value() == 0;
    ProjectUtility::PetGetUnlock(pet);
    const auto after = GameRoot::UserData().FindPet(pet);
    // Only a real unlock is announced, and it lists the pet anew.
    if (!wasLocked || !after || after->level.Value() < 1) return;
    GameRoot::UISystem().OpenUI<PopupGetPet>({this, [pet](PopupGetPet& popup) { popup.Init(pet, {}, false); }},
                                             {this, [this] {
                                                  // The effect, the details and the new order wait
                                                  // until the popup has closed, so the player sees the
                                                  // list change.
                                                  if (fxValueUp) fxValueUp(PageCostume::Tab::Pet);
                                                  Redraw();
                                                  RedrawList(true);
                                              }});
}

// Raises the selected pet by one level. Locked pets, pets at the top level and pets without an
// upgrade row are turned away before anything is charged.
void PetPageInfo::OnClickUpgrade() {
    const int pet = selectPetIdx;
    const auto record = GameRoot::UserData().FindPet(pet);
    const auto info = Morvasta::PetInfo::GetData(pet);
    if (!record || record->level.Value() == 0 || !info) return;
    // Copied before the upgrade changes the record; reached is worked out from this old value.
    const int level = record->level.Value();
    const auto step = Morvasta::PetUpgrade::GetData(info->pet_grade, level);
    if (!step || level >= ProjectUtility::PetMaxLevel(info->pet_grade)) return;
    const ProjectUtility::PetLevelUp done = ProjectUtility::PetUpgrade(pet);
    // Lack of cookies has its own popup, while any other failure ends without a word.
    if (done == ProjectUtility::PetLevelUp::ShortOfCost) {
        GameRoot::UISystem().OpenUI<PopupInsufficient_FishCookie>();
        return;
    }
    if (done != ProjectUtility::PetLevelUp::Done) return;
    const int reached = level + 1;
    // The form depends on having reached evol_lv, but the popup further down opens only on the
    // very step. With an evol_lv of 5, going from 4 to 5 evolves the pet and opens it, and going
    // from 5 to 6 just keeps the form.
    const bool evolved = reached >= info->evol_lv;
    if (petCharacter) petCharacter->SetLevel(evolved, false);
    // Pets walking in the restaurant are separate from the model on this page, so they are given
    // the new form too. There may be no restaurant at the moment.
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        for (IPet* walking : restaurant->GetActivePetAll(pet)) walking->SetLevel(evolved);
    }
    Redraw();
    RedrawList(false);
    PlayLevelUpBuffEffect();
    if (reached == info->evol_lv) {
        GameRoot::UISystem().OpenUI<PopupGetPet>({this, [pet](PopupGetPet& popup) { popup.Init(pet, {}, true); }});
    }
    if (fxValueUp) fxValueUp(PageCostume::Tab::Pet);
}

void PetPageInfo::PlayLevelUpBuffEffect() {
    // Upgrades can follow each other faster than the effect runs. The old tween is ended and the
    // scale reset, or the text could stay enlarged where the old one stopped.
    Tweens::Kill("TotalBuffTween");
    text_CurValue->Object().SetLocalScale(1.0f);
    // Switched off and on again so that the effect restarts even if it is still active.
    fx_TotalBuff->SetActive(false);
    fx_TotalBuff->SetActive(true);
    // The value jumps to 1.65 times its size within a hundredth of a second and eases back over a
    // full second; only then is the effect switched off.
    Tweens::Sequence(this)
        .SetId("TotalBuffTween")
        .Append(Tweens::Scale(text_CurValue, 1.65f, 0.01f).SetEase(Ease::OutQuart))
        .Append(Tweens::Scale(text_CurValue, 1.0f, 1.0f).SetEase(Ease::OutExpo))
        .OnComplete({this, [this] { fx_TotalBuff->SetActive(false); }});
}

// Changes the saved data in spite of its name: it takes out the first equipped pet to make room.
// With none equipped it does nothing.
void PetPageInfo::CheckEquipPet() {
    UserDataSystem& user = GameRoot::UserData();
    if (user.EquipPets.Count() > 0) user.EquipPets.RemoveAt(0);
}

void PetPageInfo::OnClickEquip() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    // The pets now walking are sent off before the new one is created, so that the new one is not
    // sent off with them.
    if (restaurant) restaurant->DelayDestroyPets();
    CheckEquipPet();
    UserDataSystem& user = GameRoot::UserData();
    if (!user.EquipPets.Contains(selectPetIdx)) {
        // Removes whatever CheckEquipPet left, so that exactly one pet ends up equipped.
        user.EquipPets.Clear();
        user.EquipPet(selectPetIdx);
        // Without a restaurant the choice is only saved.
        if (restaurant) restaurant->CreatePet(selectPetIdx);
    }
    Redraw();
    RedrawList(false);
}

void PetPageInfo::OnClickUnequip() {
    UserDataSystem& user = GameRoot::UserData();
    // Ends a second tap that comes after the pet was taken off.
    if (!user.EquipPets.Contains(selectPetIdx)) return;
    user.UnEquipPet(selectPetIdx);
    Redraw();
    RedrawList(false);
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        for (IPet* walking : restaurant->GetActivePetAll(selectPetIdx)) walking->DelayDestroy(true);
    }
}

void PetPageInfo::OnClickInfo() {
    const int pet = selectPetIdx;
    const auto record = GameRoot::UserData().FindPet(pet);
    // Pieces alone do not make the pet the player's; it has to be unlocked.
    const bool mine = record && record->level.Value() > 0;
    GameRoot::UISystem().OpenUI<PopupPetDetail>({this, [pet, mine](PopupPetDetail& popup) { popup.Init(pet, mine); }});
}

void PetPageInfo::OnClickPetShop() {
    GameRoot::UISystem().OpenUI<PageShop>({this,
                                           [](PageShop& shop) {
                                               // Over the wardrobe, which may itself be over the adventure's map.
                                               GameRoot::UISystem().FrontUIbyUI<PageShop, PageCostume>();
                                               shop.SetFocusContents(PageShop::ShopContentsType::PetGacha);
                                               shop.SetLogPlace(-1);
                                           }},
                                          {this, [this] {
                                               GameRoot::UISystem().RecoveryUIOrder<PageShop>();
                                               // The first pieces from the shop select their pet.
                                               if (selectPetIdx < 1) SelectDefault();
                                               Redraw();
                                               // Sorted anew, since pieces gained in the shop can
                                               // make a pet ready to unlock and move it up.
                                               RedrawList(true);
                                           }});
}

// Buys a pet of the sold kind. The purchase ends at some later time, so its callback works only
// with copies taken here and with a reference that may have become empty.
void PetPageInfo::OnClickBuy() {
    const auto info = Morvasta::PetInfo::GetData(selectPetIdx);
    if (!info || info->get_type != kSoldPet || info->product_id.empty()) return;
    const int pet = selectPetIdx;
    const int need = info->pet_need_count;
    const Ref<PetPageInfo> self(this);
    // Bound to the game's lifetime, because a player who has paid must get the pet even if the
    // page was closed meanwhile.
    GameRoot::ShopSystem().InappPurchase(info->product_id, info->proudct_idx, ShopSystem::InAppPurchaseLocation::pet,
                                         {GameRoot::Lifetime(), [pet, need, self] {
                                              // Grants exactly the pieces an unlock needs; with a
                                              // need of 20 the player gets 20, and the unlock
                                              // below can follow at once.
                                              GameRoot::UserData().SetReward(Config::RewardType::Pet, pet, BigInt(need),
                                                                             true);
                                              if (self) {
                                                  // The player may have tapped another pet during the
                                                  // purchase, and OnClickGet unlocks the selected one.
                                                  self->selectPetIdx = pet;
                                                  self->OnClickGet();
                                                  self->Redraw();
                                                  self->RedrawList(true);
                                              } else {
                                                  // With the page gone the pet is unlocked directly,
                                                  // without the popup.
                                                  ProjectUtility::PetGetUnlock(pet);
                                              }
                                              ProjectUtility::RefreshMannequin();
                                          }});
}

void PetPageInfo::OnClickFishCookie() {
    GameRoot::UISystem().OpenUI<PopupItemDetail>({this, [this](PopupItemDetail& popup) {
                                                      popup.Init(static_cast<int>(Config::RewardType::Item),
                                                                 kFishCookies, img_FishCookie->Sprite());
                                                  }});
}

void PetPageInfo::OnClick_DailyAdventureQuest() {
    GameRoot::UISystem().ClosePopupAll();
    // Under the game's lifetime, so that opening the map does not depend on this page staying
    // alive.
    GameRoot::UISystem().OpenUI<PageContentMap>({GameRoot::Lifetime(), [](PageContentMap&) {
                                                     // Over the wardrobe, when the lobby had opened it.
                                                     GameRoot::UISystem().FrontUIbyUI<PageContentMap, PageCostume>();
                                                     // Opened from the map's own callback, so that the
                                                     // popup comes after the map and its new order.
                                                     GameRoot::UISystem().OpenUI<PopupDailyAdventureQuest>();
                                                 }});
}

void PetPageInfo::OnClick_PiggyBank() {
    // Redrawn on closing, as the selected pet's state may have changed in the popup.
    GameRoot::UISystem().OpenUI<PopupPiggyBank>({this, [](PopupPiggyBank& popup) { popup.SetInfo(true); }},
                                                {this, [this] { Redraw(); }});
}
