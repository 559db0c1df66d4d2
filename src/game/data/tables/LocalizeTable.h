/*
 * Lays out the table of translated interface texts, one row per text with one column per language.
 * The main languages are Text columns and the rest are SpareText, so the column kind separates the
 * two groups.
 */
#pragma once

#include "game/data/Table.h"

namespace Morvasta {

/// One UI text in every language, from `texts/*.csv`. Screens read it through `LocalizeExtention`.
struct LocalizeData : TableRow {
    COLUMN(Text, idx);
    COLUMN(Text, ko);
    COLUMN(Text, en);
    COLUMN(Text, ja);
    COLUMN(Text, es);
    COLUMN(SpareText, ptbr);
    COLUMN(SpareText, th);
    COLUMN(Text, tw);
    COLUMN(SpareText, vi);
    COLUMN(SpareText, bg);
    COLUMN(Text, cn);
    COLUMN(SpareText, cs);
    COLUMN(SpareText, da);
    COLUMN(SpareText, nl);
    COLUMN(SpareText, et);
    COLUMN(SpareText, fi);
    COLUMN(SpareText, fr);
    COLUMN(SpareText, de);
    COLUMN(SpareText, el);
    COLUMN(SpareText, hu);
    COLUMN(SpareText, id);
    COLUMN(SpareText, it);
    COLUMN(SpareText, lv);
    COLUMN(SpareText, lt);
    COLUMN(SpareText, no);
    COLUMN(SpareText, pl);
    COLUMN(SpareText, pt);
    COLUMN(SpareText, ro);
    COLUMN(SpareText, ru);
    COLUMN(SpareText, sk);
    COLUMN(SpareText, sl);
    COLUMN(SpareText, sv);
    COLUMN(SpareText, tr);
    COLUMN(SpareText, ua);
};
// The row's idx is a Text column, so rows are found by name and the key type is NameKey instead of
// int.
DESIGN_TABLE(Localize, NameKey);

}  // namespace Morvasta
