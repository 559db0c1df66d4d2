/*
 * Keeps the boost button, its countdown and bar, the token tray and the collection button in step
 * with the game's state. SetBoost subscribes to the BoostSystem; a change of IsBoost goes to
 * OnBoostState, which swaps between the running countdown and the routine that shows the ad cat.
 * OnClickBoost asks the BoostSystem for more time, directly or through a rewarded ad, and leaves
 * the redrawing of the time to the subscriptions. No-ads owners take a branch of their own: an
 * infinite icon instead of the button, "MAX" instead of a time, and no ad.
 */
#include <cmath>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PageAbility.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Toasts.h"

namespace {

using Config::ContentsOpenType;

constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// The ad cat's rhythm in seconds, counted from the start of its routine: it shows from 30 to 60,
// stays away for 300, and shows again from 360 to 390.
constexpr int kFirstAdCatWait = 30;
constexpr int kAdCatWait = 300;
constexpr int kAdCatShown = 30;
constexpr float kFoldSeconds = 0.2f;

bool OwnsNoAds() {
    return GameRoot::ShopSystem().NoAds;
}

bool BoostTutorialCleared() {
    return GameRoot::UserData().HasTutorial("5");
}

// This is the stage of the mode being played, while SetBoost compares the main game's stage.
int CurrentStage() {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

std::string Unit(std::string_view key) {
    return LocalizeExtention::GetString(key);
}

}  // namespace

/// Whether the boost is there at all: its content is open, and its tutorial done or its stage passed.
bool HUDTotal::BoostOpens() const {
    if (!ProjectUtility::ContentsOpenCheck(ContentsOpenType::boost, false)) return false;
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(ContentsOpenType::boost));
    return BoostTutorialCleared() || (row && CurrentStage() > row->open_stage);
}

// Can be called again: both sets of subscriptions are dropped before new ones are made, so no
// handler runs twice. boostSubscriptions lasts until the next call, while boostDisposables holds
// just the countdown of a running boost and is renewed by OnBoostState.
void HUDTotal::SetBoost() {
    BoostSystem& boost = GameRoot::BoostSystem();
    boostDisposables.Clear();
    // The bar is set by hand here because UpdateBoostTime is subscribed only while a boost runs.
    SetBoostProgress(boost.RemainBoostTime.Value());
    boostSubscriptions.Clear();
    boost.IsBoost.Subscribe(boostSubscriptions, [this](bool isBoost) { OnBoostState(isBoost); });
    boost.BoostIncreamentValueButtomUI.Subscribe(boostSubscriptions, [this](float value) {
        const std::string text = "x" + Format("{0}", value);
        BoostMultipleValue->SetText(text);
        BoostMultipleValue_Noads->SetText(text);
    });
    boost.BoostIncreamentTime.Subscribe(boostSubscriptions, [this](int seconds) {
        const bool noAds = OwnsNoAds();
        ShowBoostBtn(BoostOpens() && !noAds);
        // This has to come after ShowBoostBtn, which is passed false for a no-ads owner and so
        // switches InfiniteIcon off.
        InfiniteIcon->SetActive(noAds);
        objBoostNoadsInfinite->SetActive(noAds);
        if (BoostIncreamentTime) BoostIncreamentTime->Object().SetActive(!noAds);
        RefreshBoostIncreamentTimeText(seconds);
    });
    // The tokens of the running treats and of the featured dish keep themselves (HudTokenList on ItemHolder).
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(ContentsOpenType::boost));
    const int mainStage = GameRoot::UserData().mainData->StageData.StageIdx;
    // Before the opening stage the button is hidden, and on that stage it waits for the tutorial.
    // Past it neither line applies, and the button stays as it was. A no-ads owner gets the
    // infinite icon from both calls, since the two-argument ShowBoostBtn shows it whatever isShow
    // says.
    if (row && mainStage < row->open_stage) ShowBoostBtn(false, false);
    if (row && mainStage == row->open_stage) ShowBoostBtn(BoostTutorialCleared(), false);
}

// Dropping the countdown first leaves at most one subscription to RemainBoostTime, however often
// the state is reported. The cat invites the player to start a boost, so it goes away while one
// runs, for no-ads owners and before the tutorial is done.
void HUDTotal::OnBoostState(bool isBoost) {
    boostDisposables.Clear();
    BoostRemainTimeBg->SetActive(isBoost);
    obj_fxBoostEff->SetActive(isBoost);
    if (isBoost) {
        GameRoot::BoostSystem().RemainBoostTime.Subscribe(boostDisposables,
                                                          [this](int remain) { UpdateBoostTime(remain); });
        obj_AdsCatAni->SetActive(false);
        StopBoostCat();
    } else if (!OwnsNoAds() && BoostTutorialCleared()) {
        // A cat routine that is already running is left alone, so a repeated report neither
        // restarts its wait nor adds a second loop. After a boost the routine was stopped, so the
        // cat starts over with the short first wait.
        if (!coBoostCatAni.IsRunning() && Object().IsActiveInHierarchy()) {
            coBoostCatAni = StartRoutine(CoBoostCatAni(kFirstAdCatWait));
        }
    } else {
        obj_AdsCatAni->SetActive(false);
        StopBoostCat();
    }
}

// Stopping the routine does not hide the cat: if it is cut off during the shown phase, the cat
// would stay on the HUD. OnBoostState therefore switches the cat off beside each call.
void HUDTotal::StopBoostCat() {
    coBoostCatAni.Stop();
    coBoostCatAni = {};
}

// The loop has no end of its own and runs until StopBoostCat stops it.
Routine HUDTotal::CoBoostCatAni(int firstWaitSec) {
    co_await Seconds(firstWaitSec);
    while (true) {
        obj_AdsCatAni->SetActive(true);
        co_await Seconds(kAdCatShown);
        obj_AdsCatAni->SetActive(false);
        co_await Seconds(kAdCatWait);
    }
}

// Unlike the two-argument form, a false value here hides the infinite icon too, and the collection
// buttons and the free offer are not touched.
void HUDTotal::ShowBoostBtn(bool value) {
    const bool noAds = OwnsNoAds();
    ShowBoostButton(value && !noAds);
    InfiniteIcon->SetActive(value && noAds);
}

// With isTutorial set, the button shows even when isShow is false, but only both together grant
// the free boost and show its text. A false isShow does not take back a freeBoost already granted;
// the click that uses it does.
void HUDTotal::ShowBoostBtn(bool isShow, bool isTutorial) {
    const bool noAds = OwnsNoAds();
    const bool shown = !noAds && (isShow || isTutorial);
    if (isTutorial && isShow) freeBoost = true;
    ShowBoostButton(shown);
    InfiniteIcon->SetActive(noAds);
    // The collection is teased beside the boost until it opens.
    AbilityItemDisableBtn->SetActive(shown || noAds);
    // This follows the line above on purpose: ShowAbilityBtn switches the locked button off again
    // once the real one shows, and in the other order both would be visible.
    if (ProjectUtility::ContentsOpenCheck(ContentsOpenType::collection, true)) ShowAbilityBtn();
    if (isTutorial) {
        // While the free boost is offered, the label with the added time gives way to the free
        // text; the tutorial's call with isShow false brings it back.
        if (BoostIncreamentTime) BoostIncreamentTime->Object().SetActive(!isShow);
    }
    FreeText->SetActive(isShow && isTutorial);
}

void HUDTotal::ShowBoostButton(bool shown) {
    BoostBtn->SetActive(shown);
}

// While a tutorial is active, or a free boost is pending, the click grants the time without an ad.
// freeBoost is cleared before the grant, so outside a tutorial the next click goes to the ad. The
// function given to the ad captures nothing of the HUD and so does not depend on it still being
// there.
void HUDTotal::OnClickBoost() {
    if (OwnsNoAds()) return;
    if (GameRoot::TutorialSystem().IsActive() || freeBoost) {
        freeBoost = false;
        FreeText->SetActive(false);
        GameRoot::BoostSystem().AddEndTime(0);
        return;
    }
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::Booster,
                                                      [] { GameRoot::BoostSystem().AddEndTime(0); });
}

// For a no-ads owner the method ends at the text, and the bar is not moved.
void HUDTotal::UpdateBoostTime(int remainTime) {
    if (OwnsNoAds()) return BoostRemainTime->SetText("MAX");
    BoostRemainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingLong(remainTime));
    SetBoostProgress(remainTime);
}

// The fill is the remaining time over the table's maximum, rounded to whole hundredths: 100
// seconds of 300 give 0.333, which becomes 33 / 100 = 0.33. A maximum of zero or less gives an
// empty bar instead of a division by zero.
void HUDTotal::SetBoostProgress(int remainTime) {
    const int most = Morvasta::Define::Value("ads_boost_btn_progressbar_max");
    const float value = most > 0 ? static_cast<float>(remainTime) / static_cast<float>(most) : 0.0f;
    boost_ProgressBar->SetValueSilently(std::nearbyint(value * 100) / 100);
}

void HUDTotal::RefreshBoostIncreamentTimeText() {
    RefreshBoostIncreamentTimeText(GameRoot::BoostSystem().BoostIncreamentTime.Value());
}

void HUDTotal::RefreshBoostIncreamentTimeText(int seconds) {
    if (BoostIncreamentTime) BoostIncreamentTime->SetText("+" + GetTimeStringFormattingShortLocalize(seconds));
}

// Writes the largest fitting unit and, if anything remains, the next smaller one, with unit names
// from the localization. 5400 seconds give 5400 / 3600 = 1 hour and 1800 / 60 = 30 minutes; 7200
// leave no remainder and give 2 hours alone.
std::string HUDTotal::GetTimeStringFormattingShortLocalize(int seconds) {
    const auto part = [](int amount, std::string_view unit) { return std::to_string(amount) + Unit(unit); };
    const auto pair = [&part](int big, std::string_view bigUnit, int rest, std::string_view restUnit, bool both) {
        return both ? part(big, bigUnit) + " " + part(rest, restUnit) : part(big, bigUnit);
    };
    if (seconds >= kSecondsPerDay) {
        return pair(seconds / kSecondsPerDay, "str_time_day", seconds % kSecondsPerDay / kSecondsPerHour,
                    "str_time_hour", seconds % kSecondsPerDay != 0);
    }
    if (seconds >= kSecondsPerHour) {
        return pair(seconds / kSecondsPerHour, "str_time_hour", seconds % kSecondsPerHour / kSecondsPerMinute,
                    "str_time_minute", seconds % kSecondsPerHour != 0);
    }
    return pair(seconds / kSecondsPerMinute, "str_time_minute", seconds % kSecondsPerMinute, "str_time_second",
                seconds % kSecondsPerMinute != 0);
}

// tokenCount keeps the bare count without the helper's timer, so that RefreshTokenCount can add
// the timer afresh when only that has changed. With no tokens and a shown timer the total is 1,
// and the tray's button stays.
void HUDTotal::TokenAction(int count) {
    tokenCount = count;
    // The helper cat's timer stands among the tokens.
    const HudHelperTimer* helper = HudHelperTimer::Current();
    const int total = count + (helper && helper->IsShown() ? 1 : 0);
    TreatFoldBtn->SetActive(total > 0);
    TreatAnim->SetActive(total > 0);
    // The pulse plays only on the step from nothing to something: going from 0 to 2 plays it, from
    // 2 to 3 does not. beforeCount must therefore be updated after this test.
    if (total >= 1 && beforeCount == 0) TreatAnim->Play("Pulse", 0, 0);
    beforeCount = total;
    if (total == 0) SetFold(false);
}

void HUDTotal::RefreshTokenCount() {
    TokenAction(tokenCount);
}

// Passing true opens the tray: ItemHolder shows, the arrow turns to -90 degrees, and isFolded
// becomes false. The field holds the opposite of the argument.
void HUDTotal::SetFold(bool isFold) {
    isFolded = !isFold;
    Tweens::Rotate(FoldArrowObj, isFold ? -90.0f : 90.0f, kFoldSeconds).SetEase(Ease::OutQuart);
    ItemHolder->SetActive(isFold);
}

// Closes the tray if it is open and does nothing otherwise, so the arrow's turn is not started
// again for a closed one.
void HUDTotal::CheckAndFold() {
    if (!isFolded) SetFold(false);
}

// One of the four conditions is enough. When none holds, the locked button is left as it is,
// because ShowBoostBtn decides about that one.
void HUDTotal::ShowAbilityBtn() {
    const UserDataSystem& user = GameRoot::UserData();
    const bool shown = !user.AbilityData.IsEmpty() || PageAbility::CustomerTabShown() ||
                       ProjectUtility::ContentsOpenCheck(ContentsOpenType::collection, true) ||
                       ProjectUtility::ContentsOpenCheck(ContentsOpenType::ability, true);
    AbilityItemBtn->SetActive(shown);
    if (shown) AbilityItemDisableBtn->SetActive(false);
}

// Waits for the player to hold enough gems for the ability, on the one stage that opens the
// content. If the stage or mode does not match, a table row is missing or the tutorial is done, it
// leaves with the former watch already cleared.
void HUDTotal::WatchGemRatioTutorial() {
    gemRatioWatch.Clear();
    const auto gate = Morvasta::ContentsOpen::GetData(static_cast<int>(ContentsOpenType::ability_gem_ratio));
    const auto ability = Morvasta::AbilityInfo::GetData(static_cast<int>(AbilitySystem::AbilityType::AdSupplyGemRatio));
    const UserDataSystem& user = GameRoot::UserData();
    if (!gate || !ability || GameRoot::CurGameType() != GameType::Main ||
        user.CurMode->StageData.StageIdx != gate->open_stage ||
        GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_GemRatio)) {
        return;
    }
    user.Cash.Subscribe(gemRatioWatch, [this, cost = ability->unlock_cost](int gems) {
        TutorialSystem& tutorials = GameRoot::TutorialSystem();
        // The conditions are asked again at each report of the gems, because the tutorial, the
        // content or the ability may have changed since the watch began. A gem count equal to the
        // cost is enough.
        if (gems < cost || tutorials.IsClearTuto(TutorialSystem::Tuto_GemRatio) ||
            !ProjectUtility::ContentsOpenCheck(ContentsOpenType::ability_gem_ratio, true) ||
            AbilitySystem::IsOwned(AbilitySystem::AbilityType::AdSupplyGemRatio)) {
            return;
        }
        // The watch ends before the tutorial starts, so that gems gained or spent during it cannot
        // start it a second time.
        gemRatioWatch.Clear();
        tutorials.StartTutorial(TutorialSystem::Tuto_GemRatio);
    });
}

void HUDTotal::OnClickLockAbility() {
    GameRoot::UISystem().OpenUI<PopupToastEventUnfulfilled>(
        {this, [](PopupToastEventUnfulfilled& toast) {
             toast.ShowAbilityToast(LocalizeExtention::GetString("str_popup_collection_title"),
                                    LocalizeExtention::GetString("str_toast_collection_open_condition"));
         }});
}
