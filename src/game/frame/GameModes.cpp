/*
 * Decides whether the player is new and switches between game types, keeping the current type in
 * RootState and passing the change on to the restaurant and the player's data.
 */
#include "game/frame/RootState.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
bool GameRoot::IsNewUser() {
    const StageData& stage = UserData().CurMode->StageData;
    return stage.StageIdx == 1 && (stage.SlotState.empty() || stage.StaffDatas.empty());
}

void GameRoot::ChangeGameType(GameType type, bool changeData, Callback<> callBackAction, bool isForce) {
    if (!isForce && type == CurGameType()) return;
    TutorialSystem().ClearRegisiter();
    RootState::Get().CurGameType = type;
    // CurGameType already gives the new type while ChangeMode runs. For None the callback is
    // dropped uncalled.
    if (type != GameType::None) InGameSystem().ChangeMode(type, std::move(callBackAction));
    if (changeData && type == GameType::Event) UserData().ChangeDataMode(DataState::Event);
    if (changeData && type == GameType::DailyAdventure) UserData().ChangeDataMode(DataState::DailyAdventure);
}

void GameRoot::InitGameType() {
    RootState::Get().CurGameType = GameType::None;
    UserData().InitDataState();
}
