/*
 * Stands a model of something the player lacks on the stage and floats its bonus over it. Init
 * picks the first missing row of the current stage, Clear drops what stood there, and
 * LoadCharacter starts a load whose callback dresses the model and then asks for the text. The
 * steps share mannequinData: while it is null, a tap, a load or a text request does nothing.
 * ProjectUtility::RefreshMannequin runs the choice again, so code that grants a skin or pet can
 * call it to bring the showcase up to date.
 */
#include "game/collection/ui/StaffMannequin.h"

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "game/collection/PetCharacter.h"
#include "game/collection/StaffSkinEquip.h"
#include "game/collection/ui/PetPopups.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(StaffMannequin);

namespace {

// Values of m_type and status in the stage's rows. A row of another type is never missing, so it
// is never picked.
constexpr int kSkin = 5;
constexpr int kPet = 7;
constexpr int kEvolved = 2;

int CurrentStage() {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

// A pet counts as missing only once daily_adventure is open; before that its row is passed over
// and a later skin row can be picked instead.
bool Missing(const Morvasta::StageMannequinData& row) {
    if (row.m_type == kSkin) return !GameRoot::UserData().StaffSkinData.IsSkin(row.idx);
    if (row.m_type == kPet) {
        return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, true) &&
               !GameRoot::UserData().FindPet(row.idx);
    }
    return false;
}

}  // namespace

// Does nothing without a restaurant, without a mannequin in it, or when that object has no
// StaffMannequin, so callers need no check of their own.
void ProjectUtility::RefreshMannequin() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    SceneObject* mannequin = restaurant ? restaurant->GetMannequin() : nullptr;
    if (StaffMannequin* showcase = mannequin ? mannequin->Get<StaffMannequin>() : nullptr) showcase->Init();
}

void StaffMannequin::Describe(Fields& fields) {
    fields.Link("charRoot", charRoot);
    fields.Link("valueTrans", valueTrans);
}

void StaffMannequin::OnCreate() {
    if (auto* click = Object().Get<ClickCallback>()) click->OnCallback.Add(this, [this] { OnClick(); });
}

void StaffMannequin::OnDestroy() {
    Clear();
    if (valueTextUi) valueTextUi->Object().Destroy();
}

void StaffMannequin::Init() {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::skin_mannequin, false)) {
        Clear();
        if (restaurant) restaurant->ClearMannequin();
        return;
    }
    const int stage = CurrentStage();
    const auto rows = Morvasta::StageMannequin::FindAll([stage](const auto& row) { return row.stage == stage; });
    if (rows.empty()) return;
    const Morvasta::StageMannequinData* picked = nullptr;
    for (const Morvasta::StageMannequinData* row : rows) {
        // Row order is the priority: with an owned skin in the first row and a missing pet in the
        // second, the pet is shown and a third row waits.
        if (Missing(*row)) {
            picked = row;
            break;
        }
    }
    Clear();
    if (!picked) {
        // Nothing of this stage is missing any more: the showcase goes until the next stage.
        if (restaurant) restaurant->ClearMannequin();
        return;
    }
    mannequinData = picked;
    LoadCharacter();
}

void StaffMannequin::Clear() {
    // Emptied first: the model load is bound to this scope, and a late answer must not set a
    // character for a row that is no longer on show.
    loads.Clear();
    if (character) character->Destroy();
    character = nullptr;
    key.clear();
    // The text is hidden, not destroyed, so that the next row can reuse it; OnDestroy is where it
    // goes.
    if (valueTextUi) valueTextUi->Object().SetActive(false);
    mannequinData = nullptr;
}

void StaffMannequin::LoadCharacter() {
    if (!mannequinData) return;
    std::string address;
    if (mannequinData->m_type == kPet) {
        if (const auto pet = Morvasta::PetInfo::GetData(mannequinData->idx)) address = pet->pet_prefab_1;
    } else if (mannequinData->m_type == kSkin) {
        const auto stage = Morvasta::StageSet::GetData(CurrentStage());
        // Restaurant and DriveRestaurant stages take cashier 2; other stages, and a stage whose
        // row is not found, take cashier 1.
        const bool kitchen = stage && (stage->type == static_cast<int>(Config::StageType::Restaurant) ||
                                       stage->type == static_cast<int>(Config::StageType::DriveRestaurant));
        address = Format("Character_Cashier_{0}", kitchen ? 2 : 1);
    }
    if (address.empty()) return;
    key = address;
    const Morvasta::StageMannequinData* row = mannequinData;
    Catalogue::Instantiate(loads, address, charRoot.Get()).Then([this, row](SceneObject& model) {
        character = model;
        model.SetName("Mannequin");
        if (row->m_type == kPet) {
            SetPet(row->status == kEvolved, false);
        } else {
            SetSkin(row->idx);
        }
        SetEffectSkinValue();
    });
}

void StaffMannequin::SetSkin(int idx) {
    if (!character) return;
    if (auto* skin = character->Get<StaffSkinEquip>()) {
        skin->SetInfo(idx);
        if (auto* animator = character->Get<Animator>()) animator->Play("Skin_7");
    }
}

void StaffMannequin::SetPet(bool isEvol, bool isRare) {
    if (!character) return;
    if (auto* look = character->Get<PetCharacter>()) look->SetLevel(isEvol, isRare);
    if (SceneObject* food = character->FindDescendant("Food")) food->SetActive(false);
    if (auto* animator = character->Get<Animator>()) animator->Play("Pet_Show");
}

void StaffMannequin::SetEffectSkinValue() {
    if (!mannequinData) return;
    if (valueTextUi) {
        valueTextUi->Object().SetActive(true);
        valueTextUi->Init(valueTrans.Get());
        valueTextUi->SetText(mannequinData->m_type, mannequinData->idx);
        return;
    }
    // LoadFloatingUI answers through a callback, so a second call in the meantime must not ask for
    // another text. The callback stores the text and calls this method again, which then fills it
    // from the row on show at that moment.
    if (textRequested) return;
    textRequested = true;
    GameRoot::UISystem().LoadFloatingUI<InGameTextEffectSkin>({this,
                                                               [this](InGameTextEffectSkin& text) {
                                                                   valueTextUi = text;
                                                                   SetEffectSkinValue();
                                                               }},
                                                              false, 1);
}

void StaffMannequin::OnClick() {
    if (!mannequinData) return;
    const int idx = mannequinData->idx;
    if (mannequinData->m_type == kPet) {
        GameRoot::UISystem().OpenUI<PopupIAPPet>({this, [idx](PopupIAPPet& popup) { popup.Init(idx); }});
    } else if (mannequinData->m_type == kSkin) {
        GameRoot::UISystem().OpenUI<PopupIAPStaffSkin>({this, [idx](PopupIAPStaffSkin& popup) { popup.Init(idx); }});
    }
}
