#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "core/Lifetime.h"
#include "game/frame/GameType.h"
#include "game/restaurant/flow/InGameMode.h"

class InGameRestaurant;

/// Which game mode's scene is loaded, how to switch to another, how a cleared stage turns into the next, and the
/// popups that greet the player when a stage is ready. Everything else reaches the restaurant through `GetInGame`.
class InGameSystem : public Tracked {
public:
    // Modes (InGameSystem.cpp)
    void RegisteInGame(InGameMode* mode) { CurInGame = mode; }
    /// The loaded mode when it is a `T`, or null.
    template <class T>
    T* GetInGame() const {
        return dynamic_cast<T*>(CurInGame.Get());
    }
    /// Shows the loading screen, loads the stage's atlas, then the mode's scene; `loadCallback` runs once it is built.
    void StartGame(GameType type, Callback<> loadCallback);
    void ChangeMode(GameType type, Callback<> _action);
    /// Saves, leaves the current mode and enters `type` at the end of the frame. Without `isForce` a switch to the
    /// mode in play, or while another switch is under way, is ignored.
    void ChangeInGameMode(GameType type, bool isForce, Callback<> _callBack, int loadingTip = -1);
    /// Gives the event mode the first stage of the open theme, with fresh machines, staff and money.
    void SetEventStage(bool isNewTheme, int eventIdx, int theme);
    void Unload();
    void PrepareForSessionRestart();
    // The daily adventure's road in (src/game/adventure/DailyAdventureEntry.cpp)
    /// Builds the run's stage in the adventure's data, with fresh machines, staff and money, and sets the run up.
    void SetDailyAdventureStage(int stage, int adventureIdx, int difficulty, int week);
    /// The run's opening in place of the entry queue: the objective, the first run's buff tutorial, the first slot.
    void InitDailyAdventurePopup();
    /// The return from a run, in place of the entry queue: the adventure's lobby again.
    void OpenAdventureLobby();
    /// The atlas that a stage's art uses in that mode.
    static int StageAtlasNumber(int stageIdx, GameType type);

    // Stage clear (StageClear.cpp)
    /// Sets up the current stage's records, or with `Init` false clears it and starts the next.
    void NextGameStage(bool Init, Callback<> onComplete = {});
    /// The cats' goodbye for the early stages; ends by giving the camera back and running `nextAction`.
    void SetStageClearCatAni(Callback<> nextAction);

    // Entry popups (EntryPopups.cpp; the entries are in StageEntries.h)
    /// Builds the queue of guides, notices and offers for the stage that has just loaded, and starts it.
    void InitPopups();
    /// Ends the running entry and runs the next: an entry hands it to whatever closes it. Only the first call of
    /// those taken during one entry goes on, and none does once the queue has been dropped.
    Callback<> NextEntry();
    /// What opens over the stage while it is being entered waits its turn: from the cover going up until the queue
    /// has run out, `open` runs as an entry, ahead of those still waiting, and hands `done` to whatever closes what
    /// it opened. What would open over a tutorial, a story, a mini game's page or an adventure run (`PlayGuard`)
    /// waits until it has ended, each after the one before has closed. Returns false, having done nothing, when
    /// neither holds it back: open it at once then.
    bool QueueEntry(std::function<void(Callback<> done)> open);
    /// The developer's jump to a stage as if it had just been reached (src/game/debug).
    Routine CheatGoToGameStage(int stageIdx);
    /// Starts a tutorial as one of the entries: the next one runs once it has ended, or at once when it is done;
    /// `atEnd` runs just before.
    void StartTutorialThenGoOn(const char* key, void (*atEnd)() = nullptr);

    Ref<InGameMode> CurInGame;
    bool nextStage = false;
    bool firstInit = false;
    bool isSavePopup = false;
    /// Drops what is left of the running entry queue.
    Callback<> NextActionClear;
    bool inInitPopups = false;
    bool isPackageShowed = false;
    bool IsActiveEventTuto = false;
    bool isNextEventNotice = false;
    bool isOpenAdventureLobby = false;
    bool isAdventureShortCut = false;
    bool isNextStage = false;
    bool isEventChange = false;
    /// The watches of the offer to continue an event with a boost.
    Scope continueBoostDisposable;

private:
    void FinishModeChange(GameType type, GameType previous, Callback<> callBack, bool isForce, int loadingTip);
    void SetUpStage(bool Init, Callback<> onComplete);

    /// One build of the entry queue. Its entries and their continuations end with it.
    struct EntryQueue : Tracked {
        std::deque<Callback<>> ActionQueue;
        /// The build held back the stage's first guests, and no entry has let them in yet.
        bool holdsGuests = false;
        /// The entry that is running: its end drops every other way on that it handed out.
        Scope turn;
        /// The entries queued from outside during this turn, which go first in the order they came.
        std::size_t queuedThisTurn = 0;
        /// An entry queued from outside has shown a page, which takes the place of the stage's own offer.
        bool offered = false;
    };
    static bool AddOwnEntries();
    static const bool kOwnEntriesAdded;
    void AddEntries(EntryQueue& queue, int n);
    void FetchNextRegion();
    void WatchTryOutCostumes();
    void StartQueue();
    void NextAction();
    /// Empties the queue; guests that it was to let in come at once.
    void EmptyQueue();
    /// A restart or a change of mode: the time away may make a returning player.
    void CheckReturningPlayer();
    void OpenPlayGuide();
    /// The treats' tutorial, once they have opened; the queue goes on when it ends.
    void StartTreatTutorial();
    void StartAbilityTutorial();
    void RunStageOpened();
    /// Plays the interstitial between stages and gives the no-ads package to offer after it, or -1.
    int PlayNextStageInterstitial();
    void GreetStage();
    void ReleaseFirstGuests();

    std::shared_ptr<EntryQueue> entries;
    /// Set from the cover of a stage going up until its queue is built; what is queued meanwhile waits here.
    bool entering = false;
    std::vector<std::function<void(Callback<>)>> waiting;
    /// Set from a mode switch's request until its scene has loaded.
    bool modeSwitching = false;
    /// What asked to open while the play guard stood, in the order it came; the first opens once the guard falls.
    std::deque<std::function<void(Callback<>)>> heldByPlay;
    /// The wait for the guard to fall is under way.
    bool heldWaits = false;
    void HoldForPlay(std::function<void(Callback<>)> open);
    void OpenHeldByPlay();
};
