/*
 * Drives the popups around a daily adventure run: the objective, the clear, the failure, giving
 * up, the difficulty warning, a social page notice and the points' multiplier. Run data such as
 * the day's table rows and mission type is read from DailyAdventureSystem when a popup is about to
 * show, so that system must be filled in first. The clear, failure and give-up popups end by
 * handing control to its ChangeMainGame, the first two only after their reward effect has called
 * back. The difficulty and multiplier popups get their content from a separate call, Init or Show.
 */
#include "game/adventure/ui/DailyAdventurePopups.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/InterstitialAds.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/collection/ui/PageCostume.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/GameRewardData.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Links.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(DailyAdventure_PopupTargetInfo);
REGISTER_COMPONENT(DailyAdventure_PopupRewardReceive);
REGISTER_COMPONENT(DailyAdventure_PopupFailed);
REGISTER_COMPONENT(DailyAdventure_PopupGiveupMessage);

namespace {

using MissionType = Config::E_DAILYADVENTURE_MISSION_TYPE;

/// The interstitial follows a clear from the fourth one on.
constexpr int kClearsBeforeInterstitial = 3;

// Both numbers must match, because an index has meaning only within its reward type: the money
// index under another type is not money.
bool IsMoney(int type, int idx) {
    return type == static_cast<int>(Config::RewardType::Currency) && idx == static_cast<int>(Config::CurrencyID::Money);
}

/// Which of the three mission pictures a mission shows.
int MissionPicture(MissionType mission) {
    // The result is an index into the popup's missionImages. CUSTOMER_ALONE gives 2, the third
    // picture, and a mission type without a case of its own falls back to 0.
    if (mission == MissionType::CUSTOMER_ALONE) return 2;
    if (mission == MissionType::CUSTOMER_COUNTDOWN) return 1;
    return 0;
}

}  // namespace

// The objective

void DailyAdventure_PopupTargetInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("titleText", titleText);
    fields.Link("descText", descText);
    fields.Link("okBtn", okBtn);
    fields.Links("missionImages", missionImages);
}

void DailyAdventure_PopupTargetInfo::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { Hide(); });
}

// Refills the popup on each show, since the run can differ from the last one. Without an info row
// the title, description and picture sprite keep what they had, but the mission picture is still
// chosen from curMissionType. The banner is hidden here and brought back in OnHideAfter, so the
// two must stay paired.
void DailyAdventure_PopupTargetInfo::OnShowBefore() {
    UIBase::OnShowBefore();
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    if (run.infoTb) {
        titleText->SetKey(run.infoTb->title_desc);
        descText->SetText(run.GetMissionType_Desc(run.infoTb->objective_desc));
    }
    const int shown = MissionPicture(run.curMissionType);
    for (std::size_t i = 0; i < missionImages.size(); ++i) {
        if (!missionImages[i]) continue;
        // Each linked picture is switched, not just the chosen one, so the picture of an earlier
        // mission goes off. With shown at 2, pictures 0 and 1 are turned off and skipped, and only
        // picture 2 gets a sprite and an animation.
        missionImages[i]->SetActive(static_cast<int>(i) == shown);
        if (static_cast<int>(i) != shown) continue;
        // The picture is the day's dungeon.
        if (Image* picture = missionImages[i]->Get<Image>(); picture && run.infoTb) {
            picture->SetSprite(Config::GetDynamicImg(run.infoTb->icon));
        }
        if (Animator* animator = missionImages[i]->Get<Animator>()) {
            // The animation name is built from the mission type's enum name, so renaming an
            // enumerator changes which animation is asked for.
            animator->Play(Format("UI_Item_Dailymap{0}_Idle", EnumName(run.curMissionType)));
        }
    }
    GameRoot::PluginSystem().HideBanner(false);
}

void DailyAdventure_PopupTargetInfo::OnHideAfter() {
    GameRoot::PluginSystem().ShowBanner(MvMaxProp::BannerPosition::BottomCenter);
    UIBase::OnHideAfter();
}

// The clear

void DailyAdventure_PopupRewardReceive::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("rewardItems", rewardItems);
    fields.Link("descText", descText);
    fields.Link("okBtn", okBtn);
    fields.Link("adsBtn", adsBtn);
}

void DailyAdventure_PopupRewardReceive::OnCreate() {
    UIBase::OnCreate();
    DontCloseInteraction = true;
    okBtn->onClick.Add(this, &DailyAdventure_PopupRewardReceive::OnClickOk);
    adsBtn->onClick.Add(this, &DailyAdventure_PopupRewardReceive::OnClickAds);
}

// Resets both guards, because the same popup object may be shown again: isAds marks that the ad's
// extra reward was paid, and leaving marks that the way out has begun.
void DailyAdventure_PopupRewardReceive::OnShowBefore() {
    UIBase::OnShowBefore();
    isAds = false;
    leaving = false;
    // All slots go dark first, so a run with fewer rewards than the last one leaves no old item
    // visible.
    for (const Ref<ItemArticle>& item : rewardItems) {
        if (item) item->Object().SetActive(false);
    }
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    if (run.curTb) {
        const auto& values = run.curTb->reward_value;
        // The three reward columns are read in parallel and the shortest one decides, as does the
        // number of slots. Three values with only two types show two rewards.
        for (std::size_t i = 0; i < values.size() && i < rewardItems.size(); ++i) {
            if (i >= run.curTb->reward_type.size() || i >= run.curTb->reward_idx.size()) break;
            const int type = run.curTb->reward_type[i];
            const int idx = run.curTb->reward_idx[i];
            rewardItems[i]->Object().SetActive(true);
            // Money shows the amount the run worked out, rewardGold_UIValue, instead of the
            // table's number. Other rewards show the table value as it is.
            rewardItems[i]->Set(type, idx, 0, IsMoney(type, idx) ? run.rewardGold_UIValue : BigInt(values[i]));
        }
    }
    if (run.infoTb) {
        descText->SetText(LocalizeExtention::GetFormat("str_daily_dungeon_reward_desc",
                                                       LocalizeExtention::GetString(run.infoTb->title_desc)));
    }
}

void DailyAdventure_PopupRewardReceive::OnClickOk() {
    PlayReward(false);
}

// Two callbacks go to the ad. The first grants the reward and holds only a checked reference, so
// it still pays if the popup is gone by then. The second is tied to the popup and plays the
// doubled effect, which makes sense only while the popup exists.
void DailyAdventure_PopupRewardReceive::OnClickAds() {
    if (isAds || leaving) return;
    const Ref<DailyAdventure_PopupRewardReceive> popup{this};
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::DailyAdventure_OneMore,
                                                      [popup] {
                                                          // Paid once, whatever became of the popup during the ad.
                                                          if (popup && popup->isAds) return;
                                                          // Set before paying, so a repeated grant callback or
                                                          // another press of the ad button finds it true and
                                                          // stops.
                                                          if (popup) popup->isAds = true;
                                                          GameRoot::DailyAdventureSystem().SetClearReward();
                                                      },
                                                      {this, [this] { PlayReward(true); }});
}

// The common way out for both buttons, and leaving lets only the first call through. That keeps
// the clear from being counted twice and the main game from being entered twice. The doubled flag
// affects only the amounts given to the effect: a table value of 50 is passed as 100.
void DailyAdventure_PopupRewardReceive::PlayReward(bool doubled) {
    if (leaving) return;
    leaving = true;
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    GameRewardDatas rewards;
    if (run.curTb) {
        const auto& values = run.curTb->reward_value;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i >= run.curTb->reward_type.size() || i >= run.curTb->reward_idx.size()) break;
            rewards.AddRewardData(run.curTb->reward_type[i], run.curTb->reward_idx[i],
                                  doubled ? values[i] * 2 : values[i], -1);
        }
    }
    // Counted before the effect starts, so the callback below reads a total that includes this
    // clear. With three earlier clears the total becomes 4, which passes the test against 3.
    GameRoot::UserData().AddRecordCount(Config::RecordCountKeys::DailyAdventure_ClearCount, 1);
    const Vec2 from = Object().Position();
    Hide();
    // The callback is bound to the game root's lifetime and not to this popup, which is already
    // hiding. The return to the main game must happen even if the popup is destroyed first.
    ProjectUtility::PlayRewardEffect(
        from, rewards.GetList(),
        {GameRoot::Lifetime(),
         [] {
             GameRoot::DailyAdventureSystem().ChangeMainGame(true);
             const int clears = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::DailyAdventure_ClearCount);
             if (clears > kClearsBeforeInterstitial) {
                 ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType::DailyAdventure);
             }
         }},
        0, true, false);
}

// The fail

void DailyAdventure_PopupFailed::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("rewardText", rewardText);
    fields.Link("descText", descText);
    fields.Link("okBtn", okBtn);
    fields.Link("shortcuts", shortcuts);
    fields.Link("shopBtn", shopBtn);
    fields.Links("costumeBtns", costumeBtns);
    fields.Link("petBtn", petBtn);
}

// Every button ends in TakeReward. The plain OK passes -1 for no shortcut, and the others pass
// their BtnType as a number, which Leave tells apart by its sign. The tutorial check runs once at
// creation, not on each show.
void DailyAdventure_PopupFailed::OnCreate() {
    UIBase::OnCreate();
    DontCloseInteraction = true;
    okBtn->onClick.Add(this, [this] { TakeReward(-1); });
    shopBtn->onClick.Add(this, [this] { TakeReward(static_cast<int>(BtnType::Shop)); });
    for (const Ref<Button>& costume : costumeBtns) {
        costume->onClick.Add(this, [this] { TakeReward(static_cast<int>(BtnType::Costume)); });
    }
    petBtn->onClick.Add(this, [this] { TakeReward(static_cast<int>(BtnType::Pet)); });
    // The ways on come with the pets' tutorial.
    shortcuts->SetActive(GameRoot::TutorialSystem().IsClearTuto("29"));
}

void DailyAdventure_PopupFailed::OnShowBefore() {
    UIBase::OnShowBefore();
    taken = false;
    openLobby = true;
    const DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    bool anyOpen = false;
    // One entry with at least one slot is enough to count as open, and null entries are skipped.
    for (const auto& [machine, slot] : GameRoot::UserData().mainData->StageData.SlotState) {
        if (slot && slot->SlotCount() > 0) anyOpen = true;
    }
    // With an open slot the consolation is the offline income for limitTime minus PlayTime.
    // Without one a fixed value from the Define table is used, or 100 if the table has no such
    // entry. The result is kept in rewardValue, so the amount shown is the amount TakeReward pays.
    rewardValue = anyOpen ? ProjectUtility::GetOfflineValue(run.limitTime - run.PlayTime(), true)
                          : BigInt(Morvasta::Define::ValueOr("daily_dungeon_fail_reward_fixed_value", 100));
    rewardText->SetText(Morvasta::MvUtility::CalculateMoneyToString(rewardValue));
    descText->SetText(run.GetMissionType_Desc(run.infoTb ? std::string(run.infoTb->objective_desc) : std::string()));
}

void DailyAdventure_PopupFailed::TakeReward(int shortcut) {
    // The consolation is paid by the first press only.
    if (taken) return;
    taken = true;
    UserDataSystem& user = GameRoot::UserData();
    // The money is added and saved before the effect plays, so the payment does not depend on the
    // animation finishing. Only Leave waits for the effect.
    user.mainData->Money = user.mainData->Money.Value() + rewardValue;
    user.Save();
    const Vec2 from = Object().Position();
    ProjectUtility::PlayGoodsEffect(from, static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Money), -1, rewardValue, false,
                                    {this, [this, shortcut] { Leave(shortcut); }}, 0, {}, true, false);
}

// Runs when the money effect ends. A negative shortcut returns with openLobby still true from
// OnShowBefore. Zero or more clears it, closes all popups and opens the chosen page from
// ChangeMainGame's callback, which captures just the number because this popup may be gone by
// then.
void DailyAdventure_PopupFailed::Leave(int shortcut) {
    if (shortcut >= 0) openLobby = false;
    Hide();
    GameRoot::InGameSystem().isAdventureShortCut = true;
    if (shortcut < 0) return GameRoot::DailyAdventureSystem().ChangeMainGame(openLobby);
    // The page opens once the main restaurant is back behind it.
    GameRoot::UISystem().ClosePopupAll();
    GameRoot::DailyAdventureSystem().ChangeMainGame(
        openLobby, {GameRoot::Lifetime(), [shortcut] { OpenShortcut(static_cast<BtnType>(shortcut)); }});
}

// Uses no state of the popup. Shop opens the shop at its suitcase section, Pet opens the costume
// page on its pet tab, and any other value lands on the costume tab.
void DailyAdventure_PopupFailed::OpenShortcut(BtnType shortcut) {
    constexpr int kSuitcasePlace = 3;
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (shortcut == BtnType::Shop) {
        ui.OpenUI<PageShop>({GameRoot::Lifetime(), [](PageShop& page) {
                                 page.SetFocusContents(PageShop::ShopContentsType::Suitcase);
                                 page.SetLogPlace(kSuitcasePlace);
                             }});
        return;
    }
    const PageCostume::Tab tab = shortcut == BtnType::Pet ? PageCostume::Tab::Pet : PageCostume::Tab::Costume;
    ui.OpenUI<PageCostume>({GameRoot::Lifetime(), [tab](PageCostume& page) { page.SetOpenTab(tab); }});
}

// Giving up

void DailyAdventure_PopupGiveupMessage::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("stayBtn", stayBtn);
    fields.Link("exitBtn", exitBtn);
}

void DailyAdventure_PopupGiveupMessage::OnCreate() {
    UIBase::OnCreate();
    // The game stands still behind it, but the popup itself moves and answers.
    if (activeAnimator) activeAnimator->SetUnscaled(true);
    stayBtn->onClick.Add(this, [this] { Hide(); });
    exitBtn->onClick.Add(this, &DailyAdventure_PopupGiveupMessage::OnClickExit);
}

// Stops game time and remembers that this popup did it. Each way out must go through LetGameGo, or
// the game stays frozen.
void DailyAdventure_PopupGiveupMessage::OnShowBefore() {
    UIBase::OnShowBefore();
    Time::SetScale(0);
    stopsGame = true;
}

void DailyAdventure_PopupGiveupMessage::OnHideAfter() {
    LetGameGo();
    UIBase::OnHideAfter();
}

void DailyAdventure_PopupGiveupMessage::OnDeactivate() {
    UIBase::OnDeactivate();
    // Gone without an answer (every screen let go of at once, as a reload does): the game must not stay stopped.
    LetGameGo();
}

void DailyAdventure_PopupGiveupMessage::OnDestroy() {
    LetGameGo();
    UIBase::OnDestroy();
}

// Safe to call repeatedly: hiding, deactivation, destruction and the exit button all come here,
// and only the first call after a show acts. The flag also keeps a popup that was never shown from
// touching the time scale. The scale is set to 1, not to a remembered earlier value.
void DailyAdventure_PopupGiveupMessage::LetGameGo() {
    if (!stopsGame) return;
    stopsGame = false;
    Time::SetScale(1);
}

void DailyAdventure_PopupGiveupMessage::OnClickExit() {
    GameRoot::DailyAdventureSystem().SendFaildLog(true);
    Hide();
    // Time is started here without waiting for OnHideAfter, so it already runs when ChangeMainGame
    // is called.
    LetGameGo();
    GameRoot::DailyAdventureSystem().ChangeMainGame(true);
}

// The difficulty warning

REGISTER_COMPONENT(DailyAdventure_PopupDifficulty);
REGISTER_COMPONENT(DailyAdventure_PopupDescribeInfo);

void DailyAdventure_PopupDifficulty::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("descText", descText);
    fields.Link("revenueText", revenueText);
    fields.Link("yesBtn", yesBtn);
}

void DailyAdventure_PopupDifficulty::OnCreate() {
    UIBase::OnCreate();
    yesBtn->onClick.Add(this, &DailyAdventure_PopupDifficulty::OnClickYes);
}

// Supplies the texts and the action for the yes button, so it has to be called for each use.
// Difficulty 1 picks the first text and any other number the second. A revenue of 50 is shown
// after its label as +50%.
void DailyAdventure_PopupDifficulty::Init(int selectDiff, int revenue, Callback<> action) {
    const char* difficulty =
        selectDiff == 1 ? "str_daily_dungeon_popup_difficulty_1" : "str_daily_dungeon_popup_difficulty_2";
    descText->SetText(LocalizeExtention::GetFormat("str_daily_dungeon_revenue_popup_desc_1",
                                                   LocalizeExtention::GetString(difficulty)));
    revenueText->SetText(LocalizeExtention::GetString("str_daily_dungeon_revenue") + " +" +
                         ProjectUtility::GetThousandCommaText(revenue) + "%");
    onYes = std::move(action);
}

void DailyAdventure_PopupDifficulty::OnClickYes() {
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::DailyAdventureChallenge, 1);
    // Copied before Hide, so the call below does not depend on the popup or its onYes field
    // staying unchanged while it closes. The challenge record is written first, so the action
    // already sees it as 1.
    const Callback<> action = onYes;
    Hide();
    action();
}

// The social page's notice

REGISTER_COMPONENT(PopupAdventureSNSNotice);

void PopupAdventureSNSNotice::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("linkBtn", linkBtn);
}

void PopupAdventureSNSNotice::OnCreate() {
    UIBase::OnCreate();
    linkBtn->onClick.Add(this, [this] {
        Hide();
        Links::Open(Links::socialPage);
    });
}

// The points' multiplier

REGISTER_COMPONENT(DailyAdventure_BonusReward);

void DailyAdventure_BonusReward::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("multipleText", multipleText);
    fields.Link("okBtn", okBtn);
}

void DailyAdventure_BonusReward::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { Hide(); });
}

// Sets the only text this popup fills in, so call it whenever the popup opens. A multiple of 3
// reads x3.
void DailyAdventure_BonusReward::Show(int multiple) {
    multipleText->SetText(Format("x{0}", multiple));
}
