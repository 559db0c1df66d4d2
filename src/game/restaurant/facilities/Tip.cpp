/*
 * Collects tips into one pile and pays them out on a tap. AddPrice raises TipValue, picks the look
 * and shows the pile; OnClick pays the boosted total, hands over event goods and empties it. The
 * two value labels load asynchronously, so valueShown remembers what the pile's label should do
 * when it arrives. SetEventTip has to come before the tips that should count towards the event.
 */
#include "game/restaurant/facilities/Tip.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/facilities/Taps.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(Tip);

void Tip::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("ValueTrans", ValueTrans);
    fields.Link("TipObj", TipObj);
    fields.Link("CriticalTipObj", CriticalTipObj);
    fields.Link("SpecialTipObj", SpecialTipObj);
    fields.OptionalLink("Shadow", Shadow);
    fields.OptionalLink("Icon", Icon);
    fields.Method("OnClick", [this] { OnClick(); });
}

void Tip::OnCreate() {
    OnTapped(&Object(), {this, &Tip::OnClick});
    if (Shadow) Shadow->sprite = Config::GetStageImg("Shadow");
    const auto load = [this](Ref<InGameItemValue>& label) {
        GameRoot::UISystem().LoadFloatingUI<InGameItemValue>(
            {this, [this, &label](InGameItemValue& made) {
                 made.Init(ValueTrans.Get());
                 label = made;
                 made.Object().SetActive(false);
                 // The first tip may have come before its label.
                 if (&label == &ValueUI && valueShown) {
                     made.UpdateValue(Morvasta::MvUtility::CalculateMoneyToShortString(TipValue), isCritical);
                     made.Object().SetActive(true);
                 }
             }});
    };
    load(ValueUI);
    load(GetValueUI);
    isCritical = false;
    isUnique = false;
}

void Tip::OnDeactivate() {
    // Hiding the pile deactivates the object and so ends here, which lets the next pile start
    // plain.
    isCritical = false;
    isUnique = false;
}

void Tip::AddPrice(const BigInt& Price, bool Critical, bool Unique) {
    // The flags only switch on, so one critical tip marks the whole pile until it is hidden.
    if (Critical) isCritical = true;
    if (Unique) isUnique = true;
    // Just one look shows, and unique wins: a pile that is both critical and unique shows
    // SpecialTipObj.
    TipObj->SetActive(!isUnique && !isCritical);
    CriticalTipObj->SetActive(!isUnique && isCritical);
    SpecialTipObj->SetActive(isUnique);

    const bool paid = Price > BigInt(0);
    TipValue += Price;
    // Only a real tip counts towards the event's goods, not the empty one that sets the pile up.
    if (isEvent && paid) ++eventTipCnt;
    if (ValueUI) ValueUI->UpdateValue(Morvasta::MvUtility::CalculateMoneyToShortString(TipValue), isCritical);
    ShowPile(paid);
    // Has to follow ShowPile, because during the event it may override the visibility just set.
    // TipValue keeps the money either way.
    CheckOneTimeEventGoods(paid);
}

void Tip::ShowPile(bool shown) {
    Object().SetActive(shown);
    valueShown = shown;
    if (ValueUI) ValueUI->Object().SetActive(shown);
}

void Tip::CheckOneTimeEventGoods(bool price) {
    if (!price) return;
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (!((isEvent && events.IsOpened) || events.IsLockOpen)) return;
    ShowPile(events.WantsGoods());
}

void Tip::SetEventTip() {
    isEvent = true;
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (Icon && events.CurEvent) Icon->sprite = ProjectUtility::GetItemImg(events.CurEvent->need_item_idx);
}

void Tip::OnClick() {
    // An empty pile pays nothing, so a second tap after the payout stops here.
    if (!isActive()) return;
    if (Object().Parent()) SoundPlayer::SpacePlaySound("effect_tipget", *Object().Parent());
    ProjectUtility::Vibrate();
    ProjectUtility::DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE::TIP, BigInt(1));
    // The boost pays whole times only: 1.5 pays the tip once.
    const BigInt pay = TipValue * static_cast<int>(GameRoot::BuffSystem().GetValueForTip());
    GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Money), pay);
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (isEvent && eventTipCnt > 0 && (events.IsOpened || events.IsLockOpen) && events.CurEvent &&
        events.WantsGoods()) {
        const Vec2 from = Camera::Main() ? Camera::Main()->WorldToScreenPoint(Object().Position()) : Vec2{0, 0};
        ProjectUtility::PlayGoodsEffect(from, static_cast<int>(Config::RewardType::Item),
                                        events.CurEvent->need_item_idx, -1,
                                        BigInt(Morvasta::Define::ValueOr("event_cat_day_tip_value", 1) * eventTipCnt),
                                        false, {}, 0, {}, false, true, false, true);
    }

    // Cleared only now, since the payout and the goods above are worked out from both values.
    TipValue = 0;
    eventTipCnt = 0;
    ShowPile(false);
    // The payout needs a label of its own because ShowPile has just hidden the pile's.
    if (GetValueUI) {
        GetValueUI->UpdateValue(Morvasta::MvUtility::CalculateMoneyToShortString(pay), false);
        GetValueUI->Object().SetActive(true);
        GetValueUI->Hide();
    }
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::Tip, 1, true);
}
