/*
 * Gathers counters from the user's save and sends them as the launch, heartbeat and first-day play
 * time events. The events share the main stage and the no-ads code, so those values are comparable
 * across them. LogHeartBeat is the one that also changes the save, by advancing HeartBeatCount;
 * the others just read.
 */
#include "game/frame/VisitEvents.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopSystem.h"

namespace VisitEvents {
namespace {

using Config::RecordCountKeys;

constexpr float kShortestHeartBeatVisit = 10;

// Reads mainData rather than the current mode, so the reported stage stays the main one while
// another mode is being played.
int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

int Count(RecordCountKeys key) {
    return GameRoot::UserData().GetRecordCount(key);
}

}  // namespace

void LogLaunch() {
    LogEvent("launch", {{"stage", MainStage()},
                        {"no_ads", NoAdsCode()},
                        {"ads_count", Count(RecordCountKeys::AdWatchCount)},
                        {"inapp_count", Count(RecordCountKeys::BuyInAppCountTotal)},
                        {"season_count", Count(RecordCountKeys::EventJoinCnt)},
                        {"one_chance", GameRoot::UserData().BuyInappIds.Contains("vriskorn_package_15_one_chance")},
                        {"offer_cnt", Count(RecordCountKeys::OfferWallCount)}});
}

void LogHeartBeat(const PlayTime& played) {
    // The three modes are summed first: 4 s of stage, 3 s of event and 3 s of dungeon make 10 and
    // pass, while 9.9 s in total is neither reported nor counted.
    if (played.logStageTime + played.logEventTime + played.logDailyAdvTime < kShortestHeartBeatVisit) return;
    BigInt& beats = GameRoot::UserData().HeartBeatCount;
    // Older saves kept the count as a record.
    if (beats == 0) beats += std::max(Count(RecordCountKeys::HeartBeartCount), 0);
    LogEvent("heart_beat", {{"stage", MainStage()},
                            {"count", beats.ToString()},
                            {"time", ToInt(played.logStageTime)},
                            {"event", ToInt(played.logEventTime)},
                            {"dungeon", ToInt(played.logDailyAdvTime)},
                            {"no_ads", NoAdsCode()},
                            {"offer_cnt", Count(RecordCountKeys::OfferWallCount)}});
    // Raised after the event is sent, so the reported number is that of earlier beats: a fresh
    // save reports 0 first, then 1.
    beats += 1;
}

void LogFirstDayPlayTime(int seconds) {
    // Whole minutes by integer division: 600 gives "play_10min", and 659 gives the same name.
    LogEvent(Format("play_{0}min", seconds / 60), {{"stage", MainStage()},
                                                   {"no_ads", NoAdsCode()},
                                                   {"ads_count", Count(RecordCountKeys::AdWatchCount)},
                                                   {"inapp_count", Count(RecordCountKeys::BuyInAppCountTotal)},
                                                   {"offer_cnt", Count(RecordCountKeys::OfferWallCount)},
                                                   {"cnt", Count(RecordCountKeys::FirstDayGameEnterCount)}});
}

int NoAdsCode() {
    const ShopSystem& shop = GameRoot::ShopSystem();
    // Lite is tested first, so it wins when both flags are set.
    if (shop.NoAdsLite) return 2;
    return shop.NoAds ? 1 : 0;
}

}  // namespace VisitEvents
