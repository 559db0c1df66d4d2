/*
 * Gives the rest of the game access to what RootState holds: the game type, loading screens,
 * cameras and the list of ad timers. The same state is the owner of the routines started here, so
 * delayed callbacks are tied to the app and not to the caller. Ad timers join and leave the shared
 * list themselves, so it can change even while it is being worked through.
 */
#include "game/frame/GameRoot.h"

#include <algorithm>

#include "core/AppScope.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Timers.h"
#include "game/frame/IAdTimeContents.h"
#include "game/frame/RootState.h"
#include "game/shop/ShopSystem.h"

namespace {

// Both parameters are taken by value, so they live in the coroutine's own frame until the wait is
// over; a reference could dangle by then.
Routine CallAfter(float seconds, Callback<> callback) {
    co_await Seconds(seconds);
    callback();
}

}  // namespace

RootState& RootState::Get() {
    return PerApp<RootState>();
}

bool GameRoot::LoadComplete() {
    return RootState::Get().LoadComplete;
}

GameType GameRoot::CurGameType() {
    return RootState::Get().CurGameType;
}

Owner GameRoot::Lifetime() {
    return RootState::Get();
}

RoutineHandle GameRoot::StartRoutine(Routine routine) {
    return Scheduler::Get().Start(Lifetime(), std::move(routine));
}

RoutineHandle GameRoot::WaitTimeAndCallback(float time, Callback<> callback) {
    return StartRoutine(CallAfter(time, std::move(callback)));
}

void GameRoot::WaitEndFrameCallback(Callback<> callback) {
    Timers::EndOfFrame(std::move(callback));
}

Ref<LoadingBasic> GameRoot::Loading() {
    return RootState::Get().Loading;
}

Ref<LoadingRenovate> GameRoot::RenovateLoading() {
    return RootState::Get().RenovateLoading;
}

Ref<LoadingNextChapter> GameRoot::ChapterLoading() {
    return RootState::Get().ChapterLoading;
}

Ref<LoadingEventEnter> GameRoot::SeasonalLoading() {
    return RootState::Get().SeasonalLoading;
}

Ref<PageStoryLoading> GameRoot::StoryLoading() {
    return RootState::Get().StoryLoading;
}

Ref<RenderTargetCamera> GameRoot::RenderCamera() {
    return RootState::Get().renderCamera;
}

Ref<SnapshotCamera> GameRoot::SnapshotCam() {
    return RootState::Get().SnapshotCam;
}

std::vector<Morvasta::IAdTimeContents*>& GameRoot::AdsContentsList() {
    return RootState::Get().AdsContentsList;
}

void GameRoot::RemoveDelayAdTimeContents() {
    if (ShopSystem().NoAds) return;
    // A timer pushed back may end another (a helper's visit that ends takes its cat away), which then leaves the list:
    // go through the list as it stood, and only to those still in it.
    const std::vector<Morvasta::IAdTimeContents*> listed = AdsContentsList();
    for (Morvasta::IAdTimeContents* contents : listed) {
        // The search compares pointers without following them, so a timer that was destroyed after
        // leaving the list is passed over untouched.
        if (std::ranges::find(AdsContentsList(), contents) != AdsContentsList().end()) contents->AddAdTimes();
    }
}
