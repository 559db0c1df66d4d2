/*
 * Takes one opening of a box from the draw to the closing of its page, and answers the questions
 * its openers ask first: which keys are held, how the gems are logged, and whether a free or ad
 * box may open. Open reads the box's level on both sides of the draw, and the difference decides
 * the log entry, what onClose is told and whether the level-up toast follows.
 */
#include "game/collection/ui/SuitcaseOpening.h"

#include <string>
#include <vector>

#include "game/collection/SuitcaseDraw.h"
#include "game/collection/ui/PageGacha.h"
#include "game/collection/ui/ShopContentSuitCases.h"
#include "game/collection/ui/SuitcaseLevels.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/QuestSystem.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

std::shared_ptr<ItemData> SuitcaseOpening::KeysOf(int keyIdx) {
    return FindRecord(GameRoot::UserData().ItemData, &ItemData::ItemIdx, keyIdx);
}

// Told apart by the number of the offer: 103 is the luxury box, a higher one such as 10001 an
// event box, and a lower one such as 101 an ordinary box.
LogCostCashType SuitcaseOpening::GemUseOf(int shopBoxIdx) {
    if (shopBoxIdx == kLuxuryBox) return LogCostCashType::OpenSuitcase_2;
    return shopBoxIdx > kLuxuryBox ? LogCostCashType::OpenSuitcase_Event : LogCostCashType::OpenSuitcase_1;
}

// Only reads the state and spends nothing. The free box goes first; after it the count is tested
// before the waiting time, so a player with no ad boxes left is not told to wait for one.
bool SuitcaseOpening::FreeOrAdBoxReady() {
    const ShopData& shop = GameRoot::UserData().ShopData;
    if (shop.FreeBoxProperty.Value()) return true;
    std::string why;
    const int coolTime = GameRoot::ShopSystem().AdBoxTimeProperty.Value();
    if (shop.AdBoxCount.Value() < 1) {
        why = LocalizeExtention::GetString("str_toast_adsuitcase_desc2");
    } else if (coolTime >= 1) {
        why = LocalizeExtention::GetFormat("str_toast_adsuitcase_desc1",
                                           MvUtility::GetTimeStringFormattingShort(coolTime));
    } else {
        return true;
    }
    // The callback holds its own copy of the text and does not depend on this function's local.
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [why](PopupToastmessage& toast) { toast.Show("", why); }});
    return false;
}

void SuitcaseOpening::Open(int shopBoxIdx, int boxIdx, int count, bool keyUse, std::string_view place,
                           Callback<bool, int> onClose) {
    int beforeExp = 0;
    // Has to be read before the draw, which can raise the level.
    const int beforeLevel = ProjectUtility::GetSuitcaseLevel(boxIdx, beforeExp);
    std::vector<int> fixed;
    auto drawn = ProjectUtility::GetRandomGachaList(shopBoxIdx, boxIdx, count, fixed);
    int exp = 0;
    const int nextLevel = ProjectUtility::GetSuitcaseLevel(boxIdx, exp);
    if (boxIdx == ShopSystem::AD_SUITCASE) {
        // The order is the day's allowance less what is left: with 5 allowed and 3 left, it logs
        // 2.
        LogStageEvent("m_ads_suitcase_buy", {{"buy_order", Morvasta::Define::Value("shop_ad_suitcase_count") -
                                                               GameRoot::UserData().ShopData.AdBoxCount.Value()},
                                             {"place", std::string(place)},
                                             {"no_ads", GameRoot::ShopSystem().NoAds ? 1 : 0}});
    }
    // Several levels gained at once count as one rise. From level 2 to 4, the log and the toast
    // get 4, and the toast sets level 3 beside it.
    const bool levelledUp = beforeLevel < nextLevel;
    if (levelledUp) LogStageEvent("m_suitcase_lv", {{"idx", shopBoxIdx}, {"lv", nextLevel}});
    GameRoot::UISystem().OpenUI<PageGacha>(
        {GameRoot::Lifetime(),
         [=, drawn = std::move(drawn), fixed = std::move(fixed)](PageGacha& page) {
             // Over the wardrobe's suitcases when it was opened from them: they stay for the next box.
             Morvasta::UISystem& screens = GameRoot::UISystem();
             if (const PopupBuySuitCases* boxes = screens.GetShownUI<PopupBuySuitCases>()) {
                 Morvasta::UISystem::FrontUIbyUI(&page, boxes);
             }
             page.SetBeforeAfterLevel(beforeLevel, beforeExp, nextLevel, exp);
             page.Show(shopBoxIdx, drawn, fixed, keyUse);
         }},
        {GameRoot::Lifetime(), [onClose = std::move(onClose), levelledUp, nextLevel, boxIdx] {
             // Undoes the reordering done when the page opened, before onClose or the toast can
             // bring up anything else.
             GameRoot::UISystem().RecoveryUIOrder<PageGacha>();
             if (onClose) onClose(levelledUp, nextLevel);
             // The new level's chances are shown once the costumes have been seen.
             if (!levelledUp) return;
             GameRoot::UISystem().OpenUI<PopupToastSuitcaseLevelUp>(
                 {GameRoot::Lifetime(),
                  [boxIdx, nextLevel](PopupToastSuitcaseLevelUp& toast) { toast.Show(boxIdx, nextLevel); }});
         }});
    // Reported without waiting for the page to close, and by the number of boxes, so ten opened
    // together count as ten.
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::SuitcaseOpen, count, true);
}
