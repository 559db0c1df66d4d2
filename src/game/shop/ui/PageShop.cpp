/*
 * Runs the shop page, whose tabs sit in one array indexed by `ShopContentsType` and are split into
 * a main and a world area. A showing goes through `OnShowBefore`, which picks the area from
 * `OpenTab` and `FocusContents` and sets up its tabs, and then `OnShowAfter`, which scrolls to the
 * focused tab. Those requests must therefore be in place before the page is shown. `Hide` puts the
 * page back to the main area with no focus.
 */
#include "game/shop/ui/PageShop.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudTopComponent.h"

REGISTER_COMPONENT(PageShop);

namespace {

using Type = PageShop::ShopContentsType;

/// The last tab of the main area.
constexpr int kLastMainSlot = static_cast<int>(Type::Gem);
// Handed to `ScrollTo` as its inverse, 1 / 0.4 = 2.5.
constexpr float kFocusSeconds = 0.4f;
/// The gem button in the world area rebuilds the main area before it scrolls there.
constexpr float kRefocusDelay = 0.1f;
// Must follow the order of `ShopContentsType`, because `Describe` links the name at each position
// to the content slot of the same number.
constexpr const char* kSlotIds[] = {"PremiumContents",   "PackageContents",  "PackageBadgeContents", "SuitcaseContents",
                                    "PiggyBankContents", "GemContents",      "WorldPackageContents", "PetGachaContents",
                                    "DayLimitContents",  "WorldShopContents"};
// Catches a missing or surplus name, but not two that are swapped.
static_assert(std::size(kSlotIds) == static_cast<size_t>(Type::End));

// The main game has no event mission to report and logs -1.
int MissionOrder() {
    if (GameRoot::CurGameType() == GameType::Main) return -1;
    return GameRoot::UserData().userEventData->MissionOrderProperty.Value();
}

// A negative record is logged as 0.
int PurchaseCount() {
    return std::max(0, GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::BuyInAppCountTotal));
}

// Pets at level 0 are in the list but not owned: levels 0, 1 and 3 count as 2.
int OwnedPets() {
    const auto& pets = GameRoot::UserData().PetData.Items();
    return static_cast<int>(std::ranges::count_if(pets, [](const auto& pet) { return pet->level.Value() > 0; }));
}

}  // namespace

void PageShop::Describe(Fields& fields) {
    FullScreenUI::Describe(fields);
    fields.OptionalLink("ToggleObj", ToggleObj);
    fields.Link("MainArea", MainArea);
    fields.OptionalLink("MainAreaToggle", MainAreaToggle);
    fields.Link("WorldArea", WorldArea);
    fields.OptionalLink("WorldAreaToggle", WorldAreaToggle);
    fields.OptionalLink("WorldAreaLock", WorldAreaLock);
    fields.Link("MoneyObj", MoneyObj);
    fields.Link("hudTopComponent", hudTopComponent);
    fields.Link("JellyText", JellyText);
    fields.Link("TicketText", TicketText);
    fields.Link("ShopScroll", ShopScroll);
    fields.Link("WorldShopScroll", WorldShopScroll);
    fields.OptionalLink("btnPiggyInfo", btnPiggyInfo);
    // A layout may leave tabs out, so users of `contents` have to expect empty slots.
    for (size_t slot = 0; slot < contents.size(); ++slot) fields.OptionalLink(kSlotIds[slot], contents[slot]);
}

void PageShop::OnCreate() {
    FullScreenUI::OnCreate();
    if (btnPiggyInfo) btnPiggyInfo->onClick.Add(this, &PageShop::OnClick_PiggyInfo);
    // The two toggles are one group: the main one's change tells both ways, so it alone is followed.
    if (MainAreaToggle) MainAreaToggle->onValueChanged.Add(this, &PageShop::OnClickToggle);
    // The parents are kept because the whole counter is switched on and off, not just its text.
    jellyObj = JellyText->Object().Parent();
    ticketObj = TicketText->Object().Parent();
    selectScroll = ShopScroll;
}

bool PageShop::WorldOpen() {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, true);
}

// Every type after `Gem` belongs to the world area, so a new main tab has to be placed before it
// in the enum. Callers deal with `None` themselves before asking.
PageShop::Tab PageShop::AreaOf(ShopContentsType type) const {
    return static_cast<int>(type) > kLastMainSlot ? Tab::World : Tab::Main;
}

// Gives null for an index outside the array as well as for a tab the layout lacks, so one null
// test covers both.
IShopContents* PageShop::Contents(ShopContentsType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(contents.size())) return nullptr;
    return contents[static_cast<size_t>(index)].Get();
}

// Also called by `OnClickCash` while the page is already open, so everything in it must bear being
// repeated.
void PageShop::OnShowBefore() {
    FullScreenUI::OnShowBefore();
    hudTopComponent->Binding(false);
    hudTopComponent->cb_CashBtn = {this, &PageShop::OnClickCash};

    // `OpenTab` serves one showing and is then cleared. A focused tab, handled below, overrides
    // it.
    if (OpenTab != Tab::None) CurTab = OpenTab;
    OpenTab = Tab::None;
    selectScroll = ShopScroll;

    const bool worldOpen = WorldOpen();
    if (WorldAreaToggle) WorldAreaToggle->SetInteractable(worldOpen);
    if (WorldAreaLock) WorldAreaLock->SetActive(!worldOpen);

    if (FocusContents != Type::None) {
        CurTab = AreaOf(FocusContents);
        selectScroll = CurTab == Tab::World ? WorldShopScroll : ShopScroll;
    }
    SetCurArea();
    selectScroll->SetVerticalPosition(1);

    // Cleared before subscribing again; otherwise each repeat would add another pair of
    // subscriptions.
    disposables.Clear();
    SubScribeWorldShopHud();
    // The piggy bank has a button of its own; its tab stays folded away.
    if (IShopContents* piggy = Contents(Type::PiggyBank)) piggy->Object().SetActive(false);

    // Only a focus on the world shop tab itself is logged as entering the world shop; other world
    // tabs are logged as a normal entry.
    if (FocusContents == Type::WorldShop) {
        LogWorldEnter();
    } else {
        LogEnter();
    }
    GameRoot::PluginSystem().TapjoyProp.UpdateReward();
    // From here on a toggle change redraws the area; before that it only records the tab.
    isInit = true;
}

void PageShop::LogEnter() {
    LogStageEvent("m_shop_enter", {{"place", logPlace}, {"mission", MissionOrder()}, {"count", PurchaseCount()}});
}

void PageShop::LogWorldEnter() {
    LogStageEvent("m_world_shop_enter", {{"pet", OwnedPets()}, {"count", PurchaseCount()}});
}

// Makes the page match `CurTab`: areas, toggles, counters and the tabs of the visible area.
void PageShop::SetCurArea() {
    const bool main = CurTab == Tab::Main;
    MainArea->SetActive(main);
    WorldArea->SetActive(!main);
    // Set silently so that `OnClickToggle` is not called, which would log an entry and come back
    // here.
    if (MainAreaToggle) MainAreaToggle->SetOnSilently(main);
    if (WorldAreaToggle) WorldAreaToggle->SetOnSilently(!main);
    const auto showToggles = [this] {
        if (ToggleObj) ToggleObj->SetActive(WorldOpen());
    };
    showToggles();
    // Applied a second time at the end of the frame, so that it holds over changes made in the
    // meantime.
    GameRoot::WaitEndFrameCallback({this, showToggles});

    ActivateShopHud(main);
    ActivateWorldMapShopHud(!main);
    for (int slot = 0; slot < static_cast<int>(contents.size()); ++slot) {
        IShopContents* tab = contents[static_cast<size_t>(slot)].Get();
        // Skips empty slots and the tabs of the hidden area, which are set up when their area is
        // opened. With the main area showing, the first slot after `Gem` gives false against true
        // and is passed over.
        if (!tab || (slot <= kLastMainSlot) != main) continue;
        tab->Init();
    }
}

void PageShop::OnShowAfter() {
    FullScreenUI::OnShowAfter();
    FocusScroll();
}

// Scrolls only if the focused tab lies in the area on show, with no focus counting as main.
// Running movement is stopped first so that it does not work against the new scroll.
void PageShop::FocusScroll() {
    const Tab focusArea = FocusContents == Type::None ? Tab::Main : AreaOf(FocusContents);
    if (CurTab != focusArea) return;
    ScrollView& scroll = *selectScroll;
    SceneObject& content = scroll.Content();
    scroll.StopMovement();
    Tweens::Kill(content);
    IShopContents* tab = Contents(FocusContents);
    if (!tab) return;
    // The tab comes to the middle of the view, or as near as the content's ends allow.
    scroll.ScrollTo(tab->Object(), 1 / kFocusSeconds, {0, 0}, Ease::OutQuart);
}

// In the main area a scroll to the gem tab is enough. From the world area the page is prepared
// again as for a new showing, entry log included, and the scroll follows 0.1 s later.
void PageShop::OnClickCash() {
    FocusContents = Type::Gem;
    selectScroll = ShopScroll;
    if (CurTab == Tab::Main) {
        OnShowAfter();
        return;
    }
    CurTab = Tab::Main;
    OnShowBefore();
    WaitCallback(kRefocusDelay, {this, [this] { OnShowAfter(); }});
}

// True stands for the main area, as only the main toggle is followed.
void PageShop::OnClickToggle(bool value) {
    CurTab = value ? Tab::Main : Tab::World;
    if (!value) LogWorldEnter();
    if (isInit) SetCurArea();
}

void PageShop::OnClick_PiggyInfo() {
    GameRoot::UISystem().OpenUI<PopupPiggyBankInfo>();
}

// Lets other code redraw one tab after a change, as the offer page does once no-ads is bought. A
// missing tab is ignored.
void PageShop::UpdateContent(ShopContentsType contentsType) {
    if (IShopContents* tab = Contents(contentsType)) tab->Init();
}

void PageShop::ActivateShopHud(bool active) {
    MoneyObj->SetActive(active);
}

// `SetCurArea` always gives this the opposite of `ActivateShopHud`, so the money and the world
// counters are not shown together.
void PageShop::ActivateWorldMapShopHud(bool active) {
    if (jellyObj) jellyObj->SetActive(active);
    if (ticketObj) ticketObj->SetActive(active);
}

// The callbacks use this page's labels, so they are held in `disposables` and dropped when the
// page is deactivated.
void PageShop::SubScribeWorldShopHud() {
    UserDataSystem& user = GameRoot::UserData();
    user.GetItemData(Config::ItemIdx::DailyAdventureReward)->CountProperty.Subscribe(disposables, [this](int count) {
        JellyText->SetText(std::to_string(count));
    });
    user.GetItemData(Config::ItemIdx::DailyAdventureTicket)->CountProperty.Subscribe(disposables, [this](int count) {
        TicketText->SetText(std::to_string(count));
    });
}

void PageShop::Hide() {
    FullScreenUI::Hide();
    // The notice state is set first, and the red dot is then refreshed from it.
    GameRoot::EcpmAdsSystem().SetEcpmNoti();
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::EcpmNoti);
    // Focus, area and log place hold for one showing; left in place, they would steer the next
    // one.
    FocusContents = Type::None;
    CurTab = Tab::Main;
    selectScroll = ShopScroll;
    logPlace = -1;
    isInit = false;
    hudTopComponent->Unbinding();
}

// Ends the counter subscriptions, which `Hide` does not do. The top bar may already have been
// unbound by `Hide`, so `Unbinding` can run twice in a row.
void PageShop::OnDeactivate() {
    FullScreenUI::OnDeactivate();
    disposables.Clear();
    hudTopComponent->Unbinding();
}
