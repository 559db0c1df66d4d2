#include "game/ui/hud/HudTopComponent.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(HudTopComponent);
REGISTER_COMPONENT(CurrencyIconConvert);

namespace {

constexpr int kFirstStage = 1;
/// The gem counter's right edge, leaving room for its buy button or not.
constexpr Vec2 kCashEdgeWithShop{-52, 0};
constexpr Vec2 kCashEdgeWithoutShop{-10, 0};
/// The shop's log place of the gem plus.
constexpr int kGemPlusPlace = 2;
/// The first amount that the counter writes with a unit letter, which is explained once when it first shows.
constexpr int kFirstLetteredAmount = 1000;
constexpr std::string_view kLettersToldKey = "VriskMoneyLettersTold";

/// `counter` is the money's counter, and `hanging` what hangs under it while shown.
void TellTheLettersOnce(const BigInt& money, const SceneObject& counter, const SceneObject& hanging) {
    if (money < kFirstLetteredAmount || Preferences::HasKey(kLettersToldKey)) return;
    // Told where the player reads the money, on the HUD once it has slid in and nothing lies over it: over a popup or
    // a page it would lie on their own texts and buttons (the offers that greet a returning player are pages that
    // open while the HUD comes in), and a tutorial's talk would hide it. The next change of the money after that
    // tells it.
    Morvasta::UISystem& ui = GameRoot::UISystem();
    const HUDTotal* hud = ui.GetShownUI<HUDTotal>();
    if (!ui.IsAllHidePopup() || !hud || !hud->IsAppear() || ui.IsPageShownOver(*hud)) return;
    if (GameRoot::TutorialSystem().IsActive()) return;
    Preferences::SetInt(kLettersToldKey, 1);
    // Under the money that it tells of, where the player's eyes are, between the side columns and as far down as
    // it takes to hide none of the HUD's buttons and nothing of the floor: no machine, counter or guest in a queue.
    Rect area = Canvas::ScreenRect(counter);
    if (hanging.IsActiveInHierarchy()) area = area.Union(Canvas::ScreenRect(hanging));
    std::vector<Rect> keepClear = hud->SideButtonAreas();
    const Rect screen = Canvas::ScreenRect(hud->Object());
    float left = screen.min.x;
    float right = screen.max.x;
    for (const Rect& button : keepClear) {
        if (button.Center().x < screen.Center().x)
            left = std::max(left, button.max.x);
        else
            right = std::min(right, button.min.x);
    }
    std::ranges::copy(hud->BarAreas(), std::back_inserter(keepClear));
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (const InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr) {
        std::ranges::copy(stage->FloorOnScreen(), std::back_inserter(keepClear));
        if (const Camera* camera = Camera::Main()) {
            for (const Rect& queue : stage->QueuesInTheWorld())
                keepClear.push_back(camera->WorldToScreen().Apply(queue));
        }
    }
    GameRoot::UISystem().OpenUI<PopupToastSmall>(
        {GameRoot::Lifetime(), [area, left, right, keepClear = std::move(keepClear)](PopupToastSmall& toast) {
             toast.SetText("str_money_letters_toast");
             toast.StandUnder(area, left, right, keepClear);
         }});
}

std::string Digits(int value) {
    return std::to_string(value);
}

bool PastFirstStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx > kFirstStage;
}

}  // namespace

void HudTopComponent::Describe(Fields& fields) {
    fields.Link("MoneyText", MoneyText);
    fields.OptionalLink("MoneyBtn", MoneyBtn);
    fields.OptionalLink("MoneyBtn2", MoneyBtn2);
    fields.Link("BoostEffectObj", BoostEffectObj);
    fields.Link("TotalBuffValueObj", TotalBuffValueObj);
    fields.Link("buffValueText", buffValueText);
    fields.Link("CashText", CashText);
    fields.Link("CashRoot", CashRoot);
    fields.Link("CashBtn", CashBtn);
    fields.OptionalLink("CashPlus", CashPlus);
}

void HudTopComponent::OnCreate() {
    CashBtn->onClick.Add(this, &HudTopComponent::OnClickCashShop);
    if (MoneyBtn) MoneyBtn->onClick.Add(this, &HudTopComponent::OnClick_Money);
    if (MoneyBtn2) MoneyBtn2->onClick.Add(this, &HudTopComponent::OnClick_Money);
}

void HudTopComponent::Binding(bool _activeTotalBuffValueObj) {
    activeTotalBuffValueObj = _activeTotalBuffValueObj;
    disposables.Clear();
    revenueDisposables.Clear();

    UserDataSystem& user = GameRoot::UserData();
    MoneyText->SetText(Morvasta::MvUtility::CalculateMoneyToString(user.CurMode->Money));
    CashText->SetText(Digits(user.Cash));
    user.HUDMoney.Subscribe(disposables, [this](const BigInt& money) {
        MoneyText->SetText(Morvasta::MvUtility::CalculateMoneyToString(money));
        TellTheLettersOnce(money, MoneyText->Object(), *TotalBuffValueObj);
    });
    user.HUDCash.Subscribe(disposables, [this](int cash) { CashText->SetText(Digits(cash)); });

    // The value comes from the buffs, the staff skins, the pets and the boost, which it follows while bound.
    const bool showBuffs =
        GameRoot::CurGameType() != GameType::DailyAdventure && PastFirstStage() && activeTotalBuffValueObj;
    TotalBuffValueObj->SetActive(showBuffs);
    if (showBuffs) {
        const auto refresh = [this] { RefreshTotalBuffValue(); };
        GameRoot::BuffSystem().BuffList().countChanged.Add(disposables, refresh);
        user.StaffSkinData.skinTotalValue.OnChange(disposables, refresh);
        user.petTotalValueProperty.OnChange(disposables, refresh);
        const ::BoostSystem& boost = GameRoot::BoostSystem();
        boost.BoostIncreamentValueTopUI.OnChange(disposables, refresh);
        boost.IsBoost.OnChange(disposables, refresh);
        boost.multiRevenue.OnChange(revenueDisposables, [this](int multi) {
            if (multi <= 1) return;
            revenueDisposables.Clear();
            RefreshTotalBuffValue();
        });
        RefreshTotalBuffValue();
    }

    RefreshCashButton();
    CashRoot->SetActive(PastFirstStage());
}

void HudTopComponent::RefreshCashButton() {
    // Until the shop opens the gems are a plain counter, without their plus.
    const bool shopOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, false);
    CashBtn->acceptsTouches = shopOpen;
    if (CashPlus) CashPlus->SetActive(shopOpen);
    CashRoot->SetOffsets(CashRoot->OffsetMin(), shopOpen ? kCashEdgeWithShop : kCashEdgeWithoutShop);
}

void HudTopComponent::Unbinding() {
    disposables.Clear();
    revenueDisposables.Clear();
    cb_CashBtn = nullptr;
}

void HudTopComponent::RefreshTotalBuffValue() {
    buffValueText->SetText(ProjectUtility::GetThousandCommaText(ProjectUtility::GetRealTotalValue()) + "%");
    const auto& treats = GameRoot::TreatSystem().treatInfoList;
    ActivateBoostEffect(std::ranges::any_of(treats, [](const TreatSystem::TreatPtr& treat) {
        return treat->treatTable.buff_type == static_cast<int>(BuffSystem::BuffType::Boost) &&
               treat->remainTimeProperty.Value() >= 1;
    }));
}

void HudTopComponent::ActivateBoostEffect(bool active) {
    BoostEffectObj->SetActive(active);
}

void HudTopComponent::OnClickCashShop() {
    if (cb_CashBtn) return cb_CashBtn();
    GameRoot::UISystem().OpenUI<PageShop>({this, [](PageShop& page) {
                                               page.FocusContents = PageShop::ShopContentsType::Gem;
                                               page.logPlace = kGemPlusPlace;
                                           }});
}

void HudTopComponent::OnClick_Money() {
    if (!PastFirstStage() || !activeTotalBuffValueObj) return;
    GameRoot::UISystem().OpenUI<PopupTreat>({this, [](PopupTreat& popup) { popup.Init(); }});
}

SceneObject& HudTopComponent::GetMoneyRect() const {
    return *MoneyText->Object().Parent();
}

SceneObject& HudTopComponent::GetCashRect() const {
    return *CashRoot;
}

Vec2 HudTopComponent::GetCashPos() const {
    return CashText->Object().Position();
}

void CurrencyIconConvert::Describe(Fields& fields) {
    fields.Value("currency", currency);
}

void CurrencyIconConvert::OnStart() {
    std::string name;
    switch (currency) {
        case currencyType::Money:
            if (const auto row = Morvasta::Currency::GetData(1)) name = row->img;
            break;
        case currencyType::MoneyCapacity:
            name = GameRoot::CurGameType() == GameType::Event ? "Dynamic_Icon_SeasonalGoldCapacity"
                                                              : "Dynamic_Icon_GameMoneyCapacity";
            break;
    }
    if (Image* image = Object().Get<Image>()) image->SetSprite(Config::GetDynamicImg(name));
}
