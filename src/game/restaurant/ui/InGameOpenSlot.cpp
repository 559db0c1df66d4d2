/*
 * Offers a machine for sale: its dish, its price and a button that can be pressed only while the
 * player's money covers the price. `SetPrice` starts the watch on the money, and a press runs the
 * stored action, switches the panel off and ends the watch.
 */
#include "game/restaurant/ui/InGameOpenSlot.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/restaurant/facilities/StageRecords.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"

REGISTER_COMPONENT(InGameOpenSlot);

namespace {

constexpr float kSidePivot = 0.15f;

}  // namespace

void InGameOpenSlot::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("img", img);
    fields.Link("menuName", menuName);
    fields.Link("OpenPrice", OpenPrice);
    fields.Link("OpenBtn", OpenBtn);
    fields.OptionalLink("UIRectTrans", UIRectTrans);
    fields.OptionalLink("ArrowRectTrans", ArrowRectTrans);
}

void InGameOpenSlot::OnCreate() {
    OpenBtn->onClick.Add(this, [this] { OnClickBtn(); });
    struct Guided {
        int stage;
        TutorialIdent ident;
    };
    // Lets the tutorial find the button on these three stages. The stage is checked once, when the
    // panel is created.
    for (const Guided& guided :
         {Guided{1, TutorialIdent::Stage1_OpenSlotBtn}, Guided{2, TutorialIdent::Stage2_OpenSlotBtn},
          Guided{10001, TutorialIdent::Stage10001_OpenSlotBtn}}) {
        if (StageRecords::CurStageIdx() == guided.stage)
            OpenBtn->Object().GetOrAdd<TutorialRegister>().AddData(guided.ident);
    }
}

void InGameOpenSlot::SetImage(const ::Sprite& spr) {
    img->SetSprite(spr);
}

void InGameOpenSlot::SetText(int slotGroup) {
    // A machine without a dish keeps the name shown before.
    if (const auto food = StageRecords::FoodOf(slotGroup)) menuName->SetKey(food->name);
}

void InGameOpenSlot::SetPrice(const BigInt& value) {
    // Stored before the watch starts, because the watch compares the money with this field.
    Price = value;
    moneyWatch.Clear();
    if (Price <= BigInt(0)) {
        OpenPrice->SetKey("str_free");  // follows a change of language
    } else {
        OpenPrice->SetText(Morvasta::MvUtility::CalculateMoneyToString(Price));
    }
    SubscribeMoney();
}

void InGameOpenSlot::SubscribeMoney() {
    // The exact amount is enough: at a price of 500 the button is off at 499 and on at 500.
    GameRoot::UserData().CurMode->Money.Subscribe(
        moneyWatch, [this](const BigInt& money) { OpenBtn->SetInteractable(money >= Price); });
}

void InGameOpenSlot::SetDir(int dir) {
    PointPanelAt(UIRectTrans.Get(), ArrowRectTrans.Get(), dir, kSidePivot);
    KeepPanelOnScreen(UIRectTrans.Get(), kSidePivot);
}

void InGameOpenSlot::OnClickBtn() {
    // Empties `btnAction` before the call, so one stored action runs once, and an action that
    // stores a new one does not have it wiped afterwards.
    std::exchange(btnAction, nullptr)();
    Object().SetActive(false);
    moneyWatch.Clear();
}
