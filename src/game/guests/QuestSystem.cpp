#include "game/guests/QuestSystem.h"

#include "game/adventure/ui/PageContentMap.h"
#include "game/collection/ui/PageCostume.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/guests/StageQuestSystem.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/save/UserDataSystem.h"
#include "game/services/invite/PopupRecommend.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UISystem.h"

void QuestSystem::ReportQuest(QuestType qt, int value, bool noti) {
    if (GameRoot::CurGameType() != GameType::DailyAdventure) {
        if (GameRoot::ReturnUserSystem().CurQuest()) GameRoot::ReturnUserSystem().ReportQuest(qt, value);
        GameRoot::StageQuestSystem().ReportQuest(qt, value);
    }
    // The event checks its own gate, period and the quest types it counts.
    GameRoot::EventSystem().ReportQuest(qt, value, noti);
}

namespace {

/// A page opens under every popup, so the popups it is asked from (the quest list among them) make way for it.
template <class Page>
void OpenPage(Callback<Page&> onLoad = {}) {
    GameRoot::UISystem().ClosePopupAll();
    GameRoot::UISystem().OpenUI<Page>(std::move(onLoad));
}

}  // namespace

void QuestSystem::ShortCut(QuestType qt) {
    switch (qt) {
        case QuestType::Helper:
            // While the list is locked and nobody visits, only the time to the next helpers can be shown.
            if (GameRoot::UserData().HelperData.InviteHelper() < 0 &&
                GameRoot::UserData().HelperData.ResetTime != DateTime()) {
                GameRoot::UISystem().OpenUI<PopupHelper>();
            } else {
                PopupHelperInfo::OpenCurrent();
            }
            break;
        case QuestType::SuitcaseOpen: OpenPage<PageShop>(); break;
        case QuestType::PetGachaCount:
            OpenPage<PageShop>({GameRoot::Lifetime(),
                                [](PageShop& shop) { shop.SetFocusContents(PageShop::ShopContentsType::PetGacha); }});
            break;
        case QuestType::CostumeMerge:
        case QuestType::CostumeLevelUp:
            OpenPage<PageCostume>({GameRoot::Lifetime(), [qt](PageCostume& page) {
                                       page.SetOpenTab(qt == QuestType::CostumeMerge ? PageCostume::Tab::Merge
                                                                                     : PageCostume::Tab::Costume);
                                   }});
            break;
        case QuestType::Invite: GameRoot::UISystem().OpenUI<PopupRecommend>(); break;
        case QuestType::DailyAdventureTicketUseCount: OpenPage<PageContentMap>(); break;
        default: break;
    }
}
