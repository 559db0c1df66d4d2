/*
 * Maps the root table of the save file to the player's state, and is where both saving and loading
 * enter the tables. The root's Map carries a few fields itself and hands its link to one function
 * per area, so the fields those functions carry lie directly in the root. The options also live
 * directly in the state, though the file gives them a sub-table.
 */
#include "game/save/file/SaveTables.h"

namespace SaveFormat {

static void Map(Link<Data::RecordCount>& link, std::pair<std::string, int>& entry) {
    // Reading an absent string would leave the key empty without a word, so a counter without one
    // fails the load instead. Only absence is tested, so a key that is present but empty passes.
    if (link.Reading() && !link.Reading()->idx()) throw DamagedSave("a counter has no key");
    FIELD(idx, entry.first);
    FIELD(count, entry.second);
}

static void Map(Link<Data::RecordValue>& link, std::pair<std::string, int>& entry) {
    if (link.Reading() && !link.Reading()->idx()) throw DamagedSave("a value has no key");
    FIELD(idx, entry.first);
    FIELD(value, entry.second);
}

static void Map(Link<Data::OptionData>& link, PlayerState& state) {
    FIELD(language, state.Language, LanguageName{});
    FIELD(bgm, state.Bgm);
    FIELD(effect, state.Effect);
    FIELD(slowgraphic, state.SlowGraphic);
    FIELD(vibration, state.Vib);
    FIELD(nickname, state.Nickname);
}

static void MapProgress(Link<Data::UserData>& link, PlayerState& state) {
    // The texts are joined with ";", so none may contain one: the single text "a;b" would come
    // back as "a" and "b".
    FIELD(tutorial, state.Tutorial, TextList{});
    FIELD(recordcount, state.RecordCount);
    FIELD(recordvalue, state.RecordValue);
    FIELD(reddotdata, state.ReddotData);
    FIELD(dailyrefreshreddot, state.dailyRefreshReddot);
    FIELD(randomseeds, state.RandomSeeds);
    FIELD(gamestarttime, state.GameStartTime);
    // This field is read but not written, so the notifications of an existing save are taken over
    // and a new save leaves them out.
    if (link.Reading()) FIELD(gamenotifications, state.GameNotifications, TextList{});
}

static void MapBoosts(Link<Data::UserData>& link, PlayerState& state) {
    FIELD(abilitydatas, state.AbilityData);
    FIELD(tokendata, state.BoostTokenData);
    FIELD(treatdatas, state.TreatDataList);
    FIELD(boostendtime, state.BoostEndTime);
    FIELD(boostremaintime, state.BoostRemainTime);
}

static void MapServices(Link<Data::UserData>& link, PlayerState& state) {
    // BigText fails the load on text that is no number. An absent or empty count is therefore
    // skipped, which keeps the member's initial value; a save always writes the field.
    if (!link.Reading() || !flatbuffers::GetString(link.Reading()->heartbeatcount()).empty()) {
        FIELD(heartbeatcount, state.HeartBeatCount, BigText{});
    }
    FIELD(invitefriendopen, state.InviteFriendOpen);
    FIELD(showfriendinfopopup, state.ShowFriendInfoPopup);
    FIELD(invitefriendreward, state.inviteFriendReward, UnlessEmpty{});
    FIELD(googleawardtime, state.GoogelAwardTime);
    FIELD(pendingappliedmailids, state.PendingAppliedMailIds);
}

void Map(Link<Data::UserData>& link, PlayerState& state) {
    FIELD(optiondata, state);
    FIELD(lastmode, state.LastMode);
    FIELD(cash, state.Cash);
    FIELD(buyinappids, state.BuyInappIds, TextList{});
    FIELD(dailyadventuredata, state.dailyAdventureData);
    // The main restaurant's fields lie in the root itself. mainData must already hold an object,
    // as nothing here creates it.
    MapRestaurant(link, *state.mainData);
    MapProgress(link, state);
    MapBoosts(link, state);
    MapCollection(link, state);
    MapGuests(link, state);
    MapShop(link, state);
    MapEvents(link, state);
    MapServices(link, state);
}

}  // namespace SaveFormat
