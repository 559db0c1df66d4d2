#include "game/frame/RootState.h"
#include "game/frame/SceneSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Loading.h"

namespace {

/// What the restaurant scene does once it stands: its HUD comes up and the cover lifts.
void ShowRestaurantUI(GameType type) {
    // TODO(restaurant): InGameRestaurant::LoadUI opens the HUD and the stage's entry popups hide the cover; drop this.
    if (type == GameType::None) return;
    if (type != GameType::DailyAdventure) GameRoot::UISystem().OpenUI<HUDTotal>();
    if (const Ref<LoadingBasic> loading = GameRoot::Loading(); loading && loading->IsShown()) loading->Hide(false, {});
}

}  // namespace

bool GameRoot::IsNewUser() {
    const StageData& stage = UserData().CurMode->StageData;
    return stage.StageIdx == 1 && (stage.SlotState.empty() || stage.StaffDatas.empty());
}

void GameRoot::ChangeGameType(GameType type, bool changeData, Callback<> callBackAction, bool isForce) {
    if (!isForce && type == CurGameType()) return;
    // TODO(tutorial): TutorialSystem().ClearRegisiter();
    RootState::Get().CurGameType = type;
    // TODO(restaurant): InGameSystem().ChangeMode(type, callBackAction) in place of the scene change.
    if (type != GameType::None) {
        SceneSystem().ChangeScene(type, {Lifetime(), [type, callBackAction] {
                                             ShowRestaurantUI(type);
                                             callBackAction();
                                         }});
    }
    if (changeData && type == GameType::Event) UserData().ChangeDataMode(DataState::Event);
    if (changeData && type == GameType::DailyAdventure) UserData().ChangeDataMode(DataState::DailyAdventure);
}

void GameRoot::InitGameType() {
    RootState::Get().CurGameType = GameType::None;
    UserData().InitDataState();
}
