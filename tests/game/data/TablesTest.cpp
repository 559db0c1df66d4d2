/*
 * Checks how sheets written by a test become tables, constants, localized texts and sprites, and
 * how amounts of money and file sizes are worded. Most table tests write their sheets first and
 * then call Load, since the tables are built from the content present at that moment; lookups then
 * go through the static accessors of each table. Bad cells and missing columns are gathered as a
 * list of problems rather than stopping the load. The money test needs no content and runs without
 * the fixture.
 */
#include "game/data/Tables.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/BigInt.h"
#include "core/Text.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/story/TextManager.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/MvUtility.h"
#include "support/EngineTest.h"

namespace {

using namespace Morvasta;

/// A pack of only the sheets a test writes; the tables that it lacks load empty.
class TablesTest : public EngineTest {
protected:
    // Two sheets feed one table: the main one gives the first two rows and the one in the folder
    // of the same name adds a third. Tests that index the row list rely on that order.
    TablesTest() {
        WriteContent("tables/Define.csv", "idx,value\ntip_value,5\ncrew_move_speed,3\n");
        WriteContent("tables/Define/more.csv", "idx,value\nlogin_bonus_gem,50\n");
    }

    /// Reads the tables now, as start-up does.
    void Load() { (void)Tables::Get(); }
};

TEST_F(TablesTest, TheOverlayChangesAndAddsConstantsAndARemoteValueComesLast) {
    // The overlay names tip_value twice, 7 and then 9, and the later row wins. This is the reverse
    // of a repeated key inside a table, where the first row wins.
    WriteContent("tables/Define_Remote.csv", "idx,value\ntip_value,7\nbrand_new,1\ntip_value,9\n");
    Load();
    EXPECT_EQ(Define::Value("tip_value"), 9);
    EXPECT_EQ(Define::DataList()[0].value, 9) << "the row itself changes";
    EXPECT_EQ(Define::Value("brand_new"), 1);
    EXPECT_EQ(Define::GetKeys().back(), "brand_new");
    // The three are tip_value, crew_move_speed and login_bonus_gem. A constant that only the
    // overlay has can be found by value and by key but gets no row.
    EXPECT_EQ(Define::DataList().size(), 3u) << "an added constant is not listed";
    EXPECT_EQ(Define::DataList()[2].idx, "login_bonus_gem") << "the folder's sheets follow the main one";

    // Remote values come after the overlay, so 3 replaces the 9 it had set. An unknown name
    // creates nothing, and text that is no integer or no JSON leaves the table usable for the
    // calls that follow.
    Define::ApplyRemote("tip_value", "3");
    Define::ApplyRemote("nobody", "4");
    Define::ApplyRemote("crew_move_speed", "fast");
    Define::ApplyRemote("Define_Remote_list", "not json");
    // One name carries a whole list of changes. Its values may be numbers or strings holding a
    // number, and the bad first entry for login_bonus_gem does not keep the later one from setting
    // 70.
    Define::ApplyRemote("Define_Remote_list", R"([{"idx": "login_bonus_gem", "value": "x"},
                                                 {"idx": "crew_move_speed", "value": "8"},
                                                 {"idx": "login_bonus_gem", "value": 70}])");
    EXPECT_EQ(Define::Value("tip_value"), 3);
    EXPECT_FALSE(Define::GetData("nobody"));
    EXPECT_EQ(Define::Value("crew_move_speed"), 8) << "an entry that is no integer is skipped, and the rest applies";
    EXPECT_EQ(Define::Value("login_bonus_gem"), 70);
}

TEST_F(TablesTest, APriceOfThirtyDigitsIsReadAndChargedExactly) {
    // The header gives the full set of columns because a missing one is reported as a problem, and
    // this test wants none for the sheet. The cost has thirty digits, more than a 64-bit integer
    // or a double can hold exactly.
    WriteContent("tables/StageMachine.csv",
                 "stage,machine_num,machine_type,menu_idx,name,install_cost,manufacture_time,value,value_increment,"
                 "upgrade_cost,cost_increment,work_type\n"
                 "1,1,1,1,,123456789012345678901234567890,3,5,10,1000,7,1\n");
    Load();
    EXPECT_THAT(Text::Join(Tables::Get().Problems(), "\n"), testing::Not(testing::HasSubstr("StageMachine.csv")));
    const RowRef<StageMachineData> machine = StageMachine::GetData(1, 1);
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->install_cost.ToString(), "123456789012345678901234567890");
    // Each letter stands for three more zeros, so i, the ninth, is 10^27. The cost is 123.456...
    // of those, cut rather than rounded to 123.45.
    EXPECT_EQ(MvUtility::CalculateMoneyToString(machine->install_cost), "123.45i");
    const BigInt wallet = *BigInt::Parse("1000000000000000000000000000000");
    EXPECT_EQ((wallet - machine->install_cost).ToString(), "876543210987654321098765432110");
}

TEST_F(TablesTest, ManyRowsAreFoundByNumberOrPairWhereTheFirstOfARepeatedKeyWins) {
    // Numbers by the thousand, as many tables have them, and pairs that share their first half.
    std::string stages = "stage,region\n";
    std::string machines = "stage,machine_num,machine_type\n";
    // Row 8, for example, gives stage 8000 with region 8, and machine pair (1, 8). The first half
    // of a pair is only 0 to 6, so a lookup must use both halves to find the right row.
    for (int row = 1; row <= 300; ++row) {
        stages += fmt::format("{},{}\n", row * 1000, row);
        machines += fmt::format("{},{},{}\n", row % 7, row, row);
    }
    // Key 5000 already belongs to row 5, so the -1 added at the end must not show up in the
    // lookups below.
    WriteContent("tables/StageSet.csv", stages + "5000,-1\n");
    // Row 3 already made the pair (3, 3). The repeat is announced as an error, which has to be
    // expected before Load raises it.
    WriteContent("tables/StageMachine.csv", machines + "3,3,-1\n");
    ExpectError("a key comes twice. StageMachine - [3, 3]");
    Load();
    for (int row = 1; row <= 300; ++row) {
        ASSERT_TRUE(StageSet::GetData(row * 1000)) << row;
        EXPECT_EQ(StageSet::GetData(row * 1000)->region, row);
        ASSERT_TRUE(StageMachine::GetData(row % 7, row)) << row;
        EXPECT_EQ(StageMachine::GetData(row % 7, row)->machine_type, row);
    }
    // The misses lie below the first key, between keys and past the last, so a search that settles
    // for the nearest key would be caught.
    for (const int missing : {0, 1, 999, 1500, 301000}) EXPECT_FALSE(StageSet::GetData(missing)) << missing;
    // Row 7 sits under stage 0, as 7 % 7 = 0, so neither (1, 7) nor its mirror (7, 1) exists.
    EXPECT_FALSE(StageMachine::GetData(1, 7));
    EXPECT_FALSE(StageMachine::GetData(7, 1));
    // 301 rows were written, but the repeated key is listed once. Index 4 is the fifth row, 5 *
    // 1000.
    ASSERT_EQ(StageSet::GetKeys().size(), 300u);
    EXPECT_EQ(StageSet::GetKeys()[4], 5000) << "in the order of the sheet";
    // 300 % 7 is 6, so the last key is (6, 300); the repeated (3, 3) after it in the sheet adds no
    // key.
    EXPECT_EQ(StageMachine::GetKeys().back(), PairKey(300 % 7, 300));
}

TEST_F(TablesTest, ABrokenCellIsReportedWhereItIsAndLeftBlank) {
    WriteContent("tables/StageSet.csv", "stage,region,customers\n1,one,1 2 x\n");
    Load();
    const std::string problems = Text::Join(Tables::Get().Problems(), "\n");
    EXPECT_THAT(problems, testing::HasSubstr("StageSet.csv:2: region must be a whole number, not \"one\""));
    EXPECT_THAT(problems, testing::HasSubstr("StageSet.csv:2: customers must be whole numbers separated by spaces"));
    EXPECT_THAT(problems, testing::HasSubstr("StageSet.csv:1: the column \"prefab_idx\" is missing"));
    EXPECT_EQ(StageSet::GetData(1)->region, 0);
}

TEST_F(TablesTest, ATextIsInTheLanguageAskedForWithoutFallingBackToEnglish) {
    // The Japanese cell is left blank on purpose. A blank cell gives an empty text, while a key
    // that no sheet has gives a visible marker with the key in it.
    WriteContent("texts/zz.csv", "idx,en,ko,ja,es,cn,tw\nstr_zz,Hello,안녕,,Hola,你好,你好\n");
    EXPECT_EQ(LocalizeExtention::GetString("str_zz", Config::Language::ko), "안녕");
    EXPECT_EQ(LocalizeExtention::GetString("str_zz", Config::Language::ja), "");
    EXPECT_EQ(LocalizeExtention::GetString("str_none", Config::Language::en), "empty!!str_none");
}

TEST_F(TablesTest, ASheetWithLanguagesTheGameDoesNotShowLoadsItsOwnLanguagesInTheirPlaces) {
    // Columns are matched by their header. Taken by position instead, English would read "Bonjour"
    // and tw would read "Hola", because fr, de and ru stand in between.
    WriteContent("texts/zz.csv",
                 "idx,fr,en,de,ko,ja,es,cn,ru,tw\n"
                 "str_zz,Bonjour,Hello,Hallo,안녕,やあ,Hola,你好,Привет,妳好\n");
    Load();
    EXPECT_THAT(Text::Join(Tables::Get().Problems(), "\n"), testing::Not(testing::HasSubstr("zz.csv")));
    EXPECT_EQ(LocalizeExtention::GetString("str_zz", Config::Language::en), "Hello");
    EXPECT_EQ(LocalizeExtention::GetString("str_zz", Config::Language::ko), "안녕");
    EXPECT_EQ(LocalizeExtention::GetString("str_zz", Config::Language::tw), "妳好");
}

TEST_F(TablesTest, ACountingTextSaysOneThingInTheSingularInEachLanguage) {
    // The singular is a separate row whose key ends in _one. It is chosen for a count of exactly 1
    // when it exists, so 0 and 11 keep the plural, and str_tips, which has no such row, says "1
    // tips".
    WriteContent("texts/zz.csv",
                 "idx,en,ko,ja,es,cn,tw\n"
                 "str_days,Attend {0} days,{0}일 출석,{0}日出席,Asiste {0} días,签到{0}天,簽到{0}天\n"
                 "str_days_one,Attend {0} day,{0}일 출석,{0}日出席,Asiste {0} día,签到{0}天,簽到{0}天\n"
                 "str_tips,Collect {0} tips,팁 {0}개,チップ{0}個,Recoge {0} propinas,小费{0},小費{0}\n");
    struct Case {
        const char* key;
        long long count;
        Config::Language language;
        std::string said;
    };
    const Case cases[] = {
        {"str_days", 1, Config::Language::en, "Attend 1 day"},
        {"str_days", 1, Config::Language::es, "Asiste 1 día"},
        {"str_days", 1, Config::Language::ja, "1日出席"},
        {"str_days", 0, Config::Language::en, "Attend 0 days"},
        {"str_days", 2, Config::Language::es, "Asiste 2 días"},
        {"str_days", 11, Config::Language::en, "Attend 11 days"},
        // A text with no singular row says its one form for every count.
        {"str_tips", 1, Config::Language::en, "Collect 1 tips"},
        {"str_tips", 3, Config::Language::es, "Recoge 3 propinas"},
    };
    for (const Case& c : cases) {
        // GetCountString only picks the wording; Format then puts the number in place of {0}. The
        // count is therefore passed twice.
        EXPECT_EQ(Format(LocalizeExtention::GetCountString(c.key, c.count, c.language), c.count), c.said)
            << c.key << " " << c.count << " " << EnumName(c.language);
    }
}

TEST(MoneyNotationTest, TruncatesToTwoOrOneDecimalsInLetterUnits) {
    struct Case {
        std::string amount;
        std::string full;
        std::string brief;
    };
    // Writes a power of ten as text, since the larger amounts fit no built-in integer: power(3) is
    // "1000".
    const auto power = [](int zeros) { return "1" + std::string(zeros, '0'); };
    // A unit covers three zeros. The units run a to z for 10^3 to 10^78, then aa to zz up to
    // 10^2106, Aa to Zz up to 10^4134 and AA to ZZ up to 10^6162. Decimals are cut and trailing
    // zeros dropped: 1050 is "1.05a" in full, but in brief 1.0 becomes "1a".
    const Case cases[] = {
        {"0", "0", "0"},
        {"999", "999", "999"},
        {"1000", "1a", "1a"},
        {"1009", "1a", "1a"},
        {"1050", "1.05a", "1a"},
        {"1234", "1.23a", "1.2a"},
        {"1999", "1.99a", "1.9a"},
        {"999999", "999.99a", "999.9a"},
        {"1050000", "1.05b", "1b"},
        {"2500000000", "2.5c", "2.5c"},
        {power(78), "1z", "1z"},
        {power(80), "100z", "100z"},
        {power(81), "1aa", "1aa"},
        {power(84), "1ab", "1ab"},
        {power(156), "1az", "1az"},
        {power(159), "1ba", "1ba"},
        {power(2106), "1zz", "1zz"},
        {power(2109), "1Aa", "1Aa"},
        {power(4134), "1Zz", "1Zz"},
        {power(4137), "1AA", "1AA"},
        {power(6162), "1ZZ", "1ZZ"},
    };
    for (const Case& c : cases) {
        const BigInt amount = *BigInt::Parse(c.amount);
        EXPECT_EQ(MvUtility::CalculateMoneyToString(amount), c.full) << c.amount.size() << " digits";
        EXPECT_EQ(MvUtility::CalculateMoneyToShortString(amount), c.brief) << c.amount.size() << " digits";
    }
    EXPECT_EQ(MvUtility::FormatSize(512), "512.0Bytes");
    // A size moves to the next unit once it exceeds half of it: 512 stays in bytes and 513 / 1024
    // gives 0.5KB. Unlike money it is rounded: 5000000 / 1048576 is 4.77, shown as 4.8.
    EXPECT_EQ(MvUtility::FormatSize(513), "0.5KB");
    EXPECT_EQ(MvUtility::FormatSize(5000000), "4.8MB");
}

}  // namespace

namespace {

TEST_F(TablesTest, EventAndMiniGameSpritesOfOneNameComeFromTheirOwnAtlas) {
    WriteContent("tables/MiniGameList.csv",
                 "idx,gametype,action_item,minigame_popup_title,minigame_clear_popup_title,argument1,season\n"
                 "1,3,0,,,0,0\n2,3,0,,,0,0\n");
    // Every atlas holds a sprite called "pic", and only its size differs, so the width read back
    // tells which atlas it came from.
    const auto atlas = [this](const std::string& name, const char* glyph, int size) {
        WriteContent("sprites/" + name + ".xml", "<sprites atlas=\"" + name + "\"><sprite name=\"pic\" glyph=\"" +
                                                     glyph + "\" size=\"" + std::to_string(size) + "\"/></sprites>");
    };
    atlas("Atlas_UI_OneTimeEvent_1", "🎃", 40);
    atlas("Atlas_UI_OneTimeEvent_2", "🎄", 60);
    atlas("Atlas_UI_MiniGame_Merge_1", "🍩", 30);
    atlas("Atlas_UI_MiniGame_Merge_2", "🍪", 50);
    Load();
    // A second game must not show the first one's picture of the same name.
    EXPECT_EQ(Config::GetOneTimeEventImage(1, "pic").Size().x, 40);
    EXPECT_EQ(Config::GetOneTimeEventImage(2, "pic").Size().x, 60);
    EXPECT_EQ(Config::GetMiniGameImage(1, "pic").Size().x, 30);
    EXPECT_EQ(Config::GetMiniGameImage(2, "pic").Size().x, 50);
    // Asked again after the others, the first event must still give its own picture, not the one
    // loaded last under that name.
    EXPECT_EQ(Config::GetOneTimeEventImage(1, "pic").Size().x, 40);
}

}  // namespace

namespace {

TEST_F(TablesTest, ALabelTakesItsNumberedTextOfTheServerOrTheLocalTexts) {
    Vantreole::TextManager& texts = *Vantreole::TextManager::Instance();
    // The server texts must be in place before the labels are made, since the labels look up code
    // 3 as they start.
    texts.LoadBundleTextFile(R"([{"INDEX": 3, "SCRIPT": {"ENGLISH": "Chef Miso", "KOREAN": "미소 셰프"}}])");
    SceneObject& server = Instantiate(R"(<Label><with class="TextInitializer" m_Text="." m_TextCode="3"/></Label>)");
    SceneObject& local =
        Instantiate(R"(<Label><with class="TextInitializer" m_Text="." m_TextCode="3" m_Type="Local"/></Label>)");
    EXPECT_EQ(server.Get<Label>()->Text(), "미소 셰프") << "in the player's language";
    // The label was written with "." as its text, so an empty result shows that the lookup did
    // replace it.
    EXPECT_EQ(local.Get<Label>()->Text(), "") << "the local texts have no 3";
}

}  // namespace
