/*
 * Builds, ticks and retires the mini games bound to the running events. Init empties the map, then
 * reads the one-time event and the festival; each yields a table row, whose game type picks a
 * registered kind, and Place puts a game of that kind under the binding before it is initialised.
 * Games that leave the map move to the retired list, which the next tick empties, so a game can
 * end itself in the middle of its own call. The base class at the end supplies the default
 * binding, ending and play steps that concrete games build on.
 */
#include "game/minigames/MiniGameSystem.h"

#include <utility>

#include "core/Format.h"
#include "core/Log.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/save/FindRecord.h"
#include "game/save/UserDataSystem.h"

namespace {

using InitType = MiniGameSystem::InitType;

// Both hooks fetch the system when they are called, so this table can be a compile-time constant.
constexpr SystemBook::Hooks kMiniGameSteps{
    .init = [] { GameRoot::MiniGameSystem().Init(); },
    .tick = [] { GameRoot::MiniGameSystem().UpdateOneSecond(); },
};

/// Filled while the program starts, read-only afterwards.
std::vector<MiniGameKinds::Kind>& Kinds() {
    // A local static is built on the first call, so a game's source file can register its kind
    // whatever the order in which the files are initialised.
    static std::vector<MiniGameKinds::Kind> kinds;
    return kinds;
}

}  // namespace

REGISTER_SYSTEM(MiniGameSystem, kMiniGameSteps);

::MiniGameSystem& GameRoot::MiniGameSystem() {
    return SystemBook::Get<::MiniGameSystem>();
}

// The constant result gives REGISTER_MINI_GAME a value to initialise its static with. Duplicates
// are not rejected; Find returns the kind added first.
bool MiniGameKinds::Add(Kind kind) {
    Kinds().push_back(kind);
    return true;
}

// The pointer leads into the vector, so it holds only while no further kind is added.
const MiniGameKinds::Kind* MiniGameKinds::Find(int gametype) {
    for (const Kind& kind : Kinds()) {
        if (static_cast<int>(kind.type) == gametype) return &kind;
    }
    return nullptr;
}

void MiniGameSystem::Init() {
    // The games of the last set stop listening to their events before they go.
    const auto games = std::exchange(miniGameDic, {});
    // The map is already empty here, so a game whose End calls EndGame finds no entry and cannot
    // disturb this walk.
    for (const auto& [type, game] : games) {
        game->End();
        Retire(game);
    }
    const OneTimeEventSystem& onetime = GameRoot::OneTimeEventSystem();
    // Either flag is enough, but the event itself must exist because its mini game index is read.
    if ((onetime.IsOpened || onetime.IsLockOpen) && onetime.CurEvent) InitOneTimeEvent(onetime.CurEvent->minigame);
    InitFestival();
    // A festival that opens during play files its game before it joins the active list; it binds once it is there.
    festivalWatch.Clear();
    GameRoot::SpecialEventSystem().ActiveEvents.added.Add(festivalWatch, [this](int type, int) {
        if (type != static_cast<int>(Config::E_SPECIAL_EVENT::FESTIVAL)) return;
        // A game already under the festival binding is only initialised again. Without one, the
        // festival's row is looked up and the game is made from it.
        if (MiniGameBase* game = GetMiniGame(InitType::Festival)) {
            game->Init(InitType::Festival);
        } else {
            InitFestival();
        }
    });
}

void MiniGameSystem::InitOneTimeEvent(int minigameIdx) {
    if (minigameIdx < 1) return;
    const auto row = Morvasta::MiniGameList::GetData(minigameIdx);
    if (!row) return;
    // Only a treasure hunt is held back for want of a record; other game types are made straight
    // away.
    const bool treasure = row->gametype == static_cast<int>(Config::MiniGameType::Treasure);
    if (treasure && !FindRecord(GameRoot::UserData().MiniGameDatas, &MiniGameData::idx, minigameIdx)) return;
    Make(InitType::OneTimeEvent, *row.Get());
}

void MiniGameSystem::InitFestival() {
    const int active = GameRoot::SpecialEventSystem().GetActiveEventIdx(Config::E_SPECIAL_EVENT::FESTIVAL);
    if (active < 1) return;
    const auto info = Morvasta::SpecialEvent_Info::GetData(static_cast<int>(Config::E_SPECIAL_EVENT::FESTIVAL), active);
    if (!info || info->minigame_idx < 1) return;
    const auto row = Morvasta::MiniGameList::GetData(info->minigame_idx);
    if (row) Make(InitType::Festival, *row.Get());
}

MiniGameSystem::MiniGameBase* MiniGameSystem::GetMiniGame(InitType initType) const {
    const auto found = miniGameDic.find(initType);
    return found == miniGameDic.end() ? nullptr : found->second.get();
}

std::shared_ptr<MiniGameSystem::MiniGameBase> MiniGameSystem::Place(InitType initType,
                                                                    const Morvasta::MiniGameListData& row) {
    // The kind is looked up before the held game is touched, so a row of an unregistered type
    // leaves the current game running.
    const MiniGameKinds::Kind* kind = MiniGameKinds::Find(row.gametype);
    if (!kind) return nullptr;
    if (const auto held = miniGameDic.find(initType); held != miniGameDic.end()) {
        // The same object is handed back, so pointers to it stay good; the caller initialises it
        // again.
        if (kind->is(*held->second)) return held->second;
        // The old game may leave the map itself as it ends.
        const auto old = held->second;
        // Erasing before End keeps the iterator from going stale: if the old game calls EndGame,
        // the key is already gone and the game is retired once.
        miniGameDic.erase(held);
        old->End();
        Retire(old);
    }
    // The game may leave the map while it initialises (one that ends itself), so the caller keeps it in hand.
    return miniGameDic[initType] = kind->make();
}

void MiniGameSystem::Make(InitType initType, const Morvasta::MiniGameListData& row) {
    if (const auto game = Place(initType, row)) game->Init(initType);
}

void MiniGameSystem::CreateMiniGame(InitType initType, int minigameIdx) {
    const auto row = Morvasta::MiniGameList::GetData(minigameIdx);
    if (!row) return;
    const auto game = Place(initType, *row.Get());
    if (!game) return;
    // The record has to exist before Init, which looks for it.
    game->CreareData(minigameIdx);
    game->Init(initType);
}

void MiniGameSystem::UpdateOneSecond() {
    // Emptied before the games tick, so one that ends during this pass is held until the next.
    retired.clear();
    // A game may end in its tick and leave the map: walk a copy.
    const auto games = miniGameDic;
    // A game removed by an earlier one's tick is still in the copy and gets its own tick in this
    // pass.
    for (const auto& [type, game] : games) game->UpdateOneSecond();
}

void MiniGameSystem::EndGame(InitType initType) {
    const auto found = miniGameDic.find(initType);
    if (found == miniGameDic.end()) return;
    Retire(std::move(found->second));
    miniGameDic.erase(found);
}

void MiniGameSystem::Retire(std::shared_ptr<MiniGameBase> game) {
    if (game) retired.push_back(std::move(game));
}

void MiniGameSystem::MiniGameBase::Init(InitType type) {
    initType = type;
}

// The game's own subscriptions go first, so they do not hear the flag fall, while outside
// listeners such as the red dots do.
void MiniGameSystem::MiniGameBase::End() {
    disposables.Clear();
    isPlayable = false;
}

void MiniGameSystem::MiniGameBase::BindingByOnetime() {
    Log::Info(Format("The mini game {0} has no part in a one-time event", TypeName(typeid(*this))));
    isPlayable = false;
}

void MiniGameSystem::MiniGameBase::BindingByFestival() {
    Log::Info(Format("The mini game {0} has no part in a festival", TypeName(typeid(*this))));
    isPlayable = false;
}

// Reads the stored binding, so the base Init must have run before it.
void MiniGameSystem::MiniGameBase::Binding() {
    switch (initType) {
        case InitType::Festival: BindingByFestival(); break;
        case InitType::OneTimeEvent: BindingByOnetime(); break;
    }
}

void MiniGameSystem::MiniGameBase::Play() {
    if (!isPlayable.Value()) {
        Log::Info(Format("The mini game {0} is not playable", TypeName(typeid(*this))));
        return;
    }
    OpenPage();
}
