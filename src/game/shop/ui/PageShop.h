#pragma once

#include <array>

#include "core/EnumNames.h"
#include "core/Lifetime.h"
#include "game/ui/framework/PageBases.h"

class HudTopComponent;
class Label;
class ScrollView;
class Toggle;
class Button;

/// One tab of the shop page. The page rebuilds a tab by calling `Init` each time the tab's area is shown and after a
/// purchase that changes it; a tab keeps no link to the page.
class IShopContents : public Component {
public:
    virtual void Init() {}
};

/// The shop: a main area of six tabs and a world area of four, switched by a pair of toggles, over the currency bar.
/// Whoever sends the player here opens it by its class and, in the load callback, sets `FocusContents` (the tab to
/// scroll to) and `logPlace` (logged with "m_shop_enter"). A feature adds its tab to the page's layout with the id
/// of its slot (`PremiumContents`, `SuitcaseContents` ...) and a component derived from `IShopContents`.
class PageShop : public Morvasta::FullScreenUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageShop"};

    /// The index of each tab's slot; 0 to 5 are the main area, 6 to 9 the world area.
    NAMED_ENUM(ShopContentsType, None = -1, Premium, Package, PackageBadge, Suitcase, PiggyBank, Gem, Page2, PetGacha,
               WorldShopDayLimit, WorldShop, End);
    static constexpr ShopContentsType Package2 = ShopContentsType::Page2;
    NAMED_ENUM(Tab, None = -1, Main, World);

    void Describe(Fields& fields) override;

    // Set by openers before the page shows.
    void SetFocusContents(ShopContentsType type) { FocusContents = type; }
    void SetLogPlace(int place) { logPlace = place; }
    void SetOpenTab(Tab tab) { OpenTab = tab; }
    Tab GetOpenTab() const { return CurTab; }

    /// Rebuilds one tab, after a purchase or an opening changed what it shows.
    void UpdateContent(ShopContentsType contentsType);
    void UpdateContent(int contentsType) { UpdateContent(static_cast<ShopContentsType>(contentsType)); }
    IShopContents* Contents(ShopContentsType type) const;

    void ActivateShopHud(bool active);
    void ActivateWorldMapShopHud(bool active);
    void SetCurArea();
    /// Glides the current area to the focus tab, so that the tab stands in the middle of the view.
    void FocusScroll();
    void SubScribeWorldShopHud();

    void OnClickCash();
    void OnClickToggle(bool value);
    void OnClick_PiggyInfo();
    void Hide() override;

    /// Where the shop's own show steps run again: the gem button in the world area, the insufficient-gem popup.
    void RunShowBefore() { OnShowBefore(); }
    void RunShowAfter() { OnShowAfter(); }

    ShopContentsType FocusContents = ShopContentsType::None;
    int logPlace = -1;
    Tab CurTab = Tab::Main;
    Tab OpenTab = Tab::None;
    bool isInit = false;

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnShowAfter() override;
    void OnDeactivate() override;

private:
    static bool WorldOpen();
    Tab AreaOf(ShopContentsType type) const;
    void LogEnter();
    void LogWorldEnter();

    Ref<SceneObject> ToggleObj;
    Ref<SceneObject> MainArea;
    Ref<Toggle> MainAreaToggle;
    Ref<SceneObject> WorldArea;
    Ref<Toggle> WorldAreaToggle;
    Ref<SceneObject> WorldAreaLock;
    Ref<SceneObject> MoneyObj;
    Ref<HudTopComponent> hudTopComponent;
    Ref<Label> JellyText;
    Ref<Label> TicketText;
    Ref<ScrollView> ShopScroll;
    Ref<ScrollView> WorldShopScroll;
    Ref<Button> btnPiggyInfo;
    std::array<Ref<IShopContents>, static_cast<size_t>(ShopContentsType::End)> contents;

    Ref<SceneObject> jellyObj;
    Ref<SceneObject> ticketObj;
    Ref<ScrollView> selectScroll;
    Scope disposables;
};
