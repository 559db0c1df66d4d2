#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/BuildInfo.h"
#include "core/EnumNames.h"
#include "drive/Names.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIProbe.h"
#include "engine/ui/UIStack.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/PagePlayGuide.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"
#include "support/ScreenAreas.h"

namespace {

/// Letters may touch by this much, in screen pixels, before one reads as written over the other.
constexpr float kTouch = 2;

/// A label as the player sees it: the size its letters are drawn at, and where they stand on the screen.
struct ShownText {
    const Label* label = nullptr;
    std::string text;
    float size = 0;
    Rect ink;
    bool overflows = false;
    bool covered = false;
};

/// The screen's pixels in one of the object's units, upright.
float PixelsPerUnit(const SceneObject& object) {
    return std::abs(Canvas::ScreenRect(object).Height()) / std::max(object.LocalRect().Height(), 1.0f);
}

/// The texts of `ui` that the player sees: on the screen, not faded out and, unless `evenCovered`, not behind
/// something over them (a guide takes every tap, yet lets the player read what is under it).
std::vector<ShownText> ShownTexts(const SceneObject& ui, bool evenCovered = false) {
    // Sizes are in the units of the screens' layout, in which a label that is scaled down is drawn smaller.
    const float layoutScale = PixelsPerUnit(*GameRoot::UISystem().UIRootT);
    // What a list has scrolled under its edge is cut there.
    std::map<const SceneObject*, Rect> clips;
    const UIStack stack;
    for (const UIStack::Surface& surface : stack.Surfaces()) {
        if (surface.inherited.clip)
            clips[surface.object] = Upright(surface.worldToScreen.Apply(*surface.inherited.clip));
    }
    std::vector<ShownText> shown;
    for (const UIProbe::VisibleText& seen : UIProbe::Texts()) {
        if ((seen.covered && !evenCovered) || !seen.object->IsWithin(ui)) continue;
        const Label* label = seen.object->Get<Label>();
        const TextBlock& block = label->Block();
        const auto fitted = TextLayout::Fit(block.Text(), block.Style(), label->Object().Size());
        const float scale = PixelsPerUnit(label->Object()) / layoutScale;
        Rect ink = InkOf(*label);
        if (const auto clip = clips.find(seen.object); clip != clips.end()) ink = ink.Intersection(clip->second);
        shown.push_back(
            {label, seen.text, fitted->scale * TextLayout::kShapingSize * scale, ink, seen.overflows, seen.covered});
    }
    return shown;
}

/// Whether two rectangles share more than a touch.
bool WrittenOver(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    return both.Width() > kTouch && both.Height() > kTouch;
}

/// A face this opaque hides what is under it; a clear tap area or a locked good's veil lets it be read.
constexpr float kOpaque = 0.9f;

/// Whether a control shows an opaque face of its own.
bool Opaque(const SceneObject& control) {
    const Image* face = control.Get<Image>();
    return face && face->Sprite() && face->color.a >= kOpaque;
}

/// No text of `ui` lies under one of its own buttons, which the player cannot read past.
void ExpectNoneUnderItsButtons(const SceneObject& ui) {
    const std::vector<UIProbe::Tappable> controls = UIProbe::Tappables();
    for (const ShownText& text : ShownTexts(ui, true)) {
        if (!text.covered) continue;
        for (const UIProbe::Tappable& control : controls) {
            if (!control.object->IsWithin(ui) || text.label->Object().IsWithin(*control.object)) continue;
            if (!Opaque(*control.object)) continue;
            if (WrittenOver(text.ink, Upright(Canvas::ScreenRect(*control.object)))) {
                ADD_FAILURE() << "\"" << text.text << "\" is under the button " << control.object->Name();
            }
        }
    }
}

/// Each of the UI's buttons lies whole on the screen, or as much of it as its list lets show: one that runs off the
/// edge is cut in half for the player to see and to tap.
void ExpectItsButtonsOnTheScreen(const SceneObject& ui) {
    const Rect screen{{0, 0}, Screen::Size()};
    std::vector<std::pair<const SceneObject*, Rect>> clips;
    const UIStack stack;
    for (const UIStack::Surface& surface : stack.Surfaces()) {
        if (surface.inherited.clip)
            clips.emplace_back(surface.object, Upright(surface.worldToScreen.Apply(*surface.inherited.clip)));
    }
    for (const UIProbe::Tappable& control : UIProbe::Tappables()) {
        if (!control.object->IsWithin(ui) || control.object == &ui) continue;
        Rect place = Upright(Canvas::ScreenRect(*control.object));
        for (const auto& [object, clip] : clips) {
            if (control.object->IsWithin(*object)) place = place.Intersection(clip);
        }
        if (place.Width() <= 0 || place.Height() <= 0) continue;
        EXPECT_EQ(place.Intersection(screen), place) << control.object->Name() << " runs off the screen";
    }
}

/// Each text of the UI on top is drawn at the least readable size or more, within the screen, and clear of the others
/// and of its buttons.
void ExpectReadable(const SceneObject& ui) {
    ExpectNoneUnderItsButtons(ui);
    ExpectItsButtonsOnTheScreen(ui);
    const std::vector<ShownText> texts = ShownTexts(ui);
    EXPECT_FALSE(texts.empty()) << ui.Name() << " shows no text";
    const Rect screen{{0, 0}, Screen::Size()};
    for (const ShownText& text : texts) {
        EXPECT_GE(text.size + 0.5f, std::min(text.label->FontSize(), Label::kLeastFontSize))
            << "\"" << text.text << "\" is drawn at " << text.size << " of " << text.label->FontSize();
        // A row that a list has scrolled half out of sight is cut by the screen's edge, as it should be.
        const Rect place = Canvas::ScreenRect(text.label->Object());
        if (place.Intersection(screen) == place) {
            EXPECT_EQ(text.ink.Intersection(screen), text.ink) << "\"" << text.text << "\" runs off the screen";
        }
        EXPECT_FALSE(text.overflows) << "\"" << text.text << "\" is too long for its place";
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!WrittenOver(texts[i].ink, texts[j].ink)) continue;
            ADD_FAILURE() << "\"" << texts[i].text << "\" and \"" << texts[j].text << "\" are written over each other";
        }
    }
}

/// The popups that may greet a returning player one after the other, and more.
constexpr int kMostGreetings = 8;
/// The tutorials are numbered from 1 to this.
constexpr int kLastTutorial = 33;

class PagesLookScenarioTest : public GameTest {
protected:
    void BootOnSave(int stage, int width, int height, Config::Language language) {
        BootOnStage(stage, width, height);
        for (int tutorial = 1; tutorial <= kLastTutorial; ++tutorial) {
            GameRoot::TutorialSystem().TutoClear(std::to_string(tutorial));
        }
        GameRoot::UserData().Language = language;
        GameRoot::UserData().Save(true);
        Restart();
        Play("wait 4");
        CloseAllButTheHud();
    }
    /// Closes the greetings and offers of a returning player as a player does, by the back key.
    void CloseAllButTheHud() {
        for (int closed = 0; closed < kMostGreetings && Names::OpenUIs().size() > 1; ++closed) Play("back\nwait 1");
    }
};

/// A page or popup that a player opens from the HUD, the script that opens it and, for one that the back key does
/// not close, the one that closes it.
struct Opening {
    const char* ui;
    const char* taps;
    const char* closing = "";
    /// Texts that it must say as they stand, such as a count of one in the singular.
    std::vector<std::string> says = {};
};

/// The screens whose texts had shrunk past reading, run out of their frames or over one another, in the longest
/// languages, each as a player opens it from a returning player's restaurant.
struct LookCase {
    int stage;
    Config::Language language;
    std::vector<Opening> openings;
};

TEST_F(PagesLookScenarioTest, PagesAndPopupsKeepTheirTextsReadableAndApart) {
    const LookCase cases[] = {
        {21,
         Config::Language::es,
         {{"PageRenovate", "tap NextChapterBtn"},
          {"PopupBadgeList", "tap BadgeCriticBtn"},
          {"PageShop", "tap SuitcaseBtn"},
          {"PageAnniversaryAttendance", "tap btn_1stAtt"},
          {"PopupEventQuest", "tap SeasonalButton", "", {"Invita a 1 amigo", "Asiste 1 día"}},
          {"PopupMiniGameMerge_CompleteReward", "tap btn_1stMiniGame"},
          {"PopupRecommend", "tap RecommendBtn"},
          {"PopupOption", "tap MenuBtn", "", {"Versión " + std::string(BuildInfo::Version())}},
          {"PopupDataSave", "tap MenuBtn\nuntil PopupOption\nwait 1\ntap saveBtn"}}},
        // The box page's grid of cards, then one card and the box's level.
        {17,
         Config::Language::es,
         {{"PageGacha",
           "tap SuitcaseBtn\nwait 2\ntap BuyKeyBtn\nuntil PageGacha\nwait 1\ntap OpenBtn\nwait 0.6\ntap SkipBtn",
           "tap ConfirmBtn\ngone PageGacha"},
          {"PopupOneTimeEventInfo", "tap OneTimeEventButton"}}},
        {17,
         Config::Language::ja,
         {{"PageGacha", "tap SuitcaseBtn\nwait 2\ntap AdsBtn\nuntil PageGacha\nwait 1\ntap OpenBtn\nwait 3",
           "tap ConfirmBtn\ngone PageGacha"},
          {"PopupOneTimeEventInfo", "tap OneTimeEventButton"},
          {"PageCostume", "tap ItemBtn"}}},
        // The shop opens on its no-ads offer, whose reward says so in words.
        {5, Config::Language::es, {{"PageShop", "tap ShopBtn"}, {"PopupUpgrades", "tap UpgradeBtn"}}},
        {21, Config::Language::ja, {{"PopupOption", "tap MenuBtn"}, {"PageShop", "tap SuitcaseBtn"}}},
        // The long names of a stage's upgrades in Spanish, which shrank to half their size on one line.
        {2, Config::Language::es, {{"PopupUpgrades", "tap UpgradeBtn"}}},
        {3, Config::Language::es, {{"PopupUpgrades", "tap UpgradeBtn"}}},
        // What a player of the first regions opens from the HUD and the settings.
        {10,
         Config::Language::es,
         {{"PopupTreat", "tap TreatBtn"},
          {"PopupFAQ", "tap MenuBtn\nuntil PopupOption\nwait 1\ntap btn_FAQ"},
          {"PopupInputNickname", "tap MenuBtn\nuntil PopupOption\nwait 1\ntap nicknameBtn"},
          {"PopupMailBox", "tap MailBoxBtn"},
          {"PageRenovate", "tap NextStageBtn"},
          {"PageAbility", "tap AbilityItemBtn"}}},
        {10,
         Config::Language::ja,
         {{"PopupTreat", "tap TreatBtn"},
          {"PopupFAQ", "tap MenuBtn\nuntil PopupOption\nwait 1\ntap btn_FAQ"},
          {"PopupDataSave", "tap MenuBtn\nuntil PopupOption\nwait 1\ntap saveBtn"},
          {"PopupMailBox", "tap MailBoxBtn"},
          {"PageRenovate", "tap NextStageBtn"},
          {"PopupUpgrades", "tap UpgradeBtn"},
          {"PageAbility", "tap AbilityItemBtn"}}},
        {5, Config::Language::ja, {{"PageShop", "tap ShopBtn"}, {"PopupPiggyBank", "tap btn_Piggy"}}},
        // The adventure's lobby, whose gem pill's plus stood past the screen's edge.
        {15, Config::Language::es, {{"DailyAdventure_Lobby", "tap DailyAdventureButton"}}},
    };
    for (const LookCase& c : cases) {
        BootOnSave(c.stage, 540, 960, c.language);
        GameRoot::UserData().SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::SilverKey),
                                       BigInt(12));
        for (const Opening& opening : c.openings) {
            const std::string name = fmt::format("{}-{}-{}", opening.ui, c.stage, EnumName(c.language));
            SCOPED_TRACE(name);
            Play(fmt::format("{}\nuntil {}\nwait 1.5\n{}", opening.taps, opening.ui, Shot(name)));
            const std::vector<SceneObject*> shown = Names::Find(opening.ui);
            ASSERT_FALSE(shown.empty());
            ExpectReadable(*shown.back());
            for (const std::string& said : opening.says) {
                const std::vector<ShownText> texts = ShownTexts(*shown.back());
                EXPECT_TRUE(std::ranges::any_of(texts, [&said](const ShownText& text) { return text.text == said; }))
                    << "nothing says \"" << said << "\"";
            }
            if (*opening.closing) Play(opening.closing);
            CloseAllButTheHud();
        }
    }
}

/// The starter offers, which greet a launch, with their names, contents and prices inside their cards in the longest
/// languages.
TEST_F(PagesLookScenarioTest, TheStarterOffersKeepTheirTextsWithinTheirCards) {
    constexpr int kStarterPackage = 1;
    for (const Config::Language language : {Config::Language::ja, Config::Language::es}) {
        SCOPED_TRACE(EnumName(language));
        BootOnSave(10, 540, 960, language);
        ASSERT_TRUE(ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, kStarterPackage));
        Play("until PagePackage\nwait 1.5\n" + Shot(fmt::format("starter-{}", EnumName(language))));
        ExpectReadable(GameRoot::UISystem().GetUI<PagePackage>()->Object());
    }
}

/// A new player, with the play guide that points the way through the first stage.
class PlayGuideLookScenarioTest : public GameTest {
protected:
    PlayGuideLookScenarioTest() { withPlayGuide = true; }

    static SceneObject* GuidePart(const char* name) {
        PagePlayGuide* guide = GameRoot::UISystem().GetShownUI<PagePlayGuide>();
        SceneObject* found = guide ? guide->Object().FindDescendant(name) : nullptr;
        return found && found->IsActiveInHierarchy() ? found : nullptr;
    }
    /// The hole that waits for a tap, once it has closed in on its target.
    static SceneObject* Hole() { return GuidePart("touchLock") ? nullptr : GuidePart("clickObj"); }
    void TapTheHole() {
        ASSERT_TRUE(driver->StepUntil([] { return Hole() != nullptr; }));
        const Rect hole = Canvas::ScreenRect(*Hole());
        const Vec2 centre = (hole.min + hole.max) * 0.5f;
        Play(fmt::format("tap {} {}\nwait 0.1", centre.x, static_cast<float>(Screen::Height()) - centre.y));
    }
};

/// The paw that points at the first upgrade's button lies over none of the upgrades' names, effects or prices.
TEST_F(PlayGuideLookScenarioTest, ThePawOnTheUpgradesCoversNoText) {
    struct Shape {
        int width;
        int height;
        const char* locale;
    };
    const Shape shapes[] = {{720, 1280, "en_US"}, {540, 960, "es_ES"}, {540, 1260, "ja_JP"}, {960, 1280, "en_US"}};
    for (const Shape& shape : shapes) {
        const std::string name = fmt::format("upgrades_paw_{}x{}_{}", shape.width, shape.height, shape.locale);
        SCOPED_TRACE(name);
        TempFolder fresh;
        options.app.dataDir = fresh.Path();
        options.app.settings = {fmt::format("device.locale={}", shape.locale)};
        options.width = shape.width;
        options.height = shape.height;
        Boot();
        // The machine, its level-up and the upgrades button.
        for (int tap = 0; tap < 3; ++tap) TapTheHole();
        ASSERT_TRUE(driver->StepUntil([] { return GameRoot::UISystem().GetShownUI<PopupUpgrades>() && Hole(); }));
        Play("wait 1\n" + Shot(name));
        const SceneObject* paw = GuidePart("paw");
        ASSERT_NE(paw, nullptr);
        const Rect pawRect = Upright(Canvas::ScreenRect(*paw));
        const Rect screen{{0, 0}, Screen::Size()};
        EXPECT_EQ(pawRect.Intersection(screen), pawRect) << "the paw runs off the screen";
        const std::vector<ShownText> texts =
            ShownTexts(GameRoot::UISystem().GetShownUI<PopupUpgrades>()->Object(), true);
        EXPECT_FALSE(texts.empty());
        for (const ShownText& text : texts) {
            EXPECT_FALSE(WrittenOver(text.ink, pawRect)) << "the paw covers \"" << text.text << "\"";
        }
        driver.reset();
    }
}

}  // namespace
