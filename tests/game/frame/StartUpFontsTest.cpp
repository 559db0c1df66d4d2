#include <pango/pangocairo.h>

#include <ctime>

#include "core/AppScope.h"
#include "core/EnumNames.h"
#include "engine/render/GlyphPicture.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextTime.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ui/PageAbility.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

using StartUpFontsTest = GameTest;

/// The time this thread has worked, which a loaded machine's other work does not count into.
double WorkedSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsToLay(const std::vector<std::string>& texts, const TextStyle& style) {
    const double start = WorkedSeconds();
    for (const std::string& text : texts) TextLayout::Fit(text, style, {});
    return WorkedSeconds() - start;
}

double SecondsToDraw(const GlyphPicture& emoji) {
    const double start = WorkedSeconds();
    Bitmap cell(64, 64);
    emoji.Rasterise(cell);
    return WorkedSeconds() - start;
}

/// Lets go of the fonts that this thread has opened: the next text opens its own.
void CloseTheOpenFonts() {
    pango_cairo_font_map_set_default(nullptr);
}

// Each script's fonts take a frame's time to open the first time a text needs them, the options name every language
// in its own script, and the restaurant draws emoji: they are opened while the game starts, not in the frame that
// first shows them.
TEST_F(StartUpFontsTest, TheFontsOfEveryLanguageAndOfEmojiAreOpenOnceTheRestaurantShows) {
    CloseTheOpenFonts();
    Boot();
    std::vector<std::string> names;
    for (const EnumTable::Entry& language : EnumTableOf<Config::Language>().Entries()) {
        names.push_back(LocalizeExtention::GetString("str_popup_option_language_" + language.name));
    }
    ASSERT_EQ(names.size(), 6u);
    // Sizes of their own, so that the names are shaped again rather than taken from what start-up laid.
    const double open = SecondsToLay(names, {.fontSize = 51});
    // A glyph that nothing has drawn yet.
    const GlyphPicture emoji("\U0001F9C7", "test", false);
    const double openEmoji = SecondsToDraw(emoji);
    double closed = 0;
    double closedEmoji = 0;
    {
        CloseTheOpenFonts();
        const AppScope withItsOwnFonts;
        closed = SecondsToLay(names, {.fontSize = 51});
        closedEmoji = SecondsToDraw(GlyphPicture("\U0001F9C8", "test", false));
    }
    EXPECT_LT(open * 4, closed) << open << " s with the game's fonts, " << closed << " s opening them";
    EXPECT_LT(openEmoji * 10, closedEmoji * 7)
        << openEmoji << " s with the game's fonts, " << closedEmoji << " s opening them";
}

// A markup size is a font of its own to open: those of the abilities page's value change are opened while the game
// starts, not in the frame that first shows one.
TEST_F(StartUpFontsTest, TheSizesOfTheAbilitiesValueChangeAreOpenBeforeThePageShowsOne) {
    Boot();
    // A player past stage 4 with gems for the first ability, which once bought shows what its next level brings.
    GameRoot::UserData().mainData->StageData.StageIdx = 5;
    GameRoot::UserData().Cash = 120;
    const int opened = FontSizesAskedForSoFar();
    GameRoot::UISystem().OpenUI<PageAbility>();
    Play("wait 1\ntap buyBtn\nwait 2\n" + Shot("value_change"));
    const PageAbility& page = *GameRoot::UISystem().GetUI<PageAbility>();
    const Label* value = page.Items()[0]->Object().FindDescendant("valueText")->Get<Label>();
    ASSERT_NE(value->Text().find("<size="), std::string::npos) << value->Text();
    EXPECT_EQ(FontSizesAskedForSoFar(), opened);
}

}  // namespace
