/*
 * Presents several of the player's costumes as one bundle, with the first one in the list setting
 * its face. `Show` reads the save and the tables in a single pass: it fills the cells, takes grade
 * name and colours from the first costume, then adds up values and abilities over all that are
 * found. It keeps nothing of the list, so a costume that changes later is drawn anew only by
 * another `Show`. The buy button leads on to the package page.
 */
#include "game/collection/ui/PopupCostumeDetailStatPack.h"

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/collection/ui/ItemRankAddAbility.h"
#include "game/data/Config.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PackageComponent.h"
#include "game/shop/ui/PagePackage.h"

REGISTER_COMPONENT(PopupCostumeDetailStatPack);

namespace {

// One constant feeds both the price drawn in `Show` and the page opened by `OnClick_Buy`, so the
// popup can't quote one package and open another.
constexpr int kClosetPackage = Morvasta::InAppPurchaseManager::Starter3_PackageIdx;

}  // namespace

void PopupCostumeDetailStatPack::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("CostumeItem", CostumeItem);
    fields.Link("GradeName", GradeName);
    fields.Link("GradeBG", GradeBG);
    fields.Link("InfoBuffValue", InfoBuffValue);
    fields.Links("SpecialBuffItem", SpecialBuffItem);
    fields.Link("btn_Buy", btn_Buy);
    fields.Link("text_Price", text_Price);
    fields.Link("text_Price_Origin", text_Price_Origin);
    fields.Link("text_Promotion", text_Promotion);
}

void PopupCostumeDetailStatPack::OnCreate() {
    UIBase::OnCreate();
    btn_Buy->onClick.Add(this, &PopupCostumeDetailStatPack::OnClick_Buy);
}

void PopupCostumeDetailStatPack::Show(const std::vector<int>& idx) {
    const UserDataSystem& user = GameRoot::UserData();
    for (size_t i = 0; i < CostumeItem.size(); ++i) {
        // A number the save doesn't know hides its own cell, and later cells don't move up to fill
        // the gap.
        const bool shown = i < idx.size() && user.FindCostume(idx[i]);
        CostumeItem[i]->Object().SetActive(shown);
        if (shown) CostumeItem[i]->Set(idx[i], false);
    }
    // The grade, the colours and the kinds of ability come from the first costume, so with an
    // empty list or an unknown first number nothing after the cells is redrawn.
    const auto lead = idx.empty() ? nullptr : user.FindCostume(idx.front());
    if (!lead) return;
    const std::string frame = CostumeLook::FrameKey(lead->CostumeGrade);
    GradeName->SetText(CostumeLook::GradeName(lead->CostumeGrade));
    // As on the detail of an owned costume: the frame's colour behind, the band's text colour on it.
    GradeBG->color = Config::GetImageColor(frame);
    GradeName->color =
        Config::GetTextColor("CostumeBg_" + std::string(EnumName(CostumeLook::Band(lead->CostumeGrade))));

    // Amounts are added by slot, not by kind: 5 and 7 in slot 2 give 12, shown under the kind that
    // the first costume has in slot 2. A number listed twice counts twice.
    std::array<int, 4> sums{};
    int total = 0;
    for (const int id : idx) {
        const auto costume = user.FindCostume(id);
        if (!costume) continue;
        for (int k = 0; k < 4; ++k) {
            if (const auto ability = CostumeLook::Ability(costume->CostumeIdx, k)) sums[k] += ability->second;
        }
        // A grade and level without an upgrade row add nothing to the total, but the costume's
        // abilities have been counted already.
        if (const auto entry =
                Morvasta::CostumeUpgradeExtention::GetUpgradeData(costume->CostumeGrade, costume->CostumeLevel)) {
            total += entry->BuffValue;
        }
    }
    InfoBuffValue->SetText(CostumeLook::ValueText(total));
    for (size_t k = 0; k < SpecialBuffItem.size() && k < sums.size(); ++k) {
        const int grade = CostumeLook::kAbilityGrades[k];
        const auto ability = CostumeLook::Ability(lead->CostumeIdx, static_cast<int>(k));
        // The fifth argument is the distance from the first costume's grade to the ability's:
        // grade 5 on a grade 3 costume gives 2, and zero or less means the grade is reached.
        SpecialBuffItem[k]->Set(lead->Idx, grade, ability ? ability->first : 0, sums[k], grade - lead->CostumeGrade,
                                true, false);
    }
    // The Mystic ability is the closet's own promise.
    if (SpecialBuffItem.size() == sums.size()) SpecialBuffItem.back()->SetCustomDesc();

    if (const auto row = Morvasta::ShopPackage::GetData(kClosetPackage)) {
        ItemStarterPack::DrawPrice(*row, text_Price.Get(), text_Price_Origin.Get(), text_Promotion.Get(), true);
    }
}

void PopupCostumeDetailStatPack::OnClick_Buy() {
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::start_exp, kClosetPackage, {}, false,
                                    PagePackage::Place::hud, Ref<Morvasta::UIBase>(this));
}
