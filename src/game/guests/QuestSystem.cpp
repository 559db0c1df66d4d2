#include "game/guests/QuestSystem.h"

#include "game/adventure/ui/PageContentMap.h"
#include "game/collection/ui/PageCostume.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/guests/StageQuestSystem.h"
#include "game/services/invite/PopupRecommend.h"
#include "game/ui/framework/UISystem.h"

void QuestSystem::ReportQuest(QuestType qt, int value, bool noti) {
    if (GameRoot::CurGameType() != GameType::DailyAdventure) {
        // TODO(guests): ReturnUserSystem::ReportQuest(qt, value) while ReturnUserSystem::CurQuest is not null.
        GameRoot::StageQuestSystem().ReportQuest(qt, value);
    }
    // The event checks its own gate, period and the quest types it counts.
    GameRoot::EventSystem().ReportQuest(qt, value, noti);
}

void QuestSystem::ShortCut(QuestType qt) {
    switch (qt) {
        // TODO(guests): Helper opens PopupHelperInfo (ShowInvitedHelper, or ShowInfo of the first invited) or
        // PopupHelper.
        // TODO(shop): SuitcaseOpen opens PageShop; PetGachaCount opens PageShop with FocusContents = PetGacha.
        case QuestType::CostumeMerge:
        case QuestType::CostumeLevelUp:
            GameRoot::UISystem().OpenUI<PageCostume>({GameRoot::Lifetime(), [qt](PageCostume& page) {
                                                          page.SetOpenTab(qt == QuestType::CostumeMerge
                                                                              ? PageCostume::Tab::Merge
                                                                              : PageCostume::Tab::Costume);
                                                      }});
            break;
        case QuestType::Invite: GameRoot::UISystem().OpenUI<PopupRecommend>(); break;
        case QuestType::DailyAdventureTicketUseCount: GameRoot::UISystem().OpenUI<PageContentMap>(); break;
        default: break;
    }
}
