/*
 * Fills the HUD with small timed tokens for the running treats and the featured dish. While the
 * list is on, its watches call Redraw when a treat's state or time, the featured dish or its reset
 * time changes. Redraw hands out tokens from the front of a pool that never shrinks, so one token
 * may show a treat now and the dish next, and is set up again on each draw. Switching the list off
 * ends the watches.
 */
#include "game/progression/ui/HudTokens.h"

#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/hud/HUDTotal.h"

REGISTER_COMPONENT(HudTokenObject);
REGISTER_COMPONENT(HudTokenList);

void HudTokenObject::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("backIcon", backIcon);
    fields.Link("remainTime", remainTime);
}

void HudTokenObject::Init(int treatIdx) {
    idx = treatIdx;
    // SetIcon or an earlier use may have left the back icon on. With no row for the treat, the
    // former sprite and SpriteName stay.
    backIcon->Object().SetActive(false);
    if (const auto row = Morvasta::TreatList::GetData(treatIdx)) {
        SpriteName = row->icon;
        icon->SetSprite(Config::GetDynamicImg(row->icon));
    }
}

void HudTokenObject::SetIcon(const std::string& iconName, const std::string& backIconName) {
    icon->SetSprite(Config::GetDynamicImg(iconName));
    backIcon->Object().SetActive(!backIconName.empty());
    if (!backIconName.empty()) backIcon->SetSprite(Config::GetStageImg(backIconName));
}

void HudTokenObject::RefreshIcon() {
    const auto row = Morvasta::TreatList::GetData(idx);
    if (!row) return;
    const int uses = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount);
    // With a bonus_count of 3 and the unified treat count at 0, the third use keeps the row's icon
    // and the fourth shows the bonus one.
    const bool bonus = ProjectUtility::GetUnifiedTreatCount() == 0 && uses > row->bonus_count;
    SpriteName = bonus ? "Dynamic_Treat_Icon_Lv2" : row->icon;
    icon->SetSprite(Config::GetDynamicImg(SpriteName));
}

void HudTokenObject::InitMarcketing(int slotIdx) {
    // Slot 4 is held as -4, which keeps it apart from a treat numbered 4.
    idx = -slotIdx;
    SpriteName = "HUD_Bg_Hot_02";
    icon->SetSprite(Config::GetHUDImage(SpriteName));
    backIcon->Object().SetActive(false);
}

void HudTokenObject::SetRemainTime(int seconds) {
    if (seconds < 0) return;
    remainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds));
}

void HudTokenList::Describe(Fields& fields) {
    fields.Link("holder", holder);
}

void HudTokenList::OnActivate() {
    watches.Clear();
    for (const TreatSystem::TreatPtr& treat : GameRoot::TreatSystem().treatInfoList) {
        treat->isActive.OnChange(watches, [this] { Redraw(); });
        treat->remainTimeProperty.OnChange(watches, [this] { Redraw(); });
    }
    GameRoot::UserData().CurMode->MainFoodData.SelectFoodProperty.OnChange(watches, [this] { Redraw(); });
    GameRoot::MainFoodSystem().ResetTimeProperty.OnChange(watches, [this] { Redraw(); });
    Redraw();
}

void HudTokenList::OnDeactivate() {
    watches.Clear();
}

HudTokenObject& HudTokenList::Token(std::size_t index) {
    // Makes tokens until the index exists. Only a newly made one bounces, so a redraw on each tick
    // of the time doesn't set the column moving.
    while (tokens.size() <= index) {
        SceneObject& made = Templates::Instantiate(HudTokenObject::kTemplate, holder.Get());
        tokens.emplace_back(made.Get<HudTokenObject>());
        Tweens::Scale(made, 1.2f, 0.15f).SetLoops(2, LoopType::Yoyo);
    }
    tokens[index]->Object().SetActive(true);
    return *tokens[index];
}

void HudTokenList::Redraw() {
    std::size_t used = 0;
    for (const TreatSystem::TreatPtr& treat : GameRoot::TreatSystem().treatInfoList) {
        // A treat with 1 second left still has its token. One at 0, or with enable 0, takes no
        // place, and the tokens after it move up.
        if (treat->remainTimeProperty.Value() < 1 || treat->treatTable.enable == 0) continue;
        HudTokenObject& token = Token(used++);
        token.Init(treat->idx);
        if (treat->idx == TreatSystem::UnitiedTreatIdx) token.RefreshIcon();
        token.SetRemainTime(treat->remainTimeProperty.Value());
    }
    const int featured = GameRoot::UserData().CurMode->MainFoodData.SelectFood();
    if (featured > 0) {
        HudTokenObject& token = Token(used++);
        token.InitMarcketing(featured);
        token.SetRemainTime(GameRoot::MainFoodSystem().ResetTimeProperty.Value());
    }
    // With three tokens made and one used, tokens 1 and 2 go off but stay in the pool.
    for (std::size_t i = used; i < tokens.size(); ++i) tokens[i]->Object().SetActive(false);
    if (HUDTotal* hud = Object().GetInParents<HUDTotal>()) hud->TokenAction(static_cast<int>(used));
}
