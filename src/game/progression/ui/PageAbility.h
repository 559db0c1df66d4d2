#pragma once

class PageUniqueCustomer;
class Toggle;

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;
class ScrollView;

/// One ability on the abilities tab: its icon, level, value now and next, and the gem price of the next step.
class ItemAbility : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemAbility";

    void Describe(Fields& fields) override;

    /// Draws the cell for an ability; `lateUnlock` redraws it while the unlock still plays.
    void Set(int ability, bool isUnlock, bool lateUnlock = false);
    void UpdateCash(bool isUnlock);
    void OnClickItem();

    // The steps of the unlock, in the order the unlock plays them.
    void RefreshInLock();
    void Refresh();
    void Unlock();

    /// An owned ability's value now and at its next level, in the sizes of their own that its value label shows them
    /// in, a font each.
    static std::string ValueChange(const std::string& now, const std::string& next);
    /// The font size of that label's style, which those sizes are of.
    static constexpr float kValueFontSize = 44;

    int AbilityIdx() const { return abilityIdx; }
    int Cost() const { return cost; }
    /// (ability, unlocked): the page redraws the other cells.
    Callback<int, bool> UpdateCallback;

private:
    void OnCreate() override;
    void RegisterForTutorials();
    void PlayUnlock();
    void PlayLevelUp();

    Ref<Image> icon;
    Ref<Image> iconLocked;
    Ref<SceneObject> lockObj;
    Ref<Label> levelText;
    Ref<Label> valueText;
    Ref<Label> descText;
    Ref<Button> buyBtn;
    Ref<Label> priceText;
    Ref<SceneObject> gemIcon;
    Ref<SceneObject> maxMark;

    int abilityIdx = -1;
    int MaxLevel = 20;
    int cost = 999999999;
    bool unlocking = false;
};

/// The collection page: the abilities tab, every ability bought and levelled with gems strictly in order, and the
/// named guests' tab.
class PageAbility : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageAbility"};
    enum class TAP { ABILITY = 0, CUSTOMER = 1 };

    void Describe(Fields& fields) override;
    void SelectTab(TAP tab);
    /// The guests' tab shows once a guest is owned or one of their red dots is on.
    static bool CustomerTabShown();

    /// Redraws every cell but `except`, so that the next ability's button invites after an unlock.
    void UpdateList(int except, bool isUnlock);
    const std::vector<Ref<ItemAbility>>& Items() const { return items; }

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideBefore() override;

    Ref<ScrollView> scroll;
    Ref<SceneObject> list;
    Ref<Label> gemText;
    /// The caption above the tabs, which tells of the tab shown.
    Ref<Label> pageDesc;
    Ref<SceneObject> lockNotice;
    Ref<SceneObject> abilityContent;
    Ref<SceneObject> customerContent;
    Ref<Toggle> abilityTab;
    Ref<Toggle> customerTab;
    Ref<SceneObject> tabs;
    Ref<SceneObject> gemPill;
    Ref<SceneObject> ticketPill;
    Ref<Label> ticketText;
    Ref<PageUniqueCustomer> customerPage;
    std::vector<Ref<ItemAbility>> items;
    Scope disposables;
};

/// The same list of abilities as a popup.
class PopupAbility : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupAbility"};

    void Describe(Fields& fields) override;
    void UpdateList(int except, bool isUnlock);

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideBefore() override;

    Ref<ScrollView> scroll;
    Ref<SceneObject> list;
    std::vector<Ref<ItemAbility>> items;
};
