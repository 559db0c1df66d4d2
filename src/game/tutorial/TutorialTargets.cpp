/*
 * Finds the scene object that a tutorial step points at, in one of two ways. Fixed targets are
 * announced by `TutorialRegister` components, which `TutorialSystem` keeps in `registerDic` by
 * ident. Targets that come and go with a screen are looked up afresh by `GetTarget` at each
 * request. `ResolveTarget` picks the way by asking whether the ident is in `kLiveTargets`, and
 * gives null when the target is not there.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PetPageInfo.h"
#include "game/collection/ui/PetPopups.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/minigames/treasure/ui/PageMiniGame.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/facilities/Tip.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/ChapterPass.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(TutorialRegister);

namespace {

// An ident listed here bypasses the plain registry lookup, so it needs its own case in
// `GetTarget`; without one it resolves to null.
constexpr TutorialIdent kLiveTargets[] = {
    TutorialIdent::PopupUpgrade_FirstBtn, TutorialIdent::ActiveTip,          TutorialIdent::ChapterPass_NextBtn,
    TutorialIdent::ChapterPass_RegionBtn, TutorialIdent::MiniGameTreasure01, TutorialIdent::TutorialCostumeUpgradeBtn,
    TutorialIdent::PetTutorialItem,
};
/// Every seventh stage leads on to the next region, through the chapter pass.
constexpr int kStagesOfARegion = 7;

}  // namespace

void TutorialRegister::Describe(Fields& fields) {
    fields.Value("ident", index);
    fields.OptionalLink("Target", Target);
}

void TutorialRegister::Register() {
    if (index == TutorialIdent::None || !RootObject::GetInstance()) return;
    // A component with no linked target stands for its own object.
    if (!Target) Target = &Object();
    GameRoot::TutorialSystem().AddRegister(index, *this);
}

// For a component added from code: ident and target must both be set before `Register`, which
// ignores a component whose ident is none.
void TutorialRegister::AddData(TutorialIdent ident) {
    index = ident;
    Target = &Object();
    Register();
}

void TutorialRegister::OnDestroy() {
    // The system is reached only while the root object exists, as this can also run while the game
    // is being torn down.
    if (RootObject::GetInstance()) GameRoot::TutorialSystem().RemoveRegister(index, *this);
}

void TutorialSystem::AddRegister(TutorialIdent index, TutorialRegister& reg) {
    // The latest registration wins, and replaces the earlier one without a notice to it.
    registerDic[index] = &reg;
}

void TutorialSystem::RemoveRegister(TutorialIdent index, const TutorialRegister& reg) {
    // A newer registration under the same name stays.
    const auto found = registerDic.find(index);
    // If B registers under A's ident and A is destroyed afterwards, the entry holds B and stays.
    // An entry whose component is already gone is dropped whoever asks.
    if (found != registerDic.end() && (!found->second || found->second.Get() == &reg)) registerDic.erase(found);
}

TutorialRegister* TutorialSystem::GetRegister(TutorialIdent index) const {
    const auto found = registerDic.find(index);
    // Gives null both for an ident that was not registered and for one whose component has since
    // been destroyed.
    return found == registerDic.end() ? nullptr : found->second.Get();
}

void TutorialSystem::RefreshSceneRegisters() {
    for (SceneObject* root : Scene::Get().Roots()) {
        // Inactive objects are searched too, so targets on panels that are still hidden are found.
        // Where two components share an ident, the one visited last wins.
        for (TutorialRegister* reg : root->GetAllInChildren<TutorialRegister>(Search::IncludeInactive)) {
            if (reg->index != TutorialIdent::None) AddRegister(reg->index, *reg);
        }
    }
}

bool TutorialSystem::IsDynamaicTarget(TutorialIdent id) {
    return std::ranges::find(kLiveTargets, id) != std::end(kLiveTargets);
}

SceneObject* TutorialSystem::GetTarget(TutorialIdent id, int targetIdx, [[maybe_unused]] int targetSubIdx) const {
    // The cell of the treasure hunt's first tutorial is its page's to find.
    if (id == TutorialIdent::MiniGameTreasure01) return PageMiniGame::TutorialCell();
    const auto registered = [this](TutorialIdent ident) -> SceneObject* {
        const TutorialRegister* reg = GetRegister(ident);
        return reg ? reg->Target.Get() : nullptr;
    };
    switch (id) {
        case TutorialIdent::PopupUpgrade_FirstBtn: {
            const auto* popup = GameRoot::UISystem().GetShownUI<PopupUpgrades>();
            return popup ? popup->GetItem(targetIdx) : nullptr;
        }
        case TutorialIdent::ActiveTip: {
            const InGameRestaurant* restaurant = InGameRestaurant::Current();
            const InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
            Tip* tip = stage ? stage->FindActiveTip() : nullptr;
            return tip ? &tip->Object() : nullptr;
        }
        // The button depends on the stage, which is why this ident counts as live though both
        // candidates are registered. Stage index 14 gives 14 % 7 = 0 and the chapter pass's
        // button; 15 gives 1 and the HUD's.
        case TutorialIdent::ChapterPass_NextBtn:
            return GameRoot::UserData().CurMode->StageData.StageIdx % kStagesOfARegion == 0
                       ? registered(TutorialIdent::ChapterPass_NextBtn)
                       : registered(TutorialIdent::HUD_NextStageBtn);
        case TutorialIdent::ChapterPass_RegionBtn: {
            const PopupChapterPass* popup = GameRoot::UISystem().GetShownUI<PopupChapterPass>();
            return popup ? popup->GetCurrentPlayRegion() : nullptr;
        }
        case TutorialIdent::MiniGameTreasure01:
            // Only the open treasure page has it, and it answers before the others.
            return nullptr;
        case TutorialIdent::TutorialCostumeUpgradeBtn: {
            // `GetUI` can return a wardrobe that is not on the screen, so `IsShown` is checked
            // before its button counts as a target.
            const PageCostume* wardrobe = GameRoot::UISystem().GetUI<PageCostume>();
            return wardrobe && wardrobe->IsShown() ? wardrobe->GetTutorialEquipCostumeUpgrade() : nullptr;
        }
        case TutorialIdent::PetTutorialItem: {
            const PageCostume* wardrobe = GameRoot::UISystem().GetUI<PageCostume>();
            const PetPageInfo* pets = wardrobe && wardrobe->IsShown() ? wardrobe->PetPage() : nullptr;
            ItemPetInventory* cell = pets ? pets->GetTutoPetItem() : nullptr;
            return cell ? cell->TapTarget() : nullptr;
        }
        default: return nullptr;
    }
}

// `GetTarget` alone returns null for an ordinary registered ident, so a caller that may hold
// either kind comes through here. Live targets are asked without a sub-index.
SceneObject* TutorialSystem::ResolveTarget(TutorialIdent id, int targetIdx) const {
    if (id == TutorialIdent::None) return nullptr;
    if (IsDynamaicTarget(id)) return GetTarget(id, targetIdx, -1);
    const TutorialRegister* reg = GetRegister(id);
    return reg ? reg->Target.Get() : nullptr;
}
