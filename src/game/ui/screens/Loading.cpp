/*
 * Covers the screen while something loads, then takes the cover away. `Show` makes it opaque, and
 * `Hide` either ends it at once or starts a hold and a fade that `OnFrame` advances; the callback
 * given to `Hide` runs after the cover is off. A download can be mirrored on the progress bar that
 * `GameRoot` shares out, and the hold before the fade can take that bar over, so `OnDeactivate`
 * ends both uses. The subclasses differ in how they treat that bar and in how long they must stay
 * visible.
 */
#include "game/ui/screens/Loading.h"

#include <algorithm>
#include <optional>

#include "core/Random.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/LoadingScreens.h"
#include "game/frame/TimeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/DownloadProgress.h"
#include "game/ui/widgets/ImageColorSetting.h"
#include "game/ui/widgets/ProgressBarUI.h"

REGISTER_COMPONENT(Loading);
REGISTER_COMPONENT(LoadingBasic);
REGISTER_COMPONENT(LoadingEventEnter);
REGISTER_COMPONENT(LoadingNextChapter);
REGISTER_COMPONENT(LoadingRenovate);
REGISTER_COMPONENT(PageStoryLoading);

namespace {

/// Low enough to see through, high enough to stay in the way of touches.
constexpr float kLockAlpha = 0.001f;
constexpr double kSecondsPerDay = 86400;
constexpr int kLastTipGroup = 4;

Routine MirrorDownload(Operation operation, Ref<ProgressBarUI> bar) {
    if (!operation.IsValid() || operation.IsDone()) co_return;
    bar->Show("");
    // Validity is tested again each frame, because the operation may be released elsewhere during
    // the wait.
    while (operation.IsValid() && !operation.IsDone()) {
        bar->UpdateProgress(operation.Progress());
        co_await NextFrame();
    }
    bar->Hide();
}

Routine HideAfterUnscaled(float seconds, Ref<PageStoryLoading> screen, bool immediately, Callback<> action) {
    co_await UnscaledSeconds(seconds);
    // The qualified call goes past the page's own `Hide`, which would measure the minimum time
    // again and could start another wait.
    screen->Loading::Hide(immediately, std::move(action));
}

}  // namespace

void Loading::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("group", group);
    fields.Link("FullScreen", FullScreen);
    fields.Link("Spinner", Spinner);
    // A cover may lack these parts and leave them null, so each use tests them first.
    fields.OptionalLink("BeforeShopImg", BeforeShopImg);
    fields.OptionalLink("AfterShopImg", AfterShopImg);
    fields.OptionalLink("BeforeShopName", BeforeShopName);
    fields.OptionalLink("AfterShopName", AfterShopName);
    fields.OptionalLink("TipText", TipText);
    fields.OptionalLink("progress", progress);
    fields.Value("hide-time", hideTime);
    fields.Value("hide-hold-time", hideHoldTime);
    fields.Value("auto-hide-time", autoHideTime);
}

void Loading::OnCreate() {
    UIBase::OnCreate();
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

void Loading::OnDestroy() {
    GameRoot::UISystem().RemoveLocalizeRefresh(this);
}

void Loading::RefreshText() {
    for (Label* label : Object().GetAllInChildren<Label>(Search::IncludeInactive)) {
        // Setting a label's own key again makes it look its text up anew. A label without a key
        // holds text set by other means and is left alone.
        if (!label->Key().empty()) label->SetKey(label->Key());
    }
}

void Loading::Show(bool worldTranslate, bool isInfinity) {
    SetActive(true);
    FullScreen->SetActive(worldTranslate);
    Spinner->SetActive(!worldTranslate);
    SetAlpha(1);
    isAutoHide = !isInfinity;
    if (isAutoHide) autoHideTimer = 0;
    for (ImageColorSetting* setting : Object().GetAllInChildren<ImageColorSetting>(Search::IncludeInactive)) {
        setting->Refresh();
    }
    // The tip starts hidden, so `ShowTip` has to come after `Show`.
    if (TipText) TipText->SetActive(false);
}

void Loading::Hide(bool Immediately, Callback<> action) {
    // Replaces a callback still waiting from an earlier `Hide`, which then does not run.
    HideCallback = std::move(action);
    if (Immediately) {
        Deactivate();
        hideAni = false;
        HideCallback.CallOnce();
    } else if (Object().IsActive()) {
        // Only marks the start: `OnFrame` does the hold and the fade, and runs the callback at
        // their end. A cover that is already off has nothing to fade, so its callback runs at
        // once.
        hideAni = true;
        StartHideHoldProgress();
    } else {
        hideAni = false;
        HideCallback.CallOnce();
    }
    deletaTime = 0;
}

void Loading::OnFrame() {
    const float delta = Time::Delta();
    if (isAutoHide) {
        autoHideTimer += delta;
        if (autoHideTimer >= autoHideTime) {
            isAutoHide = false;
            Deactivate();
            HideCallback.CallOnce();
        }
    }
    if (!hideAni) return;
    if (m_HideHoldProgressBar) {
        if (!m_HideHoldProgressBar->Object().IsActive()) m_HideHoldProgressBar->Show("");
        // A hold time of 0 counts as fully held, which also avoids dividing by it.
        const float held = hideHoldTime > 0 ? std::min(deletaTime / hideHoldTime, 1.0f) : 1.0f;
        // Fills the rest of the bar over the hold: from 0.4, halfway through, it shows 0.4 + 0.6 *
        // 0.5 = 0.7.
        m_HideHoldProgressBar->UpdateProgress(holdFrom + (1 - holdFrom) * held);
    }
    // The hold goes on while the stage behind the cover is still being readied, so that it shows whole.
    if (deletaTime >= hideHoldTime && LoadingScreens::IsStageBeingReadied()) return;
    // Both times count from the start of the hide, so `hideTime` includes the hold. With a hold of
    // 0.5 and a hide time of 2, the alpha at second 1 is 0.5.
    if (deletaTime > hideHoldTime) {
        if (deletaTime >= hideTime) {
            Deactivate();
            hideAni = false;
            HideCallback.CallOnce();
        }
        SetAlpha(1 - deletaTime / hideTime);
    }
    // Not reached while the stage is still being readied after the hold, so the clock stands still
    // and the fade is not skipped.
    deletaTime += delta;
}

void Loading::OnDeactivate() {
    UIBase::OnDeactivate();
    StopMirror();
    StopHideHoldProgress();
}

void Loading::SetAlpha(float alpha) const {
    // The last step of a fade can overshoot, as 1 - 2.1 / 2 = -0.05 does.
    group->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void Loading::Deactivate() {
    SetActive(false);
}

void Loading::StartHideHoldProgress() {
    if (!ShowProgressDuringHideHold()) return;
    StopMirror();
    const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
    if (!bar) return;
    m_HideHoldProgressBar = bar;
    // A bar that is still up is carried on from the value it shows; otherwise the hold starts at
    // 0.
    holdFrom = bar->Object().IsActive() ? bar->Shown() : 0.0f;
    bar->Show("");
    bar->UpdateProgress(holdFrom);
}

void Loading::StopHideHoldProgress() {
    // The member is emptied first, so a second call finds nothing to hide.
    if (const Ref<ProgressBarUI> bar = std::exchange(m_HideHoldProgressBar, nullptr)) bar->Hide();
}

void Loading::SetProgress(bool on, Operation operation) {
    // Switching the progress off leaves an empty operation here, which the completion handler
    // below compares against.
    download = on ? operation : Operation();
    if (progress) progress->SetActive(on);
    if (DownloadProgress* line = on && progress ? progress->Get<DownloadProgress>() : nullptr) {
        // The caller asks for a broken download again, so the line itself stays quiet about it.
        line->OnFailed = {this, [] {}};
        line->Set(operation);
    }
    StopMirror();
    const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
    if (on && operation.IsValid() && bar && IsRunning()) mirror = StartRoutine(MirrorDownload(operation, bar));
    if (on && operation.IsValid()) {
        operation.OnDone({this, [this, operation] {
                              // The cover's current download must have succeeded too, so an
                              // earlier one that ends late is not reported while its successor is
                              // still loading.
                              if (operation.Succeeded() && download.Succeeded()) downloadDone.CallOnce();
                          }});
    }
}

void Loading::SetDownloadDone(Callback<> onDone) {
    downloadDone = std::move(onDone);
}

void Loading::StopMirror() {
    if (!mirror.IsRunning()) return;
    mirror.Stop();
    // A bar that the hide hold has taken over stays up; `StopHideHoldProgress` hides it.
    if (const Ref<ProgressBarUI> bar = GameRoot::ProgressBar(); bar && bar != m_HideHoldProgressBar) bar->Hide();
}

// Unlike `Show`, this does not touch the auto-hide, so by itself it sets no time at which the lock
// ends.
void Loading::LockScreen() {
    SetActive(true);
    FullScreen->SetActive(true);
    Spinner->SetActive(false);
    SetAlpha(kLockAlpha);
}

// Group 0 is for a first visit, and groups 1 to 4 follow the days of the event: 0 seconds gives 1,
// 90000 gives 2, and 300000 or more gives 4. A full day or more before the start falls back to 0.
int Loading::TipGroup(bool firstEnter, double secondsSinceStart) {
    if (firstEnter) return 0;
    const int days =
        static_cast<int>(static_cast<long long>(secondsSinceStart) / static_cast<long long>(kSecondsPerDay));
    return std::clamp(days + 1, 0, kLastTipGroup);
}

void Loading::ShowTip(bool firstEnter) {
    if (!TipText) return;
    TipText->SetActive(true);
    // Without a seasonal event there is no day of it to count, and the first tips serve.
    const Morvasta::EventSystem& events = GameRoot::EventSystem();
    std::optional<double> sinceEventStart;
    if (events.current_opend_event) sinceEventStart = (TimeSystem::GetCurTime() - events.startDate).TotalSeconds();
    const int tipGroup = TipGroup(firstEnter || !sinceEventStart, sinceEventStart.value_or(0));
    const std::vector<const Morvasta::LoadingTipData*> tips = Morvasta::LoadingTip::FindAll(
        [tipGroup](const Morvasta::LoadingTipData& row) { return row.group == tipGroup; });
    // A group without tips hides the text again, and the draw below never indexes an empty list.
    if (tips.empty()) return TipText->SetActive(false);
    TipText->SetKey(tips[Random::Range(0, static_cast<int>(tips.size()))]->script);
}

void Loading::SetStageImage() {
    const int stage = GameRoot::UserData().CurMode->StageData.StageIdx;
    const auto after = Morvasta::StageSet::GetData(stage);
    if (!after) return;
    // The stage has already moved on, so stage 5 shows 4 turning into 5. Without an earlier row
    // both sides show the current stage.
    const auto earlier = Morvasta::StageSet::GetData(stage - 1);
    const Morvasta::StageSetData& before = earlier ? *earlier : *after;
    ShowPair(before.stage_icon, after->stage_icon, before.stage_name, after->stage_name);
}

void Loading::SetRegionImage() {
    // As with the renovation, the stage has moved on by the time its cover shows.
    const int stage = GameRoot::UserData().CurMode->StageData.StageIdx;
    const auto current = Morvasta::StageSet::GetData(stage);
    if (!current) return;
    const auto earlier = Morvasta::StageSet::GetData(stage - 1);
    // Taken from the previous stage's row, not from the region's number, since neighbouring stages
    // may share a region.
    const auto before = Morvasta::Region::GetData(earlier ? earlier->region : current->region);
    const auto after = Morvasta::Region::GetData(current->region);
    if (!before || !after) return;
    ShowPair(before->region_icon, after->region_icon, before->region_name, after->region_name);
}

void Loading::ShowPair(const std::string& beforeIcon, const std::string& afterIcon, const std::string& beforeName,
                       const std::string& afterName) const {
    if (BeforeShopImg) BeforeShopImg->SetSprite(Config::GetRenovateImg(beforeIcon));
    if (AfterShopImg) AfterShopImg->SetSprite(Config::GetRenovateImg(afterIcon));
    if (BeforeShopName) BeforeShopName->SetKey(beforeName);
    if (AfterShopName) AfterShopName->SetKey(afterName);
}

void Loading::TakeDownSharedBar() {
    const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
    // Another loading may still be using the shared bar, so it is left up until none is running.
    if (bar && bar->Object().IsActive() && !GameRoot::IsLoading()) bar->Hide();
}

void LoadingBasic::OnDeactivate() {
    Loading::OnDeactivate();
    TakeDownSharedBar();
}

// The hold only carries on a bar that is already up, and never brings one up for its own sake.
bool LoadingEventEnter::ShowProgressDuringHideHold() const {
    const Ref<ProgressBarUI> bar = GameRoot::ProgressBar();
    return bar && bar->Object().IsActive();
}

void LoadingEventEnter::OnDeactivate() {
    Loading::OnDeactivate();
    TakeDownSharedBar();
}

void PageStoryLoading::Describe(Fields& fields) {
    Loading::Describe(fields);
    fields.Value("min-visible-seconds", minVisibleSeconds);
}

void PageStoryLoading::Show(bool worldTranslate, bool isInfinity, float minimumVisibleSeconds) {
    Loading::Show(worldTranslate, isInfinity);
    // A delayed hide left from an earlier showing would otherwise close this one.
    delayedHide.Stop();
    // A negative value keeps the present minimum, while a given one also holds for later showings.
    if (minimumVisibleSeconds >= 0) minVisibleSeconds = minimumVisibleSeconds;
    shownAtUnscaledTime = static_cast<float>(Time::Unscaled());
}

void PageStoryLoading::Hide(bool immediately, Callback<> action) {
    if (Object().IsActive() && minVisibleSeconds > 0) {
        // With a minimum of 3 seconds, shown at 10 and asked to hide at 11.5, 1.5 remain. This
        // wait applies to an immediate hide as well.
        const float remaining = minVisibleSeconds - (static_cast<float>(Time::Unscaled()) - shownAtUnscaledTime);
        if (remaining > 0) {
            // A second request during the wait replaces the first, together with its callback.
            delayedHide.Stop();
            delayedHide = StartRoutine(HideAfterUnscaled(remaining, this, immediately, std::move(action)));
            return;
        }
    }
    Loading::Hide(immediately, std::move(action));
}
