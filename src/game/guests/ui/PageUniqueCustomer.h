#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Lifetime.h"
#include "core/Signal.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

namespace Morvasta {
struct Customer_InfoData;
}
class Animator;
class Button;
class HudWorldPackageComponent;
class Image;
class Label;
class Toggle;

/// The ability text of a customer's level: its type's text with the value.
std::string CustomerAbilityText(int type, int value, const std::string& name = {});

/// One named guest in the collection: its picture, its first ability and how it is gained, or its level once owned.
class ItemUniqueCustomer : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemUniqueCustomer";
    enum class CATEGORY { SEASONAL = 1, ONETIME = 2, SPECIAL = 3 };
    enum class UNLOCK_TYPE {
        NONE = 0,
        STAGE = 1,
        SEASONAL = 2,
        ONETIME = 3,
        INAPP = 4,
        INVITE = 5,
        MINIGAME = 6,
        EVENT = 7
    };

    void Describe(Fields& fields) override;

    void Init(int customerIdx, CATEGORY category);
    void RedrawInfo();
    void RefreshLevelText();
    void OnClick_Customer();
    void OnClick_Ads();

    int CustomerIdx() const { return customerIdx; }
    CATEGORY CustomerCategory() const { return category; }
    /// A guest to be had now, in the running one-time event or the merge festival: it leads the list with its time.
    bool IsOnOffer() const;
    /// The seconds left of the one-time event that brings this guest.
    void RedrawTimer(int seconds);
    /// The card a tap opens the guest's detail by.
    Button* Card() const { return customerBtn.Get(); }
    int CustomerOrder() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void RedrawInfo_Special();

    int customerIdx = 0;
    float timer = 0;
    CATEGORY category = CATEGORY::SEASONAL;
    UNLOCK_TYPE unlock_type = UNLOCK_TYPE::NONE;
    const Morvasta::Customer_InfoData* info = nullptr;
    HandlerId unlockWatch = HandlerId::None;

    Ref<Animator> anim;
    Ref<Button> customerBtn;
    Ref<Button> btnAds;
    Ref<Label> textName;
    Ref<Label> textDesc;
    Ref<Label> textLockDesc;
    Ref<Label> levelText;
    Ref<Image> imgCat;
    Ref<Image> imgLockCat;
    Ref<Image> imgLockDim;
    Ref<Image> imgLockShadow;
    Ref<Image> imgReddot;
    Ref<SceneObject> imgLockIcon;
    Ref<SceneObject> objUpgradeReddot;
    Ref<SceneObject> levelObj;
    Ref<SceneObject> eventTimeObj;
    Ref<Label> eventTimeText;
};

/// The customer tab of the collection page: the named guests by kind, owned ones first.
class PageUniqueCustomer : public Component {
public:
    enum class TAP { SEASONAL = 1, ONETIME = 2, SPECIAL = 3 };

    void Describe(Fields& fields) override;

    /// Shows the tab, on the first kind whose toggle shows.
    void Open();
    void OnClick_Toggle(TAP selected);
    /// The page is leaving: every owned guest counts as seen.
    void SetNoti();
    const std::vector<Ref<ItemUniqueCustomer>>& Cells() const { return itemList; }

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void CreateUniqueCustomerList();
    void RefreshEventInfo();
    /// The one-time tab's way to the event, or the time to the next one once this one has nothing left.
    void ActivateOneTimeEventShortCutBtn();
    void ShowEventTime(int seconds);
    void OnClick_EventShortCut();
    void SortList();
    void DrawCustomer();
    /// While the guests' tutorials run, names the tab and the cell they point at.
    void AddTutorialRegister();
    /// The guest package's chance offer, once ever, for a player who has a visiting guest.
    void OpenPackage();
    /// The one-time tab's package button of the guest package.
    void OpenHudPackage();

    TAP tap = TAP::SPECIAL;
    std::vector<Ref<ItemUniqueCustomer>> itemList;
    Ref<Toggle> toggleSeasonal;
    Ref<Toggle> toggleOneTime;
    Ref<Toggle> toggleSpecial;
    Ref<Label> title;
    Ref<Label> desc;
    Ref<SceneObject> list;
    Ref<Button> eventShortCutBtn;
    Ref<SceneObject> eventShortCutBtnObj;
    Ref<SceneObject> eventTimeObj;
    Ref<Label> eventTime;
    Scope seasonal_disposables;
    std::vector<Ref<HudWorldPackageComponent>> customerPackages;
    Scope oneTime_disposables;
    DateTime nextEventStartTime;
    float timer = 0;
};

/// One level's ability in a guest's detail: locked until the guest reaches it.
class ItemCustomerAddAbility : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int customerIdx, int abilityIdx);
    void UnlockAbilty();
    void PlayUnlockAni();

private:
    Routine ShowUnlocked();

    Ref<Image> abilityImage;
    Ref<Label> abilityLevel;
    Ref<Label> ability;
    Ref<SceneObject> abilityLock;
    Ref<SceneObject> fx_ItemEventQuest;
};

/// A guest's detail: its four level abilities, its partner, and the level-up for tickets.
class PopupCustomerDetail : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupCustomerDetail"};

    void Describe(Fields& fields) override;
    void Init(int customerIdx, int type, bool activeShortCutBtn);
    void OnClick_Upgrade();
    void OnClick_ShortCutSpecial();
    void OnClick_OneTimeEvent();

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void LevelUp();
    static int TicketCost();
    static int Tickets();

    int level = 1;
    int customerIdx = 0;
    const Morvasta::Customer_InfoData* data = nullptr;
    std::vector<Ref<ItemCustomerAddAbility>> customerAbilities;
    Scope ticketWatch;

    Ref<Label> hudTicket;
    Ref<Label> customerName;
    Ref<Label> customerLevel;
    Ref<Label> synergyDesc;
    Ref<Label> synergyAbilityText;
    Ref<Label> upgradeTicket;
    Ref<Label> guideText;
    Ref<Image> customerSprite;
    Ref<Image> customerLockSprite;
    Ref<Image> synergyCharacterSprite;
    Ref<SceneObject> synergy;
    Ref<SceneObject> synergyCharacterGet;
    Ref<SceneObject> synergyCharacterLock;
    Ref<SceneObject> upgradeBtnObj;
    Ref<SceneObject> upgradeBtnFx;
    Ref<SceneObject> guide;
    Ref<SceneObject> shortCutSpecialRoot;
    Ref<Button> upgradeBtn;
    Ref<Button> shortCutSpecialBtn;
    Ref<Button> shortCutOneTimeEventBtn;
    Ref<Image> shortCutOneTimeEventBtnIcon;
};

/// The news that a named guest has joined the collection.
class PopupGetUniqueCustomerMsg : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupGetUniqueCustomerMsg"};

    void Describe(Fields& fields) override;
    void Init(int uniqueCustomerIdx);

private:
    void OnShowBefore() override;

    int uniqueCustomerIdx = 0;
    Ref<Image> imgBG;
    Ref<Image> imgIcon;
    Ref<Label> textTitle;
    Ref<Label> textDesc;
};

/// A named guest shown from a reward: who it is, how it is met, and its partner.
class PopupUniqueCustomerInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupUniqueCustomerInfo"};

    void Describe(Fields& fields) override;
    void Init(int eventIdx, int uniqueIdx);

private:
    Ref<Image> imgIcon;
    Ref<Image> imgBGTile;
    Ref<Label> textTitle_1;
    Ref<Label> textDesc;
    Ref<SceneObject> obj_Synergy;
    Ref<SceneObject> obj_SynergyLock;
    Ref<Label> text_SynergyInfo;
    Ref<Label> text_Synergy;
};
