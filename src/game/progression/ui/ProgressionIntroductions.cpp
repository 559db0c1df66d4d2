// The introductions of the economy's contents as the stage upgrades that open them are bought: the boost, the
// abilities and the gem ratio, the tokens and the treats, and the featured dish.

#include "game/frame/GameRoot.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

using Config::ContentsOpenType;

/// An open content whose tutorial has not been played: overdue, whatever was just bought.
bool Unintroduced(ContentsOpenType content, const std::string& tutorial) {
    return ProjectUtility::ContentsOpenCheck(content, true) && !GameRoot::TutorialSystem().IsClearTuto(tutorial);
}

bool InMainMode() {
    return GameRoot::CurGameType() == GameType::Main;
}

/// The tokens and the treats share the HUD's treat button, which comes with the first of them.
void ShowTreatsAfterUpgrades(std::string_view name, const std::string& tutorial) {
    ContentIntroductions::AfterUpgradesClose(name, [tutorial] {
        if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowTreatBtn(true);
        TutorialSystem& tutorials = GameRoot::TutorialSystem();
        if (!tutorials.IsClearTuto(tutorial)) tutorials.StartTutorial(tutorial, true);
    });
}

// The boost is introduced over the popup, and needs no introduction for a no-ads owner.
REGISTER_CONTENT_INTRODUCTION(
    "boost", .due = [](int) { return Unintroduced(ContentsOpenType::boost, TutorialSystem::Tuto_Boost); },
    .introduce =
        [] {
            TutorialSystem& tutorials = GameRoot::TutorialSystem();
            if (GameRoot::ShopSystem().NoAds) return tutorials.TutoClear(TutorialSystem::Tuto_Boost);
            ContentIntroductions::OverUpgrades("boost", [] {
                TutorialSystem& tutorials = GameRoot::TutorialSystem();
                if (!tutorials.IsClearTuto(TutorialSystem::Tuto_Boost)) {
                    tutorials.StartTutorial(TutorialSystem::Tuto_Boost, false);
                }
            });
        });

// The abilities: the HUD's button comes once the upgrades have closed, and the first is introduced, unless it is
// owned already.
REGISTER_CONTENT_INTRODUCTION(
    "ability", .due = [](int) { return Unintroduced(ContentsOpenType::ability, TutorialSystem::Tuto_Ability); },
    .introduce =
        [] {
            if (AbilitySystem::IsOwned(AbilitySystem::AbilityType::TipRatio)) {
                return GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
            }
            ContentIntroductions::AfterUpgradesClose("ability", [] {
                if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowAbilityBtn();
                GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Ability, true);
            });
        });

REGISTER_CONTENT_INTRODUCTION(
    "token",
    .due = [](int) { return InMainMode() && Unintroduced(ContentsOpenType::token, TutorialSystem::Tuto_Token); },
    .introduce = [] { ShowTreatsAfterUpgrades("token", TutorialSystem::Tuto_Token); });

REGISTER_CONTENT_INTRODUCTION(
    "treat",
    .due = [](int) { return InMainMode() && Unintroduced(ContentsOpenType::treat, TutorialSystem::Tuto_Treat); },
    .introduce = [] { ShowTreatsAfterUpgrades("treat", TutorialSystem::Tuto_Treat); });

REGISTER_CONTENT_INTRODUCTION(
    "hitmenu",
    .due = [](int) { return InMainMode() && Unintroduced(ContentsOpenType::hitmenu, TutorialSystem::Tuto_HitMenu); },
    .introduce =
        [] {
            ContentIntroductions::AfterUpgradesClose("hitmenu", [] {
                TutorialSystem& tutorials = GameRoot::TutorialSystem();
                if (!tutorials.IsClearTuto(TutorialSystem::Tuto_HitMenu)) {
                    tutorials.StartTutorial(TutorialSystem::Tuto_HitMenu, true);
                }
            });
        });

// The gem ratio is introduced over the upgrades, unless it is owned already.
REGISTER_CONTENT_INTRODUCTION(
    "ability_gem_ratio",
    .due = [](int) { return Unintroduced(ContentsOpenType::ability_gem_ratio, TutorialSystem::Tuto_GemRatio); },
    .introduce =
        [] {
            TutorialSystem& tutorials = GameRoot::TutorialSystem();
            if (AbilitySystem::IsOwned(AbilitySystem::AbilityType::AdSupplyGemRatio)) {
                return tutorials.TutoClear(TutorialSystem::Tuto_GemRatio);
            }
            ContentIntroductions::OverUpgrades("ability_gem_ratio", [] {
                TutorialSystem& tutorials = GameRoot::TutorialSystem();
                if (!tutorials.IsClearTuto(TutorialSystem::Tuto_GemRatio)) {
                    tutorials.StartTutorial(TutorialSystem::Tuto_GemRatio, false);
                }
            });
        });

}  // namespace
