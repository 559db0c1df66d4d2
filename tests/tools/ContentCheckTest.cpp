/*
 * Breaks a copy of the game's content in one way at a time and checks that the content checker
 * reports that mistake with its file and line. A case edits its pack and returns the exact text it
 * expects, and only then is the pack checked, on an engine built for that check. Further tests
 * cover a missing pack, code that must raise no report, and a game started on broken content,
 * which has to fail with the checker's own message and leave the save as it was.
 */
#include "check/ContentCheck.h"

#include <gmock/gmock.h>

#include <cctype>
#include <string_view>

#include "core/Files.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "support/GameTest.h"
#include "support/Testing.h"

namespace {

/// A copy of the game's content, to break one thing in.
class BrokenPack {
public:
    // The whole folder is copied for each pack, so a case can overwrite or cut up any file without
    // touching the real content or another case.
    BrokenPack() {
        std::filesystem::copy(DefaultContentDir(), content.Path(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path Content() const { return content.Path(); }
    std::filesystem::path Sources() const { return sources.Path(); }

    /// Adds a row to a table, with the given cells and the others blank, and gives its place as the checker writes
    /// it: "tables/<name>.csv:<line>".
    std::string AddRow(const std::string& table, const std::map<std::string, std::string>& cells) {
        // With the header "region,region_name,region_icon" and the cells {region: five}, the row
        // written is "five,,". A cell whose column the header lacks is dropped without a word, so
        // column names have to match the table exactly.
        const std::filesystem::path file = content / "tables" / (table + ".csv");
        std::string text = Files::Read(file).value();
        // Without this the new row would run on from the last one when the file does not end in a
        // line break.
        if (!text.ends_with('\n')) text += '\n';
        const std::vector<std::string> header = Text::Split(text.substr(0, text.find('\n')), ',');
        std::vector<std::string> row;
        for (const std::string& column : header) row.push_back(cells.contains(column) ? cells.at(column) : "");
        text += Text::Join(row, ",") + "\n";
        Files::Write(file, text);
        return Place("tables/" + table + ".csv", static_cast<int>(std::ranges::count(text, '\n')));
    }

    /// Writes a file of the pack, or of the sources with "src/" before its path.
    void Write(const std::string& path, const std::string& text) {
        // A failed ASSERT leaves only this function; the case that called it carries on, with the
        // failure recorded.
        if (path.starts_with("src/")) {
            ASSERT_TRUE(Files::Write(sources / path.substr(4), text));
        } else {
            ASSERT_TRUE(Files::Write(content / path, text));
        }
    }

    std::string Read(const std::string& path) const { return Files::Read(content / path).value(); }

    /// Sets a cell of a table's row, counted as the file's lines are, and gives the row's place.
    std::string SetCell(const std::string& table, int line, const std::string& column, const std::string& value) {
        const std::string path = "tables/" + table + ".csv";
        std::vector<std::string> lines = Text::Split(Read(path), '\n');
        const std::vector<std::string> header = Text::Split(lines.at(0), ',');
        std::vector<std::string> cells = Text::Split(lines.at(static_cast<std::size_t>(line) - 1), ',');
        cells.at(static_cast<std::size_t>(std::ranges::find(header, column) - header.begin())) = value;
        lines[static_cast<std::size_t>(line) - 1] = Text::Join(cells, ",");
        Write(path, Text::Join(lines, "\n"));
        return Place(path, line);
    }

    // Ends in ": " so that a case can append the message directly, giving
    // "<folder>/tables/Region.csv:2: " and then the problem. The path is the full one in the
    // temporary folder, which differs from pack to pack, so an expected text holds only for the
    // pack that made it.
    std::string Place(const std::string& path, int line) const {
        const std::filesystem::path root = path.starts_with("src/") ? sources / path.substr(4) : content / path;
        return root.string() + ":" + std::to_string(line) + ": ";
    }

    ContentProblems Check() {
        // Built here rather than in the constructor, so that it starts on the content as the case
        // left it, and kept alive until the check returns.
        const Engine engine({.content = content.Path(), .data = data.Path()});
        return ContentCheck::Check(content.Path(), sources.Path());
    }

private:
    TempFolder content;
    // Starts empty, so the only code the checker reads is what a case writes under "src/".
    TempFolder sources;
    TempFolder data;
};

struct BreakCase {
    // CaseName makes the test's name of it, and GoogleTest needs those to be unique, so two names
    // may not differ in spaces or punctuation alone.
    const char* name;
    /// Breaks the pack, and gives the place and the problem that the checker must report.
    std::function<std::string(BrokenPack&)> breakIt;
};

// Each function breaks the pack first and then returns the place followed by the message, matched
// as one piece: a right message at the wrong line fails the case. Lines are counted from 1.
const BreakCase kCases[] = {
    {"a label that shows a text with a place whole",
     [](BrokenPack& pack) {
         pack.Write("templates/UI/Zz.xml", "<Object>\n  <Label key=\"str_title_daliyadventure_401\"/>\n</Object>\n");
         return pack.Place("templates/UI/Zz.xml", 2) +
                "\"str_title_daliyadventure_401\" is shown whole, and its text has a place that nothing fills";
     }},
    {"code that keys a label with a text with a place",
     [](BrokenPack& pack) {
         pack.Write("src/Zz.cpp", "void Draw(Label& name) {\n    name.SetKey(\"str_title_daliyadventure_401\");\n}\n");
         return pack.Place("src/Zz.cpp", 2) +
                "\"str_title_daliyadventure_401\" is shown whole, and its text has a place that nothing fills";
     }},
    {"a label too small for its text in one language",
     [](BrokenPack& pack) {
         pack.Write(
             "templates/UI/Zz.xml",
             "<Object>\n  <Label style=\"body\" size=\"160 40\" key=\"str_title_event_quest_info\"/>\n</Object>\n");
         // The 160x40 is the size given in the label's attribute, and only the language that does
         // not fit is named.
         return pack.Place("templates/UI/Zz.xml", 2) +
                "\"str_title_event_quest_info\" in en does not fit its label of 160x40, even at its least size";
     }},
    {"a cell of the wrong type",
     [](BrokenPack& pack) {
         return pack.AddRow("Region", {{"region", "five"}}) + "region must be a whole number, not \"five\"";
     }},
    {"a column that the table lacks",
     [](BrokenPack& pack) {
         pack.Write("tables/Region/Extra.csv", "region,region_name,region_icon,colour\n");
         return pack.Place("tables/Region/Extra.csv", 1) + "Region has no column \"colour\"";
     }},
    {"a missing column",
     [](BrokenPack& pack) {
         pack.Write("tables/Region/Short.csv", "region,region_icon\n");
         return pack.Place("tables/Region/Short.csv", 1) + "the column \"region_name\" is missing";
     }},
    {"a duplicate key",
     [](BrokenPack& pack) {
         pack.AddRow("ContentsOpen", {{"idx", "900"}});
         // The first row with key 900 is fine by itself; it is the second that gets reported, so
         // its place is the one returned.
         return pack.AddRow("ContentsOpen", {{"idx", "900"}}) + "duplicate key 900";
     }},
    {"a text key that no text has",
     [](BrokenPack& pack) {
         return pack.AddRow("Region", {{"region", "77"}, {"region_name", "str_region_nowhere"}}) +
                "there is no text \"str_region_nowhere\"";
     }},
    {"a sprite that no atlas has",
     [](BrokenPack& pack) {
         return pack.AddRow("Region", {{"region", "78"}, {"region_icon", "icon_nowhere"}}) +
                "there is no sprite \"icon_nowhere\"";
     }},
    {"a sound that the list lacks",
     [](BrokenPack& pack) {
         return pack.AddRow("EventMap", {{"theme", "10001"}, {"bgm", "bgm_nowhere"}}) +
                "there is no sound \"bgm_nowhere\"";
     }},
    {"an address that names nothing",
     [](BrokenPack& pack) {
         return pack.AddRow("StageSet", {{"stage", "901"}, {"crew1_prefab", "Looks/Nobody"}}) +
                "nothing has the address \"Looks/Nobody\"";
     }},
    {"a text that lacks a language",
     [](BrokenPack& pack) {
         // The empty cells are the third and the fifth language, ja and cn, and one message lists
         // both in the header's order.
         pack.Write("texts/zz.csv", "idx,en,ko,ja,es,cn,tw\nstr_zz_hello,Hello,안녕,,Hola,,你好\n");
         return pack.Place("texts/zz.csv", 2) + "\"str_zz_hello\" has no ja, cn text";
     }},
    {"a translation with other places",
     [](BrokenPack& pack) {
         // The ja text has {1} where the others have {0}. The number of places is the same, so a
         // check that only counted them would miss it.
         pack.Write("texts/zz.csv",
                    "idx,en,ko,ja,es,cn,tw\nstr_zz_coins,{0} coins,{0} 코인,{1}コイン,{0} monedas,"
                    "{0}金币,{0}金幣\n");
         return pack.Place("texts/zz.csv", 2) + "the ja text of \"str_zz_coins\" has other places";
     }},
    {"a text in another language's script",
     [](BrokenPack& pack) {
         pack.Write("texts/zz.csv", "idx,en,ko,ja,es,cn,tw\nstr_zz_hi,안녕,안녕,こんにちは,Hola,你好,你好\n");
         return pack.Place("texts/zz.csv", 2) + "the en text of \"str_zz_hi\" is not written in Latin letters";
     }},
    {"an English text left in an Asian language",
     [](BrokenPack& pack) {
         // The ko cell repeats the English words, which is no fault of the en cell, so the ko text
         // is the one blamed.
         pack.Write(
             "texts/zz.csv",
             "idx,en,ko,ja,es,cn,tw\nstr_zz_sale,No more ads,No more ads,広告なし,Sin anuncios,去除广告,去除廣告\n");
         return pack.Place("texts/zz.csv", 2) + "the ko text of \"str_zz_sale\" is not written in Korean";
     }},
    {"two HUD buttons that read alike in one language",
     [](BrokenPack& pack) {
         pack.Write("texts/zz.csv",
                    "idx,en,ko,ja,es,cn,tw\nstr_hud_zz_room,Room,방,部屋,Sala,房间,房間\n"
                    "str_hud_zz_hall,Hall,방,広間,Salón,大厅,大廳\n");
         return pack.Place("texts/zz.csv", 3) +
                "the ko text of \"str_hud_zz_hall\" reads as that of \"str_hud_zz_room\"";
     }},
    {"a seasonal theme named for one season",
     [](BrokenPack& pack) {
         std::string texts = pack.Read("texts/stages.csv");
         const std::size_t at = texts.find("str_event_theme_9000,Country Fair");
         // 33 is the length of the text searched for: 20 for the key, 1 for the comma and 12 for
         // "Country Fair". Should the stage texts change so that it is no longer found, replace()
         // throws instead of leaving the pack whole.
         texts.replace(at, 33, "str_event_theme_9000,Autumn Fair");
         pack.Write("texts/stages.csv", texts);
         return pack.Place("texts/stages.csv", static_cast<int>(std::ranges::count(texts.substr(0, at), '\n')) + 1) +
                "the en text of the seasonal theme's \"str_event_theme_9000\" names a season";
     }},
    {"a template that does not build",
     [](BrokenPack& pack) {
         pack.Write("templates/Zz/Broken.xml", "<Object>\n  <NoSuchThing/>\n</Object>\n");
         return pack.Place("templates/Zz/Broken.xml", 2) + "there is no component or widget named \"NoSuchThing\"";
     }},
    {"a template that names a missing text",
     [](BrokenPack& pack) {
         pack.Write("templates/Zz/Keyed.xml", "<Object>\n  <Label key=\"str_zz_gone\"/>\n</Object>\n");
         return pack.Place("templates/Zz/Keyed.xml", 2) + "there is no text \"str_zz_gone\"";
     }},
    {"a template that names a missing sound",
     [](BrokenPack& pack) {
         pack.Write("templates/Zz/Loud.xml", "<Object>\n  <TextButton sound=\"effect_nowhere\"/>\n</Object>\n");
         return pack.Place("templates/Zz/Loud.xml", 2) + "there is no sound \"effect_nowhere\"";
     }},
    {"a sound without a file",
     [](BrokenPack& pack) {
         pack.Write("config/Sounds/zz.csv", "soundKey,audioData\nbgm_zz,\n");
         return pack.Place("config/Sounds/zz.csv", 2) + "the sound \"bgm_zz\" names no file";
     }},
    {"an element after a template's root",
     [](BrokenPack& pack) {
         pack.Write("templates/Zz/Two.xml", "<Object>\n  <Label/>\n</Object>\n<Bogus/>\n");
         return pack.Place("templates/Zz/Two.xml", 4) + "<Bogus> comes after the root element";
     }},
    {"a text file that is no UTF-8",
     [](BrokenPack& pack) {
         // The byte 0xFF occurs nowhere in UTF-8. The escape ends at the comma, which is no
         // hexadecimal digit, so the cell is "B" and that one byte.
         pack.Write("texts/zz.csv", "idx,en,ko,ja,es,cn,tw\nstr_zz_a,A,A,A,A,A,A\nstr_zz_b,B\xff,B,B,B,B,B\n");
         return pack.Place("texts/zz.csv", 3) + "this line is not UTF-8";
     }},
    {"regions with only their header",
     [](BrokenPack& pack) {
         pack.Write("tables/Region.csv", "region,region_name,region_icon\n");
         // The emptied table is valid in itself, so the report falls on the first row that refers
         // to it, in another file.
         return pack.Place("tables/StageSet.csv", 2) + "stage 1 is in region 1, which the table Region lacks";
     }},
    {"a story that names a missing sound",
     [](BrokenPack& pack) {
         // The story's short name is looked up with "StorySound_" before it, and the message gives
         // the full key.
         pack.Write("story/zz.json", "[\n  {\"SOUND\": {\"BGM\": \"1\", \"SFX\": \"Sfx_Nowhere\"}}\n]\n");
         return pack.Place("story/zz.json", 2) + "there is no sound \"StorySound_Sfx_Nowhere\"";
     }},
    {"code that names a missing sound",
     [](BrokenPack& pack) {
         pack.Write("src/Zz.cpp", "void Zz() {\n    SoundPlayer::PlaySound(\"effect_nowhere\");\n}\n");
         return pack.Place("src/Zz.cpp", 2) + "there is no sound \"effect_nowhere\"";
     }},
    {"code that names a missing text",
     [](BrokenPack& pack) {
         pack.Write("src/Zz.cpp", "// GetString(\"str_in_a_comment\")\nauto t = GetString(\"str_zz_gone\");\n");
         return pack.Place("src/Zz.cpp", 2) + "there is no text \"str_zz_gone\"";
     }},
    {"code that reads a constant that the tables lack",
     [](BrokenPack& pack) {
         pack.Write("src/Zz.cpp",
                    "int a = Define::Value(\"machine_value_doubleup_lv1\");\nint b = Morvasta::Define::Value(first ? "
                    "\"machine_value_doubleup_lv2\" : \"zz_gone\");\n");
         return pack.Place("src/Zz.cpp", 2) + "the table Define has no \"zz_gone\"";
     }},
    {"a machine whose dish Food lacks",
     [](BrokenPack& pack) {
         std::vector<std::string> lines = Text::Split(pack.Read("tables/Food.csv"), '\n');
         // Index 0 is the header, so this drops the first dish. The report comes from the machine
         // that still refers to it, not from Food.
         lines.erase(lines.begin() + 1);
         pack.Write("tables/Food.csv", Text::Join(lines, "\n"));
         return pack.Place("tables/StageMachine.csv", 2) + "menu_idx 1 is no row of Food";
     }},
    {"a negative machine_slot_max",
     [](BrokenPack& pack) {
         return pack.SetCell("StageSet", 2, "machine_slot_max", "-1") + "machine_slot_max -1 is less than one";
     }},
    {"a store price that is no number",
     [](BrokenPack& pack) {
         std::vector<std::string> lines = Text::Split(pack.Read("store/catalogue.csv"), '\n');
         std::vector<std::string> cells = Text::Split(lines[1], ',');
         cells[2] = "cheap";
         lines[1] = Text::Join(cells, ",");
         pack.Write("store/catalogue.csv", Text::Join(lines, "\n"));
         return pack.Place("store/catalogue.csv", 2) + "the price is a number of at least 0, not \"cheap\"";
     }},
    {"a story cut in half",
     [](BrokenPack& pack) {
         const std::string story = pack.Read("story/zelquoro_000.json");
         std::string half = story.substr(0, story.size() / 2);
         // Within a line, and never within a letter.
         half = half.substr(0, half.rfind('\n') + 1) + "  {\"INDEX\": ";
         pack.Write("story/zelquoro_000.json", half);
         return pack.Place("story/zelquoro_000.json", static_cast<int>(std::ranges::count(half, '\n')) + 1) +
                "the file does not read as JSON";
     }},
    {"a setting of the pack that the game does not take",
     [](BrokenPack& pack) {
         pack.Write("settings.conf", pack.Read("settings.conf") + "tutorial.play-guide = maybe\n");
         // The file is read again after the write, so the count includes the added line's own
         // break and equals its line number. That holds because the file ends in a line break
         // already; otherwise the setting would run on from the last line.
         return pack.Place("settings.conf", static_cast<int>(std::ranges::count(pack.Read("settings.conf"), '\n'))) +
                "the setting tutorial.play-guide takes true or false, not \"maybe\"";
     }},
    {"a sprite larger than any screen",
     [](BrokenPack& pack) {
         pack.Write("sprites/zz.xml",
                    "<sprites atlas=\"Zz\">\n  <sprite name=\"zz_big\" glyph=\"🍋\" size=\"200000\"/>\n</sprites>\n");
         // The sprite lists log what they leave out, and the checker hears it.
         ExpectError("the sprite is larger than");
         return pack.Place("sprites/zz.xml", 2) + "the sprite is larger than 8192 units a side";
     }},
    {"a view box larger than any screen",
     [](BrokenPack& pack) {
         pack.Write("sprites/zz.xml",
                    "<sprites atlas=\"Zz\">\n  <sprite name=\"zz_vast\" viewBox=\"0 0 1e9 1e9\">\n"
                    "    <circle r=\"5\"/>\n  </sprite>\n</sprites>\n");
         // Declared while the pack is being broken, before the check starts: an error logged
         // without this would fail the test even though the checker reported it properly.
         ExpectError("the viewBox lies beyond");
         return pack.Place("sprites/zz.xml", 2) + "the viewBox lies beyond 8192 units";
     }},
    {"an animation that only the code plays, and does not read",
     [](BrokenPack& pack) {
         pack.Write("animations/Zz/Broken.xml", "<animator>\n  <state name=\"A\" length=\"-1\"/>\n</animator>\n");
         // No template refers to this animation, so the case shows that animation files are read
         // for themselves and not only when something uses them.
         return pack.Place("animations/Zz/Broken.xml", 2) + "neither length nor speed can be negative";
     }},
    {"a style's value that is none, at the style's own line",
     [](BrokenPack& pack) {
         // The whole element is searched for, so a change to this style in the real content makes
         // replace() throw here, and the text has to be brought into line.
         const std::string style = "<style name=\"heading\" font-size=\"54\" color=\"ink\"/>";
         std::string styles = pack.Read("styles/widgets.xml");
         const std::size_t at = styles.find(style);
         styles.replace(at, style.size(), "<style name=\"heading\" font-size=\"54\" color=\"nosuchcolor\"/>");
         pack.Write("styles/widgets.xml", styles);
         // The replacement starts at `at` and leaves everything before it alone, so the line
         // breaks up to there can still be counted afterwards.
         return pack.Place("styles/widgets.xml",
                           static_cast<int>(std::count(styles.begin(), styles.begin() + at, '\n')) + 1) +
                "\"nosuchcolor\" is no value for \"color\"";
     }},
    {"a mail of no kind, at its own line",
     [](BrokenPack& pack) {
         std::string mails = pack.Read("mail/mails.json");
         mails.replace(mails.find("\"weekly\""), 8, "\"fortnightly\"");
         pack.Write("mail/mails.json", mails);
         return pack.Place("mail/mails.json", 2) + "mail 1: the kind is \"fortnightly\"";
     }},
    {"a material whose sprite is missing",
     [](BrokenPack& pack) {
         pack.Write("config/Materials.csv",
                    pack.Read("config/Materials.csv") + "zzMaterial,Atlas_UI_Dynamic/Nope,false\n");
         return pack.Place("config/Materials.csv",
                           static_cast<int>(std::ranges::count(pack.Read("config/Materials.csv"), '\n'))) +
                "there is no sprite \"Atlas_UI_Dynamic/Nope\"";
     }},
    {"a glyph sprite without a glyph",
     [](BrokenPack& pack) {
         pack.Write("sprites/zz.xml",
                    "<sprites atlas=\"Zz\">\n  <sprite name=\"zz_none\" glyph=\"\" size=\"128\"/>\n</sprites>\n");
         ExpectError("a glyph sprite needs a character");
         return pack.Place("sprites/zz.xml", 2) + "a glyph sprite needs a character to draw";
     }},
    {"code that writes a text of its own",
     [](BrokenPack& pack) {
         pack.Write("src/Zz.cpp", "// 게임 in a comment is fine\npopup.Show(\"게임 재시작\");\n");
         return pack.Place("src/Zz.cpp", 2) + "a text written into the code in one language";
     }},
    {"a grant after an ad that holds its screen",
     [](BrokenPack& pack) {
         // The lambda captures `this`, which is the fault reported; the line is that of the call,
         // not of the function around it.
         pack.Write("src/Zz.cpp",
                    "void Zz::Buy() {\n    ADProp.ShowRewardedGrant(Type::Shop, [this] { Pay(); });\n}\n");
         return pack.Place("src/Zz.cpp", 2) + "the grant passed to ShowRewardedGrant holds `this`";
     }},
};

/// The problem that says what was expected, or else all of them. Other rules may report the same line as well.
std::string Found(const ContentProblems& problems, const std::string& expected) {
    // The fallback makes a failing test print what the checker did say. With no problems at all it
    // is an empty string, which contains no expected text and so fails as well.
    for (const std::string& problem : problems) {
        if (Text::Contains(problem, expected)) return problem;
    }
    return Text::Join(problems, "\n");
}

// Each case checks a whole pack, so each is a test of its own, and the cases share out among the test runners.
class ContentMistakeTest : public testing::TestWithParam<BreakCase> {};

TEST_P(ContentMistakeTest, IsReportedWithItsFileAndLine) {
    BrokenPack pack;
    // Has to come before Check(), since this call is what damages the pack.
    const std::string expected = GetParam().breakIt(pack);
    EXPECT_THAT(Found(pack.Check(), expected), testing::HasSubstr(expected));
}

INSTANTIATE_TEST_SUITE_P(EachKind, ContentMistakeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BreakCase>& info) { return CaseName(info.param.name); });

TEST(ContentCheckTest, AMissingPackIsOneLine) {
    const TempFolder data;
    const Engine engine({.content = data / "nowhere", .data = data.Path()});
    const ContentProblems problems = ContentCheck::Check(data / "nowhere", "");
    // Exactly one problem is wanted: a missing folder must not also bring a report for each file
    // that is not in it. The ASSERT guards the read of problems[0] as well.
    ASSERT_EQ(problems.size(), 1u) << Text::Join(problems, "\n");
    EXPECT_THAT(problems[0], testing::HasSubstr("there is no content folder"));
}

TEST(ContentCheckTest, TheCodeIsReadWithoutItsCommentsAndUnfinishedKeys) {
    BrokenPack pack;
    // None of these lines may be reported. A key followed by + is only the start of one, so
    // "str_stage_" is not looked up as it stands, while "str_confirm" is a whole key and has to
    // exist. The Korean word is in a comment, and "MAX" belongs to no one language.
    pack.Write("src/Zz.cpp",
               "// PlaySound(\"effect_nowhere\")\n"
               "auto key = \"str_stage_\" + std::to_string(stage);\n"
               "label->SetKey(\"str_language_\" + name);\n"
               "Catalogue::LoadClip(owner, \"sound/\" + name);\n"
               "auto name = GetString(\"str_confirm\");\n"
               "// 설정 in a comment, and marks every language shares: \"MAX\", '\"' + name\n");
    for (const std::string& problem : pack.Check()) EXPECT_THAT(problem, testing::Not(testing::HasSubstr("Zz.cpp")));
}

class BrokenPackGameTest : public GameTest {};

// A first, sound run leaves a save behind. Each broken pack is then checked on its own and started
// as a game, and the two have to agree on the message.
TEST_F(BrokenPackGameTest, TheGameEndsWithTheCheckersMessageAndKeepsItsSave) {
    Boot();
    driver->Quit();
    const std::filesystem::path save = data / "Master.dat";
    const std::optional<std::string> saved = Files::Read(save);
    // Without a save the comparisons below would set nothing against nothing and pass.
    ASSERT_TRUE(saved);

    // A table, and the list of sounds, which loads before it.
    const BreakCase breaks[] = {
        {"a table",
         [](BrokenPack& pack) {
             // Returns the place alone, without a message; the wording is taken from the checker
             // further down.
             return pack.AddRow("Region", {{"region", "five"}});
         }},
        {"the sounds",
         [](BrokenPack& pack) {
             pack.Write("config/Sounds/zz.csv", "soundKey,audioData\nbgm_zz,no_such_recording\n");
             return pack.Place("config/Sounds/zz.csv", 2);
         }},
    };
    for (const BreakCase& broken : breaks) {
        SCOPED_TRACE(broken.name);
        BrokenPack pack;
        const std::string place = broken.breakIt(pack);
        const std::string expected = Found(pack.Check(), place);
        // Found falls back to all the problems when none is at that place, and this stops the test
        // from going on with such a text.
        ASSERT_THAT(expected, testing::StartsWith(place));
        options.app.contentDir = pack.Content();
        std::string failure;
        try {
            // The failure may come from the start or from the seconds after it, and either will
            // do. If neither throws, `failure` stays empty and the check below fails.
            Start();
            driver->Wait(5);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        EXPECT_THAT(failure, testing::HasSubstr(expected));
        // Compared byte for byte after each failed start, so a run that could not load its content
        // must not have written over the save.
        EXPECT_EQ(Files::Read(save), saved);
    }
}

}  // namespace
