// The merge board's place in the queue that greets the player on a stage: its introduction while festival 2 is new to
// the player, and its notice once a day after that.

#include <memory>

#include "game/data/ConfigEnums.h"
#include "game/events/FestivalSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/merge/ui/MergePopups.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

namespace {

constexpr int kMergeFestival = 2;

bool MergeFestivalOpen() {
    const FestivalSystem& festival = GameRoot::FestivalSystem();
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::festival, true) && festival.IsOpen() &&
           festival.CurActiveIdx() == kMergeFestival;
}

int Shown() {
    return GameRoot::UserData().GetRecordValue(Config::RecordKeys::MergeGameShown);
}

/// After the board's first visit, once its tutorial is over: the collection it works towards.
void AfterIntroduction(Callback<> next) {
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    tutorials.OnActiveTutoEnd.Clear();
    tutorials.OnActiveTutoEnd.Add(GameRoot::Lifetime(), [next, once = std::make_shared<bool>(false)] {
        if (std::exchange(*once, true)) return;
        GameRoot::TutorialSystem().OnActiveTutoEnd.Clear();
        GameRoot::UserData().SetRecordValue(Config::RecordKeys::MergeGameShown, 1);
        GameRoot::UISystem().OpenUI<PopupMiniGameMerge_CompleteReward>(
            {GameRoot::Lifetime(), [](PopupMiniGameMerge_CompleteReward& popup) { popup.Init(false); }}, next);
    });
}

void RunIntroduction(InGameSystem& flow) {
    MergeGame::Introduce(flow.NextEntry());
}

bool NoticeDue() {
    const MergeGame* game = MergeGame::Current();
    const MiniGameData* record = game ? game->Record() : nullptr;
    return record && ProjectUtility::GetNextResetTime(record->dayNoticePopupTime, 9) <= TimeSystem::GetCurTime();
}

}  // namespace

void MergeGame::Introduce(Callback<> next) {
    GameRoot::UISystem().OpenUI<PopupMiniGameMerge_Notice>(
        {}, {GameRoot::Lifetime(), [next = std::move(next)] {
                 // The board's page starts its tutorial once it has loaded, after this.
                 const bool taught = GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_MergeGame);
                 // Gone in for the first time, the board teaches itself first; closed without going in, or already
                 // taught, what follows goes on at once.
                 const auto* notice = GameRoot::UISystem().GetUI<PopupMiniGameMerge_Notice>();
                 if (notice && notice->Entered() && !taught) return AfterIntroduction(next);
                 next();
             }});
}

REGISTER_STAGE_ENTRY(
    "merge introduction",
    .joins = [](const InGameSystem&, int) { return MergeFestivalOpen() && Shown() <= 0 && MergeGame::Current(); },
    .run = RunIntroduction);

REGISTER_STAGE_ENTRY(
    "merge notice",
    .joins = [](const InGameSystem&, int) { return MergeFestivalOpen() && Shown() >= 1 && MergeGame::Current(); },
    .run =
        [](InGameSystem& flow) {
            if (!NoticeDue()) return flow.NextEntry()();
            GameRoot::UISystem().OpenUI<PopupMiniGameMerge_Notice>({}, flow.NextEntry());
        });
