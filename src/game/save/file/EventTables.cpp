/*
 * Pairs the player's event records with their tables in the save file, with the same code serving
 * both directions. The root's mapping calls MapEvents, and its sub-tables and lists of tables lead
 * on to the Map overload that fits the types of table and record. The table of the current event
 * is split over helpers that share one link, so their fields lie side by side in that one table.
 * Lists are filled by appending, so a load needs a freshly made state.
 */
#include "game/save/file/SaveTables.h"

namespace SaveFormat {

static void Map(Link<Data::EventStaffData>& link, EventStaffData& cat) {
    FIELD(idx, cat.Idx);
    FIELD(endtime, cat.EndTime);
    // The two names differ, so this line is what ties the field to its member.
    FIELD(maxrapid, cat.IsSpecialRapid);
}

static void Map(Link<Data::QuestEventData>& link, QuestEventData& quest) {
    FIELD(questtype, quest.typeIdx);
    FIELD(questcount, quest.countProperty);
    FIELD(gettedcount, quest.gettedCount);
}

// Runs on a load only if the event table holds a sewingevent sub-table. The case without one is
// handled by the caller, in the Map for the event table.
static void Map(Link<Data::SewingEventData>& link, SewingEventData& sewing) {
    FIELD(eventitems, sewing.ClothDatas);
    FIELD(createtime, sewing.CreateClothTime);
    FIELD(rewardcostumes, sewing.CostumeDatas);
    FIELD(getcostumes, sewing.GetCostumes);
    FIELD(refreshcount, sewing.RefreshCount);
    FIELD(refreshresettime, sewing.RefreshResetTime);
    FIELD(makecount, sewing.MakeCount);
    FIELD(runcount, sewing.DayRunCount);
    FIELD(packageopentime, sewing.PackageOpenTime);
    FIELD(addruncount, sewing.AddRunCount);
    FIELD(getfreepackage, sewing.GetFreePackage);
    FIELD(onemorediscount, sewing.OneMoreDiscount);
}

// Works on the link of the event's own Map, so these are fields of the event table itself and need
// no sub-table.
static void MapNotices(Link<Data::EventData>& link, EventData& event) {
    FIELD(showrapidstaffpackage, event.RapidCatPackageShown);
    FIELD(showrapidstaffpurchasecheck, event.RapidCatPurchaseCheck);
    FIELD(showstartboost, event.StartBoostShown);
    FIELD(continuitypageshown, event.continuityPageShown);
    FIELD(newmapeventnoti, event.newMapEventNoti);
    FIELD(weekinitevent, event.isWeekInit);
    FIELD(lasteventclearpopup, event.lastEventClearPopup);
    FIELD(weekfirsteventremaining, event.weekFirstEventRemaining);
    FIELD(weekfirstevententer, event.weekFirstEventEnter);
}

static void MapQuests(Link<Data::EventData>& link, EventData& event) {
    FIELD(questevent, event.QuestEventData);
    FIELD(questpoint, event.QuestPoint);
    // An empty list is left out of the file unless the output keeps empty lists. On a load, an
    // absent vector appends nothing to the member.
    FIELD(questreceivereward, event.QuestReceiveReward, UnlessEmpty{});
    FIELD(questattendance, event.QuestAttendance);
    FIELD(shownquesteventopenpopup, event.ShownQuestEventOpenPopup);
    FIELD(adpointtime, event.AdPointTime);
    FIELD(questeventendproduct, event.QuestEndProduct);
    FIELD(latestquesteventidx, event.latestEventQuestIdx);
    FIELD(latestquesteventrewardidx, event.latestEventQuestRewardIdx);
    FIELD(latestquesteventpoint, event.latestEventQuestPoint);
}

// Takes the whole state because one table draws on two records: userEventData for the event and
// eventData for its restaurant. Nothing here creates either of them, so both must hold an object
// before a load as well as before a save.
static void Map(Link<Data::EventData>& link, PlayerState& state) {
    EventData& event = *state.userEventData;
    FIELD(idx, event.EventIdx);
    FIELD(theme, event.EventTheme);
    FIELD(lastenterstagemapmissionevent, event.LastEnterStageMapEventIdx);
    FIELD(buycontinue, event.buyContinue);
    FIELD(premiumpass, event.PremiumPassProperty);
    FIELD(missionorder, event.MissionOrderProperty);
    FIELD(rapidstaffs, event.EventStaffs);
    FIELD(rapidstaffshowtime, event.EventStaffShowTime);
    FIELD(rapidstaffadstime, event.EventStaffAdTime);
    FIELD(sewingevent, event.SewingEventData);
    // Carrying an absent sub-table leaves the record untouched, so the record gets its starting
    // state here. The check for absence matters because this runs after the field was carried,
    // when Init would act on data just loaded.
    if (link.Reading() && !link.Reading()->sewingevent()) event.SewingEventData.Init();
    MapNotices(link, event);
    MapQuests(link, event);
    // The link's type picks the overload for the event table, which on a load also raises negative
    // money to zero.
    MapRestaurant(link, *state.eventData);
}

static void Map(Link<Data::SkinPassData>& link, SkinPassData& pass) {
    FIELD(level, pass.passLevel);
    FIELD(getnormalreward, pass.getNormalReward);
    FIELD(getpremiumreward, pass.getPremiumReward);
}

static void Map(Link<Data::OneTimeEventData>& link, OneTimeEventSaveData& event) {
    FIELD(idx, event.Idx);
    FIELD(startdate, event.StartDate);
    FIELD(addendtime, event.AddEndTime);
    FIELD(level, event.CurLv);
    FIELD(point, event.CurPoint);
    FIELD(endsteps, event.EndSteps);
    FIELD(admilktime, event.adResetTime);
    FIELD(adcount, event.adCount);
    FIELD(adcountcooltime, event.adCountCoolTime);
    FIELD(purchaseitem, event.PurchaseItems);
    FIELD(attendancecount, event.attendance_Count);
    FIELD(attendancereward, event.attendance_Reward);
    FIELD(attendancetotalreward, event.attendance_TotalReward);
    FIELD(attendancetime, event.attendance_Time);
    // The position in the list is the key: in the list 4, 0, 2 the value 2 belongs to key 2. The
    // list must reach as far as the largest key, so this form suits small keys only.
    FIELD(packagebuycount, event.packageBuyCount, DenseMap{});
    FIELD(entercount, event.enterCount);
    FIELD(showinapppopuptime, event.showInappPopup_Time);
    FIELD(totalitemcount, event.totalItemCount);
    FIELD(buyskinpass, event.buySkinPass);
    FIELD(skinpass, event.skinPassDatas);
}

static void Map(Link<Data::SpecialEventData>& link, SpecialEventSaveData& event) {
    FIELD(idx, event.Idx);
    FIELD(eventtype, event.EventType);
    // The date is text here, while the start date of a one-time event is carried without an
    // encoding. Text that is no date does not fail the load but makes the event start now.
    FIELD(startdate, event.StartDate, DateText{});
}

static void Map(Link<Data::FestivalData>& link, FestivalSaveData& festival) {
    FIELD(idx, festival.Idx);
    FIELD(attendancedate, festival.AttendanceDate, DateText{});
    FIELD(attendancecount, festival.AttendanceCount);
    FIELD(attendancereward_basic, festival.AttendanceReward_Basic);
    FIELD(attendancereward_premium, festival.AttendanceReward_Premium);
    FIELD(attendancereward_elite, festival.AttendanceReward_Elite);
    FIELD(buygoodsidxlist, festival.BuyGoodsIdxList);
}

static void Map(Link<Data::MiniGameData>& link, MiniGameData& game) {
    FIELD(idx, game.idx);
    FIELD(map, game.map);
    FIELD(clearcount, game.clearCount);
    FIELD(refreshtime, game.refreshTime);
    FIELD(adshopcount, game.adCount);
    FIELD(adshoptime, game.adTime);
    FIELD(adshopcooltime, game.adCoolTime);
    FIELD(packagebuycount, game.packageBuyCount, DenseMap{});
    FIELD(bubbletime, game.bubbleRemainTime, DenseMap{});
    // A save takes the order from the getter, while a load fills the member directly. Carry binds
    // its argument to a reference, so both branches must name an existing object of the same type
    // and not a temporary.
    FIELD(progressorder, link.Reading() ? game.progressOrder : game.GetProgressOrder());
    FIELD(bubbleadcount, game.bubbleAdCount);
    FIELD(bubbleadtime, game.bubbleAdTime);
    FIELD(daynoticepopuptime, game.dayNoticePopupTime);
}

static void Map(Link<Data::MiniGameStepByStepData>& link, MiniGameStepByStepData& game) {
    FIELD(idx, game.idx);
    FIELD(totalscore, game.totalScore);
    FIELD(rewardlist, game.rewardList);
    FIELD(refreshtime, game.refreshTime);
    FIELD(attlasttime, game.attLastTime);
    FIELD(attbuffendtime, game.attBuffEndTime);
}

// The event table is given the state itself, and the other fields their own members. If eventdata
// is absent, its Map does not run at all, and with it neither the Init of the sewing record nor
// the lower limit on the restaurant's money.
void MapEvents(Link<Data::UserData>& link, PlayerState& state) {
    FIELD(eventdata, state);
    FIELD(lastscheduleviewtime, state.LastScheduleViewTime);
    FIELD(onetimeevent, state.OneTimeEvents);
    FIELD(specialeventdatas, state.SpecialEventDatas);
    FIELD(festivaldatas, state.FestivalDatas);
    FIELD(minigamedatas, state.MiniGameDatas);
    FIELD(minigamestepbystepdata, state.MiniGameStepByStepDatas);
}

}  // namespace SaveFormat
