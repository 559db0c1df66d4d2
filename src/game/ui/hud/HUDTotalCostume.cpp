/*
 * Refreshes and shows the HUD's suitcase button, shows the costume button once its content is open
 * and makes it open the costume page; a button that is not set is passed over.
 */
#include "engine/ui/Button.h"
#include "game/collection/ui/HudSuitCaseComponent.h"
#include "game/collection/ui/PageCostume.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

void HUDTotal::RecountSuitcaseBtn() {
    if (SuitcaseBtn) SuitcaseBtn->CheckOpenBoxCount();
}

void HUDTotal::ShowSuitcaseBtn(bool show) {
    if (!SuitcaseBtn) return;
    // Switched on even where `show` is false: hiding is left to SetShow, which comes after.
    SuitcaseBtn->Object().SetActive(true);
    SuitcaseBtn->SetShow(show);
}

void HUDTotal::ShowCostumeBtn() {
    if (!ItemBtn) return;
    const bool open = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::costume, true);
    // Set both ways, so a failed check also hides a button shown before.
    ItemBtn->SetActive(open);
}

void HUDTotal::WireCostumeButtons() {
    if (!ItemBtn) return;
    if (Button* button = ItemBtn->Get<Button>()) {
        button->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PageCostume>(); });
    }
}
