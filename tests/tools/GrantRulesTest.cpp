/*
 * Runs the grant checker on short pieces of source text and checks the messages it gives back.
 * Each row of the table goes through Check, which passes the text and a fixed set of class names
 * to GrantRules::CheckSource and returns the problems found. A separate test writes a small source
 * tree and looks at how ReadKinds sorts its classes into screens and records. The tests share no
 * state, so the rows do not depend on what ReadKinds finds.
 */
#include "check/rules/GrantRules.h"

#include <gmock/gmock.h>

#include "core/Files.h"
#include "core/TempFolder.h"
#include "core/Text.h"

namespace {

// These are the names that the rows rely on: a pointer to PopupShop counts as a screen and a
// shared MiniGameData as a record only because they are listed here. A row that needs another
// class needs its name added.
GrantRules::Kinds Kinds() {
    GrantRules::Kinds kinds;
    kinds.sceneClasses = {"Component", "PopupShop", "ItemShopCell"};
    kinds.records = {"MiniGameData", "UserDataSystem"};
    return kinds;
}

// The file name given here begins the full messages in the table, and lines count from 1 at the
// start of the text. A call after the first line break is therefore reported as "Shop.cpp:2".
ContentProblems Check(std::string_view text) {
    ContentProblems problems;
    GrantRules::CheckSource("Shop.cpp", text, Kinds(), problems);
    return problems;
}

struct GrantCase {
    const char* name;
    const char* code;
    /// What the problem says, or empty for a grant that holds values only.
    const char* problem;
};

const GrantCase kCases[] = {
    {"this",
     "void PopupShop::Buy() {\n    ADProp.ShowRewardedGrant(Type::Shop, [this] { Pay(); }, {this, repaint});\n}\n",
     "Shop.cpp:2: the grant passed to ShowRewardedGrant holds `this`"},
    {"a copy of the screen",
     "void PopupShop::Buy() {\n    ADProp.ShowRewardedGrant(Type::Shop,\n        [copy = *this] { copy.Pay(); });\n}\n",
     "Shop.cpp:2: the grant passed to ShowRewardedGrant holds `*this`"},
    {"everything by reference",
     "void PopupShop::Buy() {\n    ADProp.ShowRewardedGrant(Type::Shop, [&] { Pay(); });\n}\n",
     "holds everything by reference ([&])"},
    {"whatever it names", "void PopupShop::Buy() {\n    ADProp.ShowRewardedGrant(Type::Shop, [=] { Pay(); });\n}\n",
     "holds whatever it names ([=])"},
    {"a local by reference",
     "void PopupShop::Buy() {\n    int count = 2;\n    ADProp.ShowRewardedGrant(Type::Shop, [&count] { Pay(count); "
     "});\n}\n",
     "holds `count` by reference"},
    {"a pointer to a screen",
     "void Open() {\n    PopupShop* popup = Find();\n    ADProp.ShowRewardedGrant(Type::Shop, [popup] { popup->Pay(); "
     "});\n}\n",
     "holds `popup`, a pointer of the screen"},
    {"a screen's parameter",
     "void Open(ItemShopCell& cell, int idx) {\n    ADProp.ShowRewardedGrant(Type::Shop, [&cell, idx] { cell.Pay(idx); "
     "});\n"
     "}\n",
     "holds `cell` by reference"},
    {"a record of the save",
     "void PopupShop::Buy() {\n    const std::shared_ptr<MiniGameData> game = Game();\n"
     "    GameRoot::ShopSystem().InappPurchase(id, idx, at, {GameRoot::Lifetime(), [game] { game->Pay(); }});\n}\n",
     "Shop.cpp:3: the grant passed to InappPurchase holds `game`, a record of the save (MiniGameData)"},
    {"a record found before the purchase",
     "void PopupShop::Buy() {\n    const auto record = FindRecord(GameRoot::UserData().MiniGameDatas, "
     "&MiniGameData::idx, 3);\n"
     "    GameRoot::ShopSystem().InappPurchase(id, idx, at,\n        {GameRoot::Lifetime(), [record] { record->Pay(); "
     "}});\n}\n",
     "holds `record`, made from `this` or a record of the save"},
    {"the player's state",
     "void PopupShop::Buy() {\n    auto& user = GameRoot::UserData();\n    ADProp.ShowRewardedGrant(Type::Shop, "
     "[&user] { user.Pay(); });\n}\n",
     "holds `user` by reference"},
    {"a grant bound to its screen",
     "void PopupShop::Buy() {\n    GameRoot::ShopSystem().InappPurchase(id, idx, at, {this, [] { Pay(); }}, {}, "
     "0);\n}\n",
     "the grant passed to InappPurchase is bound to the screen"},
    {"a grant made beforehand",
     "void PopupShop::Buy() {\n    const auto grant = [this] { Pay(); };\n    ADProp.ShowRewardedGrant(Type::Shop, "
     "grant);\n}\n",
     "Shop.cpp:3: the grant passed to ShowRewardedGrant holds `this`"},
    {"values, a row and a Ref",
     "void PopupShop::Buy() {\n    const int hunt = game->idx;\n    const Morvasta::MiniGameData row = *data;\n"
     "    Ref<PopupShop> self(this);\n"
     "    ADProp.ShowRewardedGrant(Type::Shop, [hunt, row, self, at = place] { Pay(hunt, row); },\n"
     "        {this, [this] { SetAd(); }});\n"
     "    GameRoot::ShopSystem().InappPurchase(id, idx, at,\n"
     "        {GameRoot::Lifetime(), [hunt, page = Ref(*this)] { if (page) page->Draw(); }});\n}\n",
     ""},
    {"what a comment or a text says",
     "void PopupShop::Buy() {\n    // ShowRewardedGrant(type, [this] { Pay(); });\n"
     "    Log(\"InappPurchase(a, b, c, {this, [this] {}})\");\n}\n",
     ""},
};

TEST(GrantRulesTest, AGrantThatHoldsTheScreenOrTheSaveIsReportedWithItsLine) {
    for (const GrantCase& grant : kCases) {
        SCOPED_TRACE(grant.name);
        const ContentProblems problems = Check(grant.code);
        // Made a string_view to compare the text, as comparing two const char pointers would
        // compare addresses.
        if (std::string_view(grant.problem).empty()) {
            EXPECT_THAT(problems, testing::IsEmpty());
        } else {
            // The count must hold before problems[0] is read, so this one is an assertion. It ends
            // the whole test, and the rows after a wrong count are not tried.
            ASSERT_EQ(problems.size(), 1u) << Text::Join(problems, "\n");
            EXPECT_THAT(problems[0], testing::HasSubstr(grant.problem));
        }
    }
}

TEST(GrantRulesTest, TheKindsComeFromTheClassesOfTheSources) {
    const TempFolder sources;
    ASSERT_TRUE(Files::Write(sources / "game/ui/Base.h", "class UIBase : public Component {};\n"));
    // PopupShop reaches Component only through UIBase, which is declared in another file, and
    // names that base with a namespace, after `final` and beside a second base. ReadKinds has to
    // cope with all of these to find it.
    ASSERT_TRUE(Files::Write(sources / "game/shop/PopupShop.h",
                             "class PopupShop final : public Morvasta::UIBase, public Helper {\n};\n"
                             "struct ShopRow {};\n"));
    ASSERT_TRUE(Files::Write(sources / "game/save/records/ShopRecords.h", "struct ShopData {\n    int idx;\n};\n"));
    const GrantRules::Kinds kinds = GrantRules::ReadKinds(sources.Path());
    EXPECT_TRUE(kinds.sceneClasses.contains("PopupShop")) << "through its base";
    EXPECT_FALSE(kinds.sceneClasses.contains("ShopRow"));
    EXPECT_TRUE(kinds.records.contains("ShopData"));
    // ShopRow is a plain struct outside the records folder, so it belongs to neither set.
    EXPECT_FALSE(kinds.records.contains("ShopRow"));
}

}  // namespace
