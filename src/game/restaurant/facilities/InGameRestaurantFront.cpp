/*
 * Shows what a car pays at the windows and gathers its tips in a pile. Init requests the floating
 * texts and the normal pile, which arrive later through callbacks, so AddTip and ShowValueEffect
 * hold early amounts in the pending fields until those callbacks hand them over. The event pile is
 * requested separately, by SetTipEvent, and once it stands a random draw in AddTip splits the tips
 * between the two. The path setters only store what they are given, apart from the order path,
 * which is also tightened.
 */
#include "game/restaurant/facilities/InGameRestaurantFront.h"

#include "core/Random.h"
#include "engine/assets/Catalogue.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BuffSystem.h"
#include "game/restaurant/facilities/Tip.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/ui/framework/UISystem.h"

namespace {

// Asked afresh at each payment, so the mark follows a buff that starts or ends during play.
bool PriceBuffShown() {
    return GameRoot::BuffSystem().HasBuff(BuffSystem::BuffType::CostomerPrice, BuffSystem::BuffTarget::SlotGroupAll);
}

}  // namespace

REGISTER_COMPONENT(InGameRestaurantFront);

namespace {

/// The order path all but follows its cells, so that a car crawls straight between the windows.
constexpr float kOrderPathControlLength = 0.01f;

}  // namespace

void InGameRestaurantFront::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("ValueEffectTrans", ValueEffectTrans);
    fields.Link("OrderTrans", OrderTrans);
    fields.Link("ReceiveTrans", ReceiveTrans);
    fields.Link("StaffTrans", StaffTrans);
    fields.Link("ReceiveStaffTrans", ReceiveStaffTrans);
}

void InGameRestaurantFront::Init() {
    GameRoot::UISystem().LoadFloatingUI<InGameItemValue>({this, [this](InGameItemValue& text) {
                                                              text.Init(ValueEffectTrans.Get());
                                                              itemValueUI = text;
                                                              text.Object().SetActive(false);
                                                              // A car may have paid before the text came.
                                                              if (pendingValue) {
                                                                  ShowValueEffect(
                                                                      *std::exchange(pendingValue, std::nullopt));
                                                              }
                                                          }});
    GameRoot::UISystem().LoadFloatingUI<InGamePriceUp>({this, [this](InGamePriceUp& mark) {
                                                            mark.Init(ValueEffectTrans.Get());
                                                            priceUpUI = mark;
                                                            mark.Object().SetActive(false);
                                                        }});
    LoadPile(false);
    // Whether to follow the event flag is decided here, once per Init: other game types, and an
    // event neither opened nor lock-open at this moment, get no subscription.
    if (GameRoot::CurGameType() == GameType::Main) {
        const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
        if (events.IsOpened || events.IsLockOpen) events.TipEvent.Subscribe(this, [this](bool on) { SetTipEvent(on); });
    }
}

void InGameRestaurantFront::LoadPile(bool event) {
    Catalogue::Instantiate(this, event ? "InGame/TipMilk" : "InGame/Tip", &Object())
        .Then([this, event](SceneObject& made) {
            Tip* pile = made.Get<Tip>();
            // Without a Tip component the object is dropped and the reference stays null, so
            // AddTip goes on holding tips as pending.
            if (!pile) return made.Destroy();
            made.SetName(event ? "TipEvent" : "Tip");
            made.SetPosition(ValueEffectTrans->Position());
            if (event) pile->SetEventTip();
            pile->AddPrice(0, false, false);
            if (event) {
                EventTipPile = pile;
                return;
            }
            // AddTip pays into the pile directly from here on, so the held sum is handed over
            // once: tips of 30 and 20 arrive as a single 50.
            TipPile = pile;
            // Tips that came before the pile.
            if (pendingTip > BigInt(0)) pile->AddPrice(std::exchange(pendingTip, 0), pendingCritical, pendingUnique);
        });
}

void InGameRestaurantFront::SetEnterPath(InGamePath& path) {
    EnterPath = path;
}

void InGameRestaurantFront::SetExitPath(InGamePath& path) {
    ExitPath = path;
}

void InGameRestaurantFront::SetOrderPath(InGamePath& path) {
    OrderPath = path;
    path.SetControlLength(kOrderPathControlLength);
}

void InGameRestaurantFront::SetTipEvent(bool on) {
    // Turning the flag off leaves a standing pile alone; this class removes it only in OnDestroy.
    if (!on || EventTipPile || eventPileRequested) return;
    // Set before loading, because EventTipPile stays null until the object arrives and a second
    // "on" would otherwise request another pile.
    eventPileRequested = true;
    LoadPile(true);
}

void InGameRestaurantFront::ShowValueEffect(const BigInt& price) {
    // One price is held, not a sum: after early payments of 100 and 250, the text shows 250 when
    // it comes.
    if (!itemValueUI) pendingValue = price;
    if (itemValueUI) {
        itemValueUI->UpdateValue(Morvasta::MvUtility::CalculateMoneyToString(price), false);
        itemValueUI->Object().SetActive(true);
        itemValueUI->Hide();
    }
    if (PriceBuffShown() && priceUpUI) {
        priceUpUI->Show();
        priceUpUI->Hide();
    }
}

void InGameRestaurantFront::AddTip(const BigInt& tipPrice, bool critical, bool isUnique) {
    SoundPlayer::SpacePlaySound("effect_tipappear", Object());
    Tip* pile = TipPile.Get();
    if (EventTipPile) {
        // The setting is a percentage: at 30, draws of 1 to 30 go to the event pile and the rest
        // to the normal one. The fallback of 0 lies below the lowest draw, so no tip is diverted.
        const int draw = Random::Range(1, 101);
        if (draw <= Morvasta::Define::ValueOr("event_cat_day_tip_time", 0)) pile = EventTipPile.Get();
    }
    if (pile) {
        pile->AddPrice(tipPrice, critical, isUnique);
        return;
    }
    // Held tips merge into one, so a single critical or unique tip marks the whole sum.
    pendingTip += tipPrice;
    pendingCritical |= critical;
    pendingUnique |= isUnique;
}

Tip* InGameRestaurantFront::GetActiveTip() const {
    return TipPile && TipPile->isActive() ? TipPile.Get() : nullptr;
}

void InGameRestaurantFront::OnDestroy() {
    if (TipPile) TipPile->Object().Destroy();
    if (EventTipPile) EventTipPile->Object().Destroy();
}
