#pragma once

#include "game/data/Table.h"

namespace Morvasta {

/// The name and icon of each currency.
struct CurrencyData : TableRow {
    COLUMN(Int, idx);  // A Config::CurrencyID.
    COLUMN(TextKey, name);
    COLUMN(SpriteName, img);
};
DESIGN_TABLE(Currency, int);

/// The name, kind and icon of each item.
struct ItemInfoData : TableRow {
    COLUMN(Int, idx);  // A Config::ItemIdx.
    COLUMN(TextKey, name);
    COLUMN(Int, type);  // A Config::ItemType.
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(ItemInfo, int);

/// The texts of the item detail popup.
struct ItemExplanationData : TableRow {
    COLUMN(Int, type);  // A Config::RewardType.
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(TextKey, type_title);
    COLUMN(TextKey, desc);
};
DESIGN_TABLE(ItemExplanation, PairKey);

/// The tips of the loading screens, each of which draws from one group.
struct LoadingTipData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, group);
    COLUMN(TextKey, script);
};
DESIGN_TABLE(LoadingTip, int);

/// The texts of the local notifications.
struct LocalPushData : TableRow {
    COLUMN(Int, idx);  // A Config::LocalPushType.
    COLUMN(TextKey, title);
    COLUMN(TextKey, desc);
};
DESIGN_TABLE(LocalPush, int);

/// When each unlockable content opens. With both conditions at -1 it never does.
struct ContentsOpenData : TableRow {
    COLUMN(Int, idx);                 // A Config::ContentsOpenType.
    COLUMN(Int, open_stage);          // -1: no stage condition.
    COLUMN(Int, open_upgrade_order);  // The upgrade to buy on the opening stage; -1: none.
    COLUMN(Int, tutorial_whether);
    COLUMN(Bool, coming_soon);  // Announced, but not open yet.
};
DESIGN_TABLE(ContentsOpen, int);

/// The cross-promotion entries.
struct InhouseReservationData : TableRow {
    COLUMN(Int, idx);  // A Config::E_INHOUSE_RESERVATION.
    COLUMN(Int, active);
    COLUMN(Int, content_open);  // The Config::ContentsOpenType from which the popup may appear.
    COLUMN(Text, onelink);
    COLUMN(Text, after_preservation_define);  // A constant that is 0 once the reservation phase is over.
    COLUMN(Text, desc_local);
    COLUMN(TextKey, share_title_local);
    COLUMN(TextKey, share_text_local);
    COLUMN(Int, ko);     // Shown to Korean-language players when not 0.
    COLUMN(Int, other);  // Shown to everybody else when not 0.
};
DESIGN_TABLE(InhouseReservation, int);

/// A sample of the table format.
struct SampleTableData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Text, name);
};
DESIGN_TABLE(SampleTable, PairKey);

}  // namespace Morvasta
