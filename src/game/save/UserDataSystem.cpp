/*
 * Switches the current mode between the main, event and daily adventure data, and puts fresh event
 * data in place when the old is removed.
 */
#include "game/save/UserDataSystem.h"

#include "game/frame/GameRoot.h"

void RequestSave() {
    GameRoot::UserData().Save(false);
}

void UserDataSystem::ChangeDataMode(::DataState state) {
    if (state == DataState) return;
    switch (state) {
        case ::DataState::Main: CurMode = mainData; break;
        case ::DataState::Event: CurMode = eventData; break;
        case ::DataState::DailyAdventure: CurMode = dailyAdventureData; break;
        case ::DataState::None: break;
    }
    DataState = state;
}

void UserDataSystem::RemoveEventData() {
    // Taken before eventData is replaced: CurMode shares the old object and would otherwise keep
    // pointing at it.
    const bool wasCurrent = CurMode == eventData;
    userEventData = std::make_shared<EventData>();
    eventData = std::make_shared<UserDataEvent>();
    if (wasCurrent) CurMode = eventData;
    Save(false);
}
