/*
 * Fills the pet list cell and the popups about pets: details, unlock or evolution, purchase, gacha
 * odds, and running short of fish cookies or jelly. An Init call hands most of them a pet or gacha
 * group, and they combine the static table rows with the player's own record from UserDataSystem.
 * A purchase grants the pieces first and then goes through PetGetUnlockAndGet, which unlocks,
 * equips, saves and opens the unlock popup. The purchase popup also borrows the shared preview
 * camera and has to hand it back whenever it is deactivated or destroyed.
 */
#include "game/collection/ui/PetPopups.h"

#include <cmath>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/adventure/ui/HudDailyAdventureButton.h"
#include "game/adventure/ui/PageContentMap.h"
#include "game/collection/PetCharacter.h"
#include "game/collection/PetRules.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"
#include "game/ui/widgets/RenderTargetCamera.h"

REGISTER_COMPONENT(ItemPetInventory);
REGISTER_COMPONENT(PopupPetDetail);
REGISTER_COMPONENT(PopupGetPet);
REGISTER_COMPONENT(PopupIAPPet);
REGISTER_COMPONENT(PopupPetPercentageInfo);
REGISTER_COMPONENT(PopupPetInfoList);
REGISTER_COMPONENT(ItemGachaPetInfoList);
REGISTER_COMPONENT(PopupInsufficient_FishCookie);
REGISTER_COMPONENT(PopupInsufficient_Jelly);

namespace {

// The constants below are of different kinds: kSoldPet and kEventPet are compared with a pet's
// get_type, while kNewPet and kPiggyBankPet are compared with the pet index itself. kPetReward is
// the reward type given to an article, and kFishCookies is the item index used in the cost check.
constexpr int kPetReward = 7;
constexpr int kSoldPet = 3;
constexpr int kEventPet = 2;
constexpr int kNewPet = 22;
constexpr int kPiggyBankPet = 5;
constexpr int kFishCookies = 14;

// A plain cast: a table value outside the enum passes through unchecked.
Config::PetShowGrade ShowGrade(const Morvasta::PetInfoData& info) {
    return static_cast<Config::PetShowGrade>(info.show_grade);
}

// Calls SetActive only on a real change, so a refresh that finds nothing new leaves the object
// alone.
void Switch(SceneObject& object, bool on) {
    if (object.IsActive() != on) object.SetActive(on);
}

// Accepts a reference that is not linked and does nothing for it, so an optional object may be
// missing from a layout.
void Switch(const Ref<SceneObject>& object, bool on) {
    if (object) Switch(*object, on);
}

}  // namespace

// The value belongs to the pet's grade and level, not to the pet: two pets of one pet_grade show
// the same text at the same level. A level with no row gives an empty string.
std::string PetTexts::Value(const Morvasta::PetInfoData& info, int level) {
    const auto row = Morvasta::PetUpgrade::GetData(info.pet_grade, level);
    return row ? "+" + ProjectUtility::GetThousandCommaText(row->value) + "%" : std::string();
}

// The localized description takes its arguments in a fixed order: pet name, cooldown, buff value.
// Changing the order here breaks the placeholders in the translated texts. A pet without a skill
// row gives an empty string.
std::string PetTexts::Skill(const Morvasta::PetInfoData& info) {
    const auto skill = Morvasta::PetSkill::GetData(info.skill_idx);
    if (!skill) return {};
    return LocalizeExtention::GetFormat(skill->skill_desc, LocalizeExtention::GetString(info.name), skill->CoolTime,
                                        skill->buff_value);
}

// The key is built from show_grade, so a grade of 2 looks up "str_pet_grade_2"; a new grade needs
// a text under the matching key.
std::string PetTexts::Grade(const Morvasta::PetInfoData& info) {
    return LocalizeExtention::GetString(Format("str_pet_grade_{0}", info.show_grade));
}

// Unlocks the pet, puts it in the equipped list in place of the first one, saves, and then opens
// the unlock popup. It also works outside the restaurant: then only the saved data changes and no
// pet is created in the scene.
void ProjectUtility::PetGetUnlockAndGet(int petIdx) {
    PetGetUnlock(petIdx);
    UserDataSystem& user = GameRoot::UserData();
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant) restaurant->DelayDestroyPets();
    // The first entry goes even when it is this same pet. With {5} equipped and pet 5 unlocked,
    // the list empties, the check below fails to find 5, and the pet is added and created again;
    // otherwise the restaurant would have dropped its pets and got none back.
    if (user.EquipPets.Count() > 0) user.EquipPets.RemoveAt(0);
    if (!user.EquipPets.Contains(petIdx)) {
        user.EquipPets.Clear();
        user.EquipPets.Add(petIdx);
        if (restaurant) restaurant->CreatePet(petIdx);
    }
    // The equipped list rides on the unlock's own save.
    user.Save(false);
    // Bound to the game's lifetime rather than to a caller's, because the popup that led here may
    // be closing at the same moment.
    GameRoot::UISystem().OpenUI<PopupGetPet>(
        {GameRoot::Lifetime(), [petIdx](PopupGetPet& popup) { popup.Init(petIdx, {}, false); }});
}

// The list cell

void ItemPetInventory::Describe(Fields& fields) {
    fields.Link("btn", btn);
    fields.Link("img_Pet", img_Pet);
    fields.Link("img_Frame", img_Frame);
    fields.Link("text_Level", text_Level);
    fields.Link("text_Piece", text_Piece);
    fields.Link("slider_Piece", slider_Piece);
    fields.Link("obj_Lock", obj_Lock);
    fields.Link("obj_LockIcon", obj_LockIcon);
    fields.Link("obj_Select", obj_Select);
    fields.Link("obj_Equip", obj_Equip);
    fields.Link("obj_ReddotUnlock", obj_ReddotUnlock);
    fields.Link("obj_ReddotUpgrade", obj_ReddotUpgrade);
    fields.Link("obj_Special", obj_Special);
    fields.Link("obj_Event", obj_Event);
    fields.Link("obj_New", obj_New);
    fields.Link("obj_PiggyBank", obj_PiggyBank);
}

void ItemPetInventory::OnCreate() {
    // The handler is added once but reads petIdx when tapped, so it reports whichever pet Init
    // bound last. Without a clickCB the tap does nothing.
    btn->onClick.Add(this, [this] {
        if (clickCB) clickCB(petIdx);
    });
}

// Null when the cell has no button linked, so callers must check.
SceneObject* ItemPetInventory::TapTarget() const {
    return btn ? &btn->Object() : nullptr;
}

// Binds the cell to a pet. The frame colour depends on the grade alone and is set here once; what
// changes with the player's progress is left to Refresh, which can be called again on its own.
void ItemPetInventory::Init(int _petIdx) {
    petIdx = _petIdx;
    if (const auto info = Morvasta::PetInfo::GetData(petIdx)) {
        img_Frame->color = Config::GetGradePetImageColor(ShowGrade(*info), "Item_PetGrade");
    }
    Refresh();
}

// Redraws the cell for one of three states: no record yet, a record at level 0 (pieces collected
// but still locked), or unlocked at level 1 and up. Both red dots and the level label start
// switched off and only the matching branch turns them on, so nothing remains from a previous pet
// or state. An unknown pet leaves the cell as it was.
void ItemPetInventory::Refresh() {
    const auto info = Morvasta::PetInfo::GetData(petIdx);
    if (!info) return;
    const UserDataSystem& user = GameRoot::UserData();
    const auto record = user.FindPet(petIdx);
    const bool unlocked = record && record->level.Value() > 0;
    Switch(obj_ReddotUnlock, false);
    Switch(obj_ReddotUpgrade, false);
    Switch(text_Level->Object(), false);
    Switch(obj_Lock, !unlocked);
    Switch(obj_LockIcon, !unlocked);
    // These four badges advertise a pet still to be won, so they disappear once it is unlocked.
    Switch(obj_Special, !unlocked && ShowGrade(*info) == Config::PetShowGrade::Special);
    Switch(obj_Event, !unlocked && info->get_type == kEventPet);
    Switch(obj_New, !unlocked && petIdx == kNewPet);
    Switch(obj_PiggyBank, !unlocked && petIdx == kPiggyBankPet);
    Switch(obj_Equip, user.EquipPets.Contains(petIdx));
    // Shows progress towards the unlock: 5 pieces of 20 fill the bar to 0.25 and read "5/20". A
    // need of 0 gives an empty bar instead of a division by zero.
    const auto slider = [this](int count, int need) {
        Switch(slider_Piece->Object(), true);
        slider_Piece->SetValueSilently(need > 0 ? static_cast<float>(count) / static_cast<float>(need) : 0);
        text_Piece->SetText(Format("{0}/{1}", count, need));
    };
    // Without a record there are no pieces to read, so the count is shown as 0 and the rest of the
    // method, which uses the record, is skipped.
    if (!record) {
        slider(0, info->pet_need_count);
        img_Pet->SetSprite(Config::GetPetIconImg(info->pet_icon_before));
        return;
    }
    if (!unlocked) {
        img_Pet->SetSprite(Config::GetPetIconImg(info->pet_icon_before));
        slider(record->count, info->pet_need_count);
        // At least one piece is required, so a pet whose need is 0 does not light the dot on an
        // empty record. When the pieces suffice, the red dot takes the place of the lock icon.
        if (record->count >= 1) {
            const bool full = record->count >= info->pet_need_count;
            Switch(obj_ReddotUnlock, full);
            Switch(obj_LockIcon, !full);
        }
        return;
    }
    const int level = record->level.Value();
    // Evolution starts at evol_lv itself: with evol_lv 10, level 9 still shows the first icon and
    // level 10 the evolved one. The detail popup uses the same comparison, and the two have to
    // agree.
    img_Pet->SetSprite(Config::GetPetIconImg(level >= info->evol_lv ? info->pet_icon_after : info->pet_icon_before));
    Switch(slider_Piece->Object(), false);
    Switch(text_Level->Object(), true);
    text_Level->SetText(Format("Lv.{0}", level));
    const auto step = Morvasta::PetUpgrade::GetData(info->pet_grade, level);
    // The dot means the next level can be paid for now. The cost is read from the row of the
    // current level, and a missing row or a cost of 0 keeps the dot off.
    Switch(obj_ReddotUpgrade, step && step->cost_value > 0 &&
                                  ProjectUtility::CheckCost(static_cast<int>(Config::RewardType::Item), kFishCookies,
                                                            BigInt(step->cost_value)));
}

void ItemPetInventory::SetSelect(bool isSelect) {
    Switch(obj_Select, isSelect);
}

// The detail popup

void PopupPetDetail::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("text_Grade", text_Grade);
    fields.Link("text_NextLevel", text_NextLevel);
    fields.Link("text_Before", text_Before);
    fields.Link("text_After", text_After);
    fields.Link("text_Level", text_Level);
    fields.Link("text_Piece", text_Piece);
    fields.Link("text_Skill", text_Skill);
    fields.Link("img_GradeBg", img_GradeBg);
    fields.Link("img_Next", img_Next);
    fields.Link("img_Skill", img_Skill);
    fields.Link("obj_Next", obj_Next);
    fields.Link("obj_Mine", obj_Mine);
    fields.Link("obj_Max", obj_Max);
    fields.Link("obj_After", obj_After);
    fields.Link("obj_LevelSlider", obj_LevelSlider);
    fields.Link("obj_Skill", obj_Skill);
    fields.Link("slider_Piece", slider_Piece);
    fields.Link("article", article);
}

// Shows either the player's own progress or a preview of the whole range from level 1 to the top.
// An unknown pet returns before anything is set, leaving the earlier contents.
void PopupPetDetail::Init(int petIdx, bool isMine) {
    const auto info = Morvasta::PetInfo::GetData(petIdx);
    if (!info) return;
    title->SetText(LocalizeExtention::GetString(info->name));
    text_Grade->SetText(PetTexts::Grade(*info));
    img_GradeBg->color = Config::GetGradePetImageColor(ShowGrade(*info), "Item_PetGrade");
    img_Next->SetSprite(Config::GetPetIconImg(info->pet_icon_after));
    text_NextLevel->SetText(Format("Lv.{0}", info->evol_lv));
    Switch(obj_Next, true);
    const int top = ProjectUtility::PetMaxLevel(info->pet_grade);
    const auto record = GameRoot::UserData().FindPet(petIdx);
    // Formats without the plus sign and digit grouping of PetTexts::Value, and gives an empty
    // string for a level with no row.
    const auto valueAt = [&info](int level) {
        const auto row = Morvasta::PetUpgrade::GetData(info->pet_grade, level);
        return row ? Format("{0}%", row->value) : std::string();
    };
    // Asking for the player's own view is not enough: without a record it falls to the preview
    // below.
    if (isMine && record) {
        const int level = record->level.Value();
        Switch(obj_Mine, true);
        Switch(obj_Max, false);
        text_Before->SetText(valueAt(level));
        // The next level exists only if the table has a row for it, so at the last row the "after"
        // value is hidden rather than shown blank.
        const bool next = static_cast<bool>(Morvasta::PetUpgrade::GetData(info->pet_grade, level + 1));
        Switch(obj_After, next);
        if (next) text_After->SetText(valueAt(level + 1));
        text_Level->SetText(Format("Lv.{0}/{1}", level, top));
        const bool evolved = level >= info->evol_lv;
        article->Set(kPetReward, petIdx, 0, BigInt(1), evolved ? info->pet_icon_after : std::string_view{});
        // Undoes the switch made above: once the pet has evolved there is no coming form to
        // announce.
        if (evolved) Switch(obj_Next, false);
    } else {
        // The preview compares level 1 with the grade's top level, so with a top of 50 the label
        // reads "Lv.1/50" whatever the player's level.
        Switch(obj_Max, true);
        Switch(obj_Mine, false);
        Switch(obj_After, true);
        text_Before->SetText(valueAt(1));
        text_After->SetText(valueAt(top));
        text_Level->SetText(Format("Lv.{0}/{1}", 1, top));
        article->Set(kPetReward, petIdx, 0, BigInt(1));
    }
    Switch(obj_LevelSlider, false);
    // Decided by the record alone, not by isMine: even the preview shows the real level of an
    // unlocked pet on the article, and the piece bar only while it is locked.
    if (record && record->level.Value() > 0) {
        Switch(slider_Piece->Object(), false);
        article->SetPetText(Format("Lv.{0}", record->level.Value()));
    } else {
        const int count = record ? record->count : 0;
        Switch(slider_Piece->Object(), true);
        slider_Piece->SetValueSilently(info->pet_need_count > 0 ? static_cast<float>(count) / info->pet_need_count : 0);
        text_Piece->SetText(Format("{0}/{1}", count, info->pet_need_count));
        article->SetPetText("Lv.1");
    }
    const auto skill = Morvasta::PetSkill::GetData(info->skill_idx);
    // Needs both a positive index and an existing row; the skill pointer is used below only when
    // this holds.
    const bool hasSkill = info->skill_idx > 0 && skill;
    Switch(obj_Skill, hasSkill);
    if (hasSkill) {
        img_Skill->SetSprite(Config::GetDynamicImg(skill->skill_icon));
        text_Skill->SetText(PetTexts::Skill(*info));
    }
}

// The unlock and evolution popup

void PopupGetPet::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn", btn);
    fields.Link("title", title);
    fields.Link("text_Desc", text_Desc);
    fields.Link("text_Value", text_Value);
    fields.Link("img_Pet", img_Pet);
}

void PopupGetPet::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, [this] { Hide(); });
}

// Serves both occasions, with isEvolve choosing the title, description and icon. For an unknown
// pet it returns early, so neither the texts nor the stored action change.
void PopupGetPet::Init(int petIdx, Callback<> _action, bool _isEvolve) {
    isEvolve = _isEvolve;
    const auto info = Morvasta::PetInfo::GetData(petIdx);
    if (!info) return;
    // The evolution shows the level-1 value too, as the unlock does.
    text_Value->SetText(PetTexts::Value(*info, 1));
    title->SetText(
        LocalizeExtention::GetString(isEvolve ? "str_title_pet_evolution" : "str_popup_title_pet_pet_unlock"));
    img_Pet->SetSprite(Config::GetPetIconImg(isEvolve ? info->pet_icon_after : info->pet_icon_before));
    text_Desc->SetText(LocalizeExtention::GetFormat(isEvolve ? "str_desc_pet_evolution" : "str_popup_desc_pet_unlock",
                                                    LocalizeExtention::GetString(info->name)));
    action = std::move(_action);
}

void PopupGetPet::OnShowBefore() {
    UIBase::OnShowBefore();
    // Hiding takes the button away so that a second tap closes nothing else; a popup shown again gets it back.
    btn->SetInteractable(true);
}

void PopupGetPet::OnHideBefore() {
    btn->SetInteractable(false);
}

// The purchase popup

void PopupIAPPet::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("text_Skill", text_Skill);
    fields.Link("text_MaxValue", text_MaxValue);
    fields.Link("text_Price", text_Price);
    fields.Link("img_Skill", img_Skill);
    fields.Link("img_Model", img_Model);
    fields.Link("btn_Buy", btn_Buy);
}

void PopupIAPPet::OnCreate() {
    UIBase::OnCreate();
    btn_Buy->onClick.Add(this, &PopupIAPPet::OnClickBuy);
}

// The single test of whether a pet can be bought: its get_type must be the sold one and it must
// have a product id. Init and OnClickBuy both go through it, so a pet that fails it is neither
// displayed nor sent to the shop. Returns null in that case.
const Morvasta::PetInfoData* PopupIAPPet::Sold(int pet) {
    const auto info = Morvasta::PetInfo::GetData(pet).Get();
    return info && info->get_type == kSoldPet && !info->product_id.empty() ? info : nullptr;
}

// Fills the texts first and the model last, so without a preview camera the offer still has its
// name, skill, value and price. petIdx is stored before the check because OnClickBuy looks the pet
// up again.
void PopupIAPPet::Init(int _petIdx) {
    petIdx = _petIdx;
    const Morvasta::PetInfoData* info = Sold(petIdx);
    if (!info) return;
    title->SetText(LocalizeExtention::GetString(info->name));
    if (const auto skill = Morvasta::PetSkill::GetData(info->skill_idx)) {
        text_Skill->SetText(PetTexts::Skill(*info));
        img_Skill->SetSprite(Config::GetDynamicImg(skill->skill_icon));
    }
    if (const auto top = Morvasta::PetUpgrade::GetData(info->pet_grade, ProjectUtility::PetMaxLevel(info->pet_grade))) {
        text_MaxValue->SetText(LocalizeExtention::GetFormat("str_desc_pet_package_upgrade_max_value",
                                                            ProjectUtility::GetThousandCommaText(top->value)));
    }
    text_Price->SetText(ProjectUtility::GetInappPrice(info->product_id));
    RenderTargetCamera* camera = GameRoot::RenderCamera().Get();
    if (!camera) return;
    camera->Set(RenderTargetCamera::RefLocation::PopupIAPPet, true);
    // Records that this popup switched the camera on; ReleaseCamera gives it back only when this
    // is set.
    holdsCamera = true;
    // Removes whatever model was under the camera before, so that two pets never share the
    // picture.
    camera->Clear();
    img_Model->SetSprite(camera->Texture());
    if (info->pet_prefab_1.empty()) return;
    // Lets go of the load from an earlier Init before starting a new one.
    loads.Clear();
    // The model arrives through a callback that uses only the loaded object and nothing of the
    // popup. Its parts are optional: a model without a "Food" child, a PetCharacter or an Animator
    // just skips that step.
    Catalogue::Instantiate(loads, info->pet_prefab_1, &camera->Root()).Then([](SceneObject& look) {
        look.SetName("Character");
        if (SceneObject* food = look.FindDescendant("Food")) food->SetActive(false);
        if (auto* character = look.Get<PetCharacter>()) character->SetLevel(false, false);
        if (auto* animator = look.Get<Animator>()) animator->Play("Pet_Show");
    });
}

// Starts the purchase and leaves the reward to the completion callback.
void PopupIAPPet::OnClickBuy() {
    const Morvasta::PetInfoData* info = Sold(petIdx);
    if (!info) return;
    // The callback works on copies of the pet and its piece count and is bound to the game's
    // lifetime, so the reward does not depend on the popup still being there.
    const int pet = petIdx;
    const int need = info->pet_need_count;
    const Ref<PopupIAPPet> self(this);
    GameRoot::ShopSystem().InappPurchase(info->product_id, info->proudct_idx, ShopSystem::InAppPurchaseLocation::hud,
                                         {GameRoot::Lifetime(), [pet, need, self] {
                                              // Grants the full number of pieces an unlock needs,
                                              // and does so before the unlock that follows.
                                              GameRoot::UserData().SetReward(Config::RewardType::Pet, pet, BigInt(need),
                                                                             true);
                                              ProjectUtility::PetGetUnlockAndGet(pet);
                                              ProjectUtility::RefreshMannequin();
                                              // The popup may be gone by the time the purchase
                                              // completes, so it is checked before being hidden.
                                              if (self) self->Hide();
                                          }});
}

// Can be called repeatedly: deactivation and destruction both come here, and the second call finds
// the flag down and stops. The flag also prevents a popup that never took the camera from
// switching it off for another user.
void PopupIAPPet::ReleaseCamera() {
    loads.Clear();
    if (!holdsCamera) return;
    holdsCamera = false;
    // The camera can already be gone, for instance while the game shuts down, so it is fetched
    // again rather than remembered.
    if (RenderTargetCamera* camera = GameRoot::RenderCamera().Get()) {
        camera->Clear();
        camera->Set(RenderTargetCamera::RefLocation::PopupIAPPet, false);
    }
}

void PopupIAPPet::OnDeactivate() {
    UIBase::OnDeactivate();
    ReleaseCamera();
}

void PopupIAPPet::OnDestroy() {
    // Comes before the base teardown, while the popup's own members are still in use.
    ReleaseCamera();
    UIBase::OnDestroy();
}

// The odds

void PopupPetPercentageInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("text_Normal", text_Normal);
    fields.Link("text_Rare", text_Rare);
    fields.Link("text_Fish", text_Fish);
    fields.Link("btn_Normal", btn_Normal);
    fields.Link("btn_Rare", btn_Rare);
}

void PopupPetPercentageInfo::OnCreate() {
    UIBase::OnCreate();
    btn_Normal->onClick.Add(this, [this] { OpenInfo(Config::PetShowGrade::Common); });
    btn_Rare->onClick.Add(this, [this] { OpenInfo(Config::PetShowGrade::Rare); });
}

// Turns a part of a total into a percentage with one decimal by counting in tenths: 1 of 8 gives
// 125 tenths and "12.5%". A tie such as 1 of 16 is 62.5 tenths, which rounds to 62 and reads
// "6.2%". A total of 0 or less gives "0.0%" instead of dividing.
std::string PopupPetPercentageInfo::Share(int part, int total) {
    if (total <= 0) return "0.0%";
    const float tenths = static_cast<float>(part) / static_cast<float>(total) * 1000.0f;
    const float rounded = std::nearbyint(tenths);  // halves to even, in the default rounding mode
    const int whole = static_cast<int>(rounded);
    return Format("{0}.{1}%", whole / 10, whole % 10);
}

// Sums the ratios of one gacha group by grade and finds the smallest and largest fish reward in
// that group. The group is kept for OpenInfo.
void PopupPetPercentageInfo::Init(int _gachaGroup) {
    gachaGroup = _gachaGroup;
    int total = 0;
    int normal = 0;
    int rare = 0;
    for (const Morvasta::PetRatioData& row : Morvasta::PetRatio::DataList()) {
        if (row.group != gachaGroup) continue;
        // Added before the pet lookup, so the total covers every row of the group, including other
        // grades and pets without info. The two shares therefore need not add up to 100%.
        total += row.ratio;
        const auto info = Morvasta::PetInfo::GetData(row.pet_idx);
        if (!info) continue;
        if (info->show_grade == 1) normal += row.ratio;
        if (info->show_grade == 2) rare += row.ratio;
    }
    text_Normal->SetText(Share(normal, total));
    text_Rare->SetText(Share(rare, total));
    int least = 0;
    int most = 0;
    bool any = false;
    for (const Morvasta::PetFishRatioData& row : Morvasta::PetFishRatio::DataList()) {
        if (row.group != gachaGroup) continue;
        // The first matching row sets both bounds; starting from 0 would pin the minimum there.
        // Rewards of 5, 20 and 10 read "x5~x20", and a group without rows reads "x0~x0".
        least = any ? std::min(least, row.reward_value) : row.reward_value;
        most = any ? std::max(most, row.reward_value) : row.reward_value;
        any = true;
    }
    text_Fish->SetText(Format("x{0}~x{1}", least, most));
}

void PopupPetPercentageInfo::OpenInfo(Config::PetShowGrade showGrade) {
    // Copied into locals so that the callback carries the values chosen at the tap rather than
    // reading the popup later.
    const int group = gachaGroup;
    const int grade = static_cast<int>(showGrade);
    GameRoot::UISystem().OpenUI<PopupPetInfoList>(
        {this, [group, grade](PopupPetInfoList& list) { list.Init(group, grade); }});
}

void PopupPetInfoList::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("listRoot", listRoot);
}

// Lists the pets of one grade in the order the ratio table first names them, with their number in
// the title.
void PopupPetInfoList::Init(int gachaGroup, int show_grade) {
    static_cast<void>(gachaGroup);  // every group's pets are listed
    std::vector<int> pets;
    for (const Morvasta::PetRatioData& row : Morvasta::PetRatio::DataList()) {
        // A pet can have a ratio row in several groups; it is listed and counted once.
        if (std::ranges::find(pets, row.pet_idx) != pets.end()) continue;
        const auto info = Morvasta::PetInfo::GetData(row.pet_idx);
        if (info && info->show_grade == show_grade) pets.push_back(row.pet_idx);
    }
    title->SetText(LocalizeExtention::GetString(Format("str_pet_grade_{0}", show_grade)) +
                   Format("({0})", pets.size()));
    std::size_t i = 0;
    // The rows already exist under listRoot and are reused, so inactive ones must be searched too:
    // a shorter list shown earlier may have switched them off. With 3 pets and 5 rows, the last
    // two are switched off.
    for (ItemGachaPetInfoList* row : listRoot->GetAllInChildren<ItemGachaPetInfoList>(Search::IncludeInactive)) {
        const bool shown = i < pets.size();
        row->Object().SetActive(shown);
        if (shown) row->Init(pets[i]);
        ++i;
    }
}

void ItemGachaPetInfoList::Describe(Fields& fields) {
    fields.Link("article", article);
}

void ItemGachaPetInfoList::Init(int petIdx) {
    article->Set(kPetReward, petIdx, -1, BigInt(0));
}

void PopupInsufficient_FishCookie::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("GoShopBtn", GoShopBtn);
}

void PopupInsufficient_FishCookie::OnCreate() {
    UIBase::OnCreate();
    GoShopBtn->onClick.Add(this, [this] {
        Hide();
        // The popup has just been hidden, so the shop's setup is bound to the game's lifetime and
        // does not rely on this popup.
        GameRoot::UISystem().OpenUI<PageShop>({GameRoot::Lifetime(), [](PageShop& shop) {
                                                   shop.SetFocusContents(PageShop::ShopContentsType::Page2);
                                                   shop.SetLogPlace(-1);
                                               }});
    });
}

void PopupInsufficient_Jelly::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn", btn);
    fields.Link("btnIcon", btnIcon);
    fields.Link("btnText", btnText);
}

void PopupInsufficient_Jelly::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, &PopupInsufficient_Jelly::OnClickBtn);
}

// Checked at each showing, since the adventure may have opened since the last one. The label
// follows the same test as OnClickBtn, so the text matches what the tap does.
void PopupInsufficient_Jelly::OnShowBefore() {
    UIBase::OnShowBefore();
    const bool open = HudDailyAdventureButton::IsOpen();
    btnIcon->Object().SetActive(open);
    btnText->SetKey(open ? "str_btn_go_daily_adventure" : "str_confirm");
}

void PopupInsufficient_Jelly::OnClickBtn() {
    // Pets can open before the adventure does: until then the popup only tells where jelly comes from.
    if (!HudDailyAdventureButton::IsOpen()) return Hide();
    OpenDailyAdventure();
}

// Leads to the adventure map by one of two ways, depending on whether the map page is already on
// screen.
void PopupInsufficient_Jelly::OpenDailyAdventure() {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (PageContentMap* page = ui.GetUI<PageContentMap>(); page && page->IsShown()) {
        ui.CloseUI<PageShop>();
        Hide();
        // The page is already shown and is not opened again, so its preparation step is run by
        // hand to bring it up to date.
        page->OnShowBefore();
        return;
    }
    // Popups are closed before the map opens, so the order matters: the other way round, the call
    // would come after the new page was requested.
    ui.ClosePopupAll();
    ui.OpenUI<PageContentMap>();
}
