#pragma once

#include <vector>

#include "engine/assets/Operation.h"
#include "game/ui/framework/UIBase.h"

class CanvasGroup;
class Image;
class Label;
class ProgressBarUI;

/// A screen that covers the game while it changes what is on screen wholesale, or a small waiting mark over the
/// running game, or an invisible touch blocker. The root makes each of the five once, and callers show and hide them
/// through `GameRoot`; none goes through the UI system.
class Loading : public Morvasta::UIBase, public Morvasta::ILocalizeRefresh {
public:
    void Describe(Fields& fields) override;

    /// Full screen (`worldTranslate`) or a spinner. Without `isInfinity` it hides itself after `autoHideTime`. A
    /// hold-and-fade that is running goes on.
    void Show(bool worldTranslate, bool isInfinity);
    /// At once, or after an opaque hold and a fade. `action` runs once the screen is gone.
    void Hide(bool Immediately, Callback<> action);
    using Morvasta::UIBase::Hide;
    using Morvasta::UIBase::Show;
    /// Shows the download's progress on the root's shared bar, or stops.
    void SetProgress(bool on, Operation operation);
    /// Runs once the bound download has finished well.
    void SetDownloadDone(Callback<> onDone);
    /// Covers the screen invisibly, so that nothing can be tapped.
    void LockScreen();
    void ShowTip(bool firstEnter);
    /// The stage before and the current one, for a renovation.
    void SetStageImage();
    /// The region before and the current one, for a new chapter.
    void SetRegionImage();
    void RefreshText() override;

    /// The group of tips for a day of the seasonal event that began `secondsSinceStart` ago.
    static int TipGroup(bool firstEnter, double secondsSinceStart);

    float hideTime = 3.0f;
    float hideHoldTime = 4.0f;
    float autoHideTime = 5.0f;

protected:
    /// Whether the hold before the fade counts down on the root's shared bar.
    virtual bool ShowProgressDuringHideHold() const { return false; }
    /// Takes the root's shared bar down with this screen, once no load holds it: start-up's bar stands on the screen
    /// that covers the start.
    static void TakeDownSharedBar();

    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha) const;
    void Deactivate();
    void StartHideHoldProgress();
    void StopHideHoldProgress();
    void StopMirror();
    void ShowPair(const std::string& beforeIcon, const std::string& afterIcon, const std::string& beforeName,
                  const std::string& afterName) const;

    Ref<CanvasGroup> group;
    Ref<SceneObject> FullScreen;
    Ref<SceneObject> Spinner;
    Ref<Image> BeforeShopImg;
    Ref<Image> AfterShopImg;
    Ref<Label> BeforeShopName;
    Ref<Label> AfterShopName;
    Ref<Label> TipText;
    /// The download's own line on the screen.
    Ref<SceneObject> progress;

    float deletaTime = 0;
    bool hideAni = false;
    Callback<> HideCallback;
    float autoHideTimer = 0;
    bool isAutoHide = false;
    Callback<> downloadDone;
    Operation download;
    RoutineHandle mirror;
    Ref<ProgressBarUI> m_HideHoldProgressBar;
    /// Where the hold's bar starts: a bar that start-up has already filled part way goes on from there.
    float holdFrom = 0;
};

/// The screen of start-up and of every change of mode into the main restaurant, and the spinner of purchases and ads.
class LoadingBasic : public Loading {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/LoadingBasic"};

protected:
    bool ShowProgressDuringHideHold() const override { return true; }
    /// Start-up's bar stands on this screen, and goes with it however it is taken down.
    void OnDeactivate() override;
};

/// Entering an event stage, with a tip for the day of the event; also the cover of a start on the event stage.
class LoadingEventEnter : public Loading {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/LoadingEventEnter"};

protected:
    /// A start on the event stage carries start-up's bar on to full, as the plain screen does; an entry from the
    /// map shows none.
    bool ShowProgressDuringHideHold() const override;
    void OnDeactivate() override;
};

/// A stage change into another region: the two regions side by side.
class LoadingNextChapter : public Loading {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/LoadingNextChapter"};
};

/// A stage change within a region: the two stages side by side.
class LoadingRenovate : public Loading {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/LoadingRenovate"};
};

/// The cover while a story scene loads, which stays up for a least time.
class PageStoryLoading : public Loading {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageStoryLoading"};

    void Describe(Fields& fields) override;

    /// A negative `minimumVisibleSeconds` keeps the least time that was set before.
    void Show(bool worldTranslate, bool isInfinity, float minimumVisibleSeconds);
    /// Waits out what is left of the least time, in real time, before it hides.
    void Hide(bool immediately, Callback<> action);

    float minVisibleSeconds = 0;

private:
    float shownAtUnscaledTime = -1.0f;
    RoutineHandle delayedHide;
};
