/*
 * Banks one gem offer for each machine menu and mirrors the banked offers as timers. The saved
 * dictionary leads: ShowOpenSlotAd writes to it, its signals run OnAdd and OnRemove, and
 * RemainTimeProperty follows. Init has to run after a save is loaded, because it subscribes to
 * that save's dictionary. The timers change only when SetTime, TimeRefresh or a signal works them
 * out.
 */
#include "game/ads/OpenSlotAdSystem.h"

#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"

REGISTER_SYSTEM(OpenSlotAdSystem, {.init = [] { GameRoot::OpenSlotAdSystem().Init(); },
                                   .tick = [] { GameRoot::OpenSlotAdSystem().UpdateOneSeconds(); }});

::OpenSlotAdSystem& GameRoot::OpenSlotAdSystem() {
    return SystemBook::Get<::OpenSlotAdSystem>();
}

namespace {

OpenSlotAdData& Offers() {
    return GameRoot::UserData().OpenSlotAdData;
}

bool ContentOpen() {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::openslot_ad, false);
}

}  // namespace

void OpenSlotAdSystem::Init() {
    // Init runs again on a reload; without this, the subscriptions of the run before would stay
    // beside the new ones.
    Disposables.Clear();
    // The current value is its own fallback, so a constant absent from the table keeps the default
    // given in the class.
    machineopen_ad_gem_count = Morvasta::Define::ValueOr("machineopen_ad_gem_count", machineopen_ad_gem_count);
    machineopen_ad_gem_limit_time =
        Morvasta::Define::ValueOr("machineopen_ad_gem_limit_time", machineopen_ad_gem_limit_time);
    machineopen_ad_gem_max = Morvasta::Define::ValueOr("machineopen_ad_gem_max", machineopen_ad_gem_max);
    // The dictionary is the loaded save's: a reload hands in another, whose offers are the only ones to pay.
    ReactiveMap<int, DateTime>& saved = Offers().OpenTimeDict;
    saved.added.Add(Disposables, [this](const int& menu, const DateTime&) { OnAdd(menu); });
    saved.removed.Add(Disposables, [this](const int& menu, const DateTime&) { OnRemove(menu); });
    saved.reset.Add(Disposables, [this] { RemainTimeProperty.Clear(); });
    // Offers already in the save were added before the subscriptions above, so their timers are
    // built here.
    SetTime();
}

int OpenSlotAdSystem::TimeLeft(int menu) const {
    const DateTime* made = Offers().OpenTimeDict.Find(menu);
    if (!made) return machineopen_ad_gem_limit_time;
    // With a limit of 120, an offer made 45 seconds ago has 75 left and one made 200 seconds ago
    // has -80. The result is not clamped, so readers test for more than zero.
    return machineopen_ad_gem_limit_time - static_cast<int>((TimeSystem::GetCurTime() - *made).TotalSeconds());
}

void OpenSlotAdSystem::SetTime() {
    RemainTimeProperty.Clear();
    for (const auto& [menu, time] : Offers().OpenTimeDict) {
        RemainTimeProperty.Set(menu, std::make_shared<Reactive<int>>(TimeLeft(menu)));
    }
}

void OpenSlotAdSystem::TimeRefresh() {
    for (const auto& [menu, time] : Offers().OpenTimeDict) {
        // Changes the value inside the existing timer, so whoever holds that timer sees it;
        // SetTime puts new timers in place instead.
        if (const auto* timer = RemainTimeProperty.Find(menu)) (*timer)->Set(TimeLeft(menu));
    }
}

void OpenSlotAdSystem::OnAdd(int menu) {
    if (const auto* timer = RemainTimeProperty.Find(menu)) return (*timer)->Set(machineopen_ad_gem_limit_time);
    RemainTimeProperty.Set(menu, std::make_shared<Reactive<int>>(machineopen_ad_gem_limit_time));
}

void OpenSlotAdSystem::OnRemove(int menu) {
    RemainTimeProperty.Remove(menu);
}

void OpenSlotAdSystem::ShowOpenSlotAd(int menuIdx) {
    ReactiveMap<int, DateTime>& saved = Offers().OpenTimeDict;
    // A full pot, or a machine that banked already, adds nothing.
    if (!ContentOpen() || saved.Count() >= machineopen_ad_gem_max || saved.Contains(menuIdx)) return;
    // Setting the entry raises the added signal, and OnAdd then starts the timer at the full
    // limit.
    saved.Set(menuIdx, TimeSystem::GetCurTime());
    GameRoot::UserData().Save(false);
}

bool OpenSlotAdSystem::OpenGemCheck(int idx) const {
    const auto* timer = RemainTimeProperty.Find(idx);
    // An expired timer only hides the slot's gem: the offer stays banked and still counts towards
    // the pot.
    return ContentOpen() && timer && (*timer)->Value() > 0;
}

void OpenSlotAdSystem::ResetReward() {
    Offers().Init();
    RemainTimeProperty.Clear();
    GameRoot::UserData().Save(false);
}

int OpenSlotAdSystem::TakePot() {
    // Counted before Init empties the dictionary. Nothing is written to disk here, unlike in
    // ResetReward, so saving is left to the caller.
    const int count = Offers().OpenTimeDict.Count();
    Offers().Init();
    RemainTimeProperty.Clear();
    return count;
}
