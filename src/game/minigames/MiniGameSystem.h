#pragma once

#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/Lifetime.h"
#include "core/Reactive.h"
#include "game/data/ConfigEnums.h"

namespace Morvasta {
struct MiniGameListData;
}

/// The mini games of the live events. A one-time event and the festival can each name a row of `MiniGameList`; the
/// hub keeps at most one game for each such binding, made from the row's game type, builds the set again at start-up,
/// after a reload and on a stage change, and ticks every game once a second. Every screen that shows or enters a mini
/// game finds it here:
///
///     if (auto* game = GameRoot::MiniGameSystem().GetMiniGame(MiniGameSystem::InitType::OneTimeEvent)) game->Play();
///
/// A game is a `MiniGameBase` of its own class, added from its own source file with `REGISTER_MINI_GAME`
/// (docs/minigames.md).
class MiniGameSystem : public Tracked {
public:
    /// Which event a game belongs to.
    enum class InitType { OneTimeEvent = 1, Festival = 2 };

    class MiniGameBase;
    class TreasureHuntGame;
    class StepByStepGame;
    class MergeGame;

    MiniGameSystem() = default;
    MiniGameSystem(const MiniGameSystem&) = delete;

    /// Ends every game and builds the set again from the running events. Safe to repeat.
    void Init();
    /// The one-time event's share of `Init`, for the event's game `minigameIdx` (below 1: none). A treasure hunt
    /// comes only once its record exists; `CreateMiniGame` makes that.
    void InitOneTimeEvent(int minigameIdx);
    /// The festival's share of `Init`, from the active festival's row.
    void InitFestival();

    /// The game under a binding, or null.
    MiniGameBase* GetMiniGame(InitType initType) const;
    /// The first game of the class, whatever its binding, or null.
    template <class T>
    T* GetMiniGame() const {
        for (const auto& [type, game] : miniGameDic) {
            if (auto* found = dynamic_cast<T*>(game.get())) return found;
        }
        return nullptr;
    }
    /// The game under a binding when it is of the class, or null.
    template <class T>
    T* GetMiniGame(InitType initType) const {
        return dynamic_cast<T*>(GetMiniGame(initType));
    }

    /// Starts the game of a `MiniGameList` row under a binding: makes its record when it has none, then initialises
    /// it. A game of the same class already there is kept and initialised again; one of another class is ended and
    /// replaced. Safe to repeat.
    void CreateMiniGame(InitType initType, int minigameIdx);
    void UpdateOneSecond();
    /// Forgets the binding's game without ending it (a game calls it from its own `End`). The game lives on until the
    /// next tick, so that the call that ended it can finish.
    void EndGame(InitType initType);

    std::map<InitType, std::shared_ptr<MiniGameBase>> miniGameDic;

private:
    /// The game of the row's class under the key, made when missing; another class's is ended and replaced.
    std::shared_ptr<MiniGameBase> Place(InitType initType, const Morvasta::MiniGameListData& row);
    void Make(InitType initType, const Morvasta::MiniGameListData& row);
    void Retire(std::shared_ptr<MiniGameBase> game);

    std::vector<std::shared_ptr<MiniGameBase>> retired;
    Scope festivalWatch;
};

/// The base of every mini game. A game comes alive under the event of its binding: its `Init` finds its record and
/// its event and sets `isPlayable`; when the event closes, `End` clears its subscriptions and it is no longer playable.
class MiniGameSystem::MiniGameBase : public Tracked {
public:
    virtual ~MiniGameBase() = default;

    /// Stores the binding. A game's own `Init` calls this one, reads its constants and then `Binding`.
    virtual void Init(InitType type);
    /// Clears the subscriptions and makes the game unplayable; a game's own also forgets its record.
    virtual void End();
    /// Finds the one-time event and the record. A game that never runs under one stays unplayable.
    virtual void BindingByOnetime();
    /// Finds the festival and the record. A game that never runs under one stays unplayable.
    virtual void BindingByFestival();
    /// The one-second tick; a game does nothing in it without a record or while unplayable.
    virtual void UpdateOneSecond() = 0;
    /// Opens the game's page; does nothing while the game is not playable.
    void Play();
    /// Makes the record of a `MiniGameList` row when the player has none, with the play currency at its start.
    virtual void CreareData(int minigameIdx) = 0;

    /// Calls the binding of `initType`.
    void Binding();

    InitType initType = InitType::OneTimeEvent;
    Scope disposables;
    Reactive<bool> isPlayable{false};

protected:
    /// What `Play` does for a playable game.
    virtual void OpenPage() = 0;
};

/// The classes of the games, by `MiniGameList.gametype`. Adding, at static initialisation: use REGISTER_MINI_GAME.
namespace MiniGameKinds {

struct Kind {
    Config::MiniGameType type;
    std::shared_ptr<MiniGameSystem::MiniGameBase> (*make)();
    bool (*is)(const MiniGameSystem::MiniGameBase& game);
};

bool Add(Kind kind);
/// The kind of a game type, or null.
const Kind* Find(int gametype);

template <class T>
std::shared_ptr<MiniGameSystem::MiniGameBase> Make() {
    return std::make_shared<T>();
}
template <class T>
bool Is(const MiniGameSystem::MiniGameBase& game) {
    return dynamic_cast<const T*>(&game) != nullptr;
}

}  // namespace MiniGameKinds

#define VRISKORN_MINI_GAME_JOIN_INNER(a, b) a##b
#define VRISKORN_MINI_GAME_JOIN(a, b) VRISKORN_MINI_GAME_JOIN_INNER(a, b)

/// Adds the class of a game type, once, in the game's own source file:
///
///     REGISTER_MINI_GAME(Config::MiniGameType::Treasure, MiniGameSystem::TreasureHuntGame);
#define REGISTER_MINI_GAME(type, Class)                                                       \
    [[maybe_unused]] static const bool VRISKORN_MINI_GAME_JOIN(kMiniGameAdded, __COUNTER__) = \
        MiniGameKinds::Add({type, &MiniGameKinds::Make<Class>, &MiniGameKinds::Is<Class>})

namespace GameRoot {
/// The mini games of the running game.
::MiniGameSystem& MiniGameSystem();
}  // namespace GameRoot
