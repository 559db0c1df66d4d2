#pragma once

#include "game/save/file/Encodings.h"
#include "game/save/file/SaveLink.h"

/// The `Map` functions that are called from another source file than their own.
namespace SaveFormat {

void Map(Link<Data::UserData>& link, PlayerState& state);

/// An entry of a map, for the tables whose two fields are named `idx` and `value`.
template <class Table, class Mapped>
void Map(Link<Table>& link, std::pair<int, Mapped>& entry) {
    FIELD(idx, entry.first);
    FIELD(value, entry.second);
}

// RestaurantTables.cpp
void MapRestaurant(Link<Data::UserData>& link, IUserDataMode& mode);
void MapRestaurant(Link<Data::EventData>& link, IUserDataMode& mode);
void Map(Link<Data::AbilityData>& link, AbilityData& ability);
void Map(Link<Data::BoostTokenData>& link, BoostTokenData& token);
void Map(Link<Data::TreatData>& link, TreatData& treat);
void Map(Link<Data::DailyAdventureData>& link, UserDataDailyAdventure& adventure);

// CollectionTables.cpp
void Map(Link<Data::CostumeData>& link, CostumeData& costume);
void Map(Link<Data::ItemData>& link, ItemData& item);
void MapCollection(Link<Data::UserData>& link, PlayerState& state);

// GuestTables.cpp, ShopTables.cpp, EventTables.cpp
void MapGuests(Link<Data::UserData>& link, PlayerState& state);
void MapShop(Link<Data::UserData>& link, PlayerState& state);
void MapEvents(Link<Data::UserData>& link, PlayerState& state);

}  // namespace SaveFormat
