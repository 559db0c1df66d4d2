/*
 * Builds small XML templates under the UI root and checks how their widget classes dress
 * themselves from the event theme, the one-time event and the game mode. Those three live in
 * shared systems, so a test sets them first and makes the widget after, or hides the widget,
 * changes them and shows it again. The widget is then found by its name "w" and its colour,
 * sprite, text key or active flag is compared with the layout's or the theme's. The bubble of the
 * event map is tested on its real page template instead, by calling Show with a theme and a
 * height.
 */
#include "game/events/EventThemeWidgets.h"

#include <string>

#include <fmt/core.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/HudEventMissionWidgets.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootState.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

/// The theme's dressing is put on when a widget is made, in the mode and theme of that moment.
class EventThemeWidgetsTest : public GameTest {
protected:
    EventThemeWidgetsTest() { Boot(); }
    // The mode is global, so it goes back to Main here; otherwise a test that ends in Event mode
    // would leave that mode to the next one.
    ~EventThemeWidgetsTest() override { RootState::Get().CurGameType = GameType::Main; }

    /// Makes `xml` under the UI in `mode` with `theme` being played.
    static SceneObject& Make(const std::string& xml, GameType mode, int theme) {
        // Mode and theme must be set before the template is instantiated, because the widgets read
        // them while they are being made.
        RootState::Get().CurGameType = mode;
        GameRoot::EventSystem().CurOpenedEventTheme = theme;
        // What comes back is the Canvas around the widget, so callers look up "w" beneath it.
        // Earlier instances are not removed here and stay under the UI root beside the new one.
        return Templates::InstantiateText("<Canvas>" + xml + "</Canvas>", GameRoot::UISystem().UIRootT.Get());
    }
    // The template has to name its image "w", as the lookup is used without a null check.
    static Color ImageColor(SceneObject& root) { return root.FindDescendant("w")->Get<Image>()->color; }
    static std::string SpriteName(const Sprite& sprite) { return std::string(sprite.Name()); }
};

// The eventDatas attribute holds theme=key pairs parted by spaces. 9000 is listed twice with
// different colours, so that a test can tell which entry is used. Tests add attributes two
// characters before the end, so the text has to end in "/>".
constexpr const char* kTinted = R"(<Image name="w" sprite="round" color="#123456"
    class="EventColorChanger" eventDatas="9000=UI_Buff_Progress 10000=UI_Normal_Progress 9000=Propeller_Level1"/>)";

TEST_F(EventThemeWidgetsTest, ColoursFollowTheThemeOnlyInTheEventUnlessForced) {
    const Color layout = Config::GetColorFromHex("#123456");
    struct Case {
        GameType mode;
        int theme;
        bool force;
        Color expected;
    };
    // The layout colour #123456 is the expected result wherever the theme must not act. The two
    // Main rows differ in force alone, which shows that force lifts the mode check while the theme
    // is still looked up.
    const Case cases[] = {
        {GameType::Event, 9000, false, Config::GetImageColor("UI_Buff_Progress")},  // the first entry wins
        {GameType::Event, 10000, false, Config::GetImageColor("UI_Normal_Progress")},
        {GameType::Event, 20000, false, layout},  // no entry, no change
        {GameType::Main, 9000, false, layout},
        {GameType::Main, 9000, true, Config::GetImageColor("UI_Buff_Progress")},
    };
    for (const Case& c : cases) {
        std::string xml = kTinted;
        // Two characters before the end is just ahead of "/>", and the leading space parts the new
        // attribute from the closing quote of eventDatas.
        if (c.force) xml.insert(xml.size() - 2, " force=\"true\"");
        EXPECT_EQ(ImageColor(Make(xml, c.mode, c.theme)), c.expected) << c.theme << " forced " << c.force;
    }
    // Without a picture it is the text that takes the theme's colour, from the text colours.
    SceneObject& text = Make(R"(<Label name="w" text="x" class="EventColorChanger" eventDatas="9000=Default_Red"/>)",
                             GameType::Event, 9000);
    EXPECT_EQ(text.FindDescendant("w")->Get<Label>()->color, Config::GetTextColor("Default_Red"));
}

// The key here is the idx of the running one-time event. The theme 9000 is passed to Make
// throughout and has no part in the result.
TEST_F(EventThemeWidgetsTest, TheOneTimeEventsColourGoesOnItsImageInEveryModeAndNeverOnAText) {
    OneTimeEventSystem& onetime = GameRoot::OneTimeEventSystem();
    const auto events = Morvasta::OneTimeEvent::DataList();
    // Two rows are needed: the first is named in eventDatas, the second stands for a running event
    // that has no entry.
    ASSERT_GE(events.size(), 2u);
    // CurEvent belongs to a shared system, so the old pointer is kept and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test early and skip that.
    const auto* kept = onetime.CurEvent;
    const Color layout = Config::GetColorFromHex("#123456");
    const std::string xml = fmt::format(
        R"(<Image name="w" sprite="round" color="#123456" class="OneTimeEventColorChanger" eventDatas="{}=UI_Buff_Progress"/>)",
        events[0].idx);
    for (const GameType mode : {GameType::Main, GameType::Event}) {
        onetime.CurEvent = &events[0];
        EXPECT_EQ(ImageColor(Make(xml, mode, 9000)), Config::GetImageColor("UI_Buff_Progress"));
    }
    onetime.CurEvent = &events[1];
    EXPECT_EQ(ImageColor(Make(xml, GameType::Main, 9000)), layout) << "another event names no colour";
    onetime.CurEvent = nullptr;
    EXPECT_EQ(ImageColor(Make(xml, GameType::Main, 9000)), layout) << "no event running";
    // The matching event is set again, so the text keeps its layout colour because it is a text
    // and not for want of an entry.
    onetime.CurEvent = &events[0];
    SceneObject& text = Make(fmt::format(R"(<Label name="w" text="x" color="#123456" class="OneTimeEventColorChanger"
        eventDatas="{}=Default_Red"/>)",
                                         events[0].idx),
                             GameType::Main, 9000);
    EXPECT_EQ(text.FindDescendant("w")->Get<Label>()->color, layout);
    onetime.CurEvent = kept;
}

// This is a plain TEST without the fixture, so CostumeBackground is called without this test
// booting the game.
TEST(HudEventComponentTest, ACostumeBadgeTakesTheGroundOfTheHighestGradeReached) {
    // A grade between two steps keeps the ground of the lower one: 6 still has the Epic ground of
    // 5, and 12 still has the Mystic ground of 11.
    const std::pair<int, const char*> cases[] = {
        {0, "CostumeBg_Common"}, {1, "CostumeBg_Common"},    {3, "CostumeBg_Rare"},    {5, "CostumeBg_Epic"},
        {6, "CostumeBg_Epic"},   {8, "CostumeBg_Legendary"}, {11, "CostumeBg_Mystic"}, {12, "CostumeBg_Mystic"}};
    for (const auto& [grade, key] : cases) EXPECT_EQ(HudEventComponent::CostumeBackground(grade), key) << grade;
}

TEST_F(EventThemeWidgetsTest, AShownAgainWidgetPicksUpAThemeChangeOnlyWhenAskedTo) {
    for (const bool onEnable : {false, true}) {
        std::string xml = kTinted;
        if (onEnable) xml.insert(xml.size() - 2, " ChangeOnEnable=\"true\"");
        // 20000 has no entry in kTinted, so the widget starts in its layout colour and a later
        // change can only come from showing it again.
        SceneObject& root = Make(xml, GameType::Event, 20000);
        SceneObject& widget = *root.FindDescendant("w");
        // The theme is changed while the widget is hidden, since the step from inactive to active
        // is what gives it the chance to look again.
        widget.SetActive(false);
        GameRoot::EventSystem().CurOpenedEventTheme = 10000;
        widget.SetActive(true);
        // Without ChangeOnEnable this asks only that the colour is not the one of theme 10000.
        EXPECT_EQ(ImageColor(root) == Config::GetImageColor("UI_Normal_Progress"), onEnable);
    }
}

TEST_F(EventThemeWidgetsTest, PicturesChangeAndComeBack) {
    const std::string xml = R"(<Image name="w" sprite="round" class="EventImageChanger" allEnableCheck="true"
        eventDatas="10000=icon_check 20000=icon_lock"/>)";
    SceneObject& root = Make(xml, GameType::Event, 10000);
    Image& image = *root.FindDescendant("w")->Get<Image>();
    EXPECT_EQ(SpriteName(image.Sprite()), "icon_check");
    // The layout's sprite is kept in originSprite, and the later checks see that same picture
    // return.
    EXPECT_EQ(SpriteName(image.Object().Get<EventImageChanger>()->originSprite), "round");

    // Shown again on a theme it names nothing for, and then outside the event, it has its own picture back.
    image.Object().SetActive(false);
    GameRoot::EventSystem().CurOpenedEventTheme = 9000;
    image.Object().SetActive(true);
    EXPECT_EQ(SpriteName(image.Sprite()), "round");
    image.Object().SetActive(false);
    GameRoot::EventSystem().CurOpenedEventTheme = 20000;
    image.Object().SetActive(true);
    EXPECT_EQ(SpriteName(image.Sprite()), "icon_lock");
    image.Object().SetActive(false);
    // The theme is still 20000, which has an entry, so it is the change of mode alone that brings
    // "round" back.
    RootState::Get().CurGameType = GameType::Main;
    image.Object().SetActive(true);
    EXPECT_EQ(SpriteName(image.Sprite()), "round");

    // A sprite in the world changes the same way; the player's own theme can be the key instead of the one played.
    GameRoot::UserData().userEventData->EventTheme = 20000;
    // The two themes name different pictures: the played 10000 would give icon_check and the
    // player's own 20000 gives icon_lock, so the result tells which one was the key.
    SceneObject& world = Make(R"(<SpriteRenderer name="w" sprite="round" class="EventImageChanger" UserTheme="true"
        eventDatas="10000=icon_check 20000=icon_lock"/>)",
                              GameType::Event, 10000);
    EXPECT_EQ(SpriteName(world.FindDescendant("w")->Get<SpriteRenderer>()->sprite), "icon_lock");
}

TEST_F(EventThemeWidgetsTest, ObjectsOfTheThemeShowAndTheRestHide) {
    // Petals starts inactive to show that a matching entry switches it on, and Both stands in two
    // entries to show which of them counts.
    const std::string xml = R"(<Object name="w" class="EventObjectActive"
        eventDatas="9000=Hay,Both 10000=Lamps 20000=Petals,Both">
      <Object name="Hay"/><Object name="Lamps"/><Object name="Petals" active="false"/><Object name="Both"/>
    </Object>)";
    struct Case {
        GameType mode;
        int theme;
        bool hay, lamps, petals, both;
    };
    // On 9000 the first entry lists Both, but the 20000 entry lists it later and does not match,
    // so Both ends hidden while Hay shows. On 20000 that later entry matches, and Both shows
    // together with Petals.
    const Case cases[] = {
        {GameType::Event, 9000, true, false, false, false},  // the last entry listing an object decides it
        {GameType::Event, 20000, false, false, true, true},
        {GameType::Event, 30000, false, false, false, false},  // no entry hides them all
        {GameType::Main, 30000, true, true, false, true},      // outside the event the layout stands
    };
    for (const Case& c : cases) {
        // Here root is the "w" object itself and not the Canvas, so the four named objects are its
        // direct children.
        SceneObject& root = *Make(xml, c.mode, c.theme).FindDescendant("w");
        EXPECT_EQ(root.FindChild("Hay")->IsActive(), c.hay) << c.theme;
        EXPECT_EQ(root.FindChild("Lamps")->IsActive(), c.lamps) << c.theme;
        EXPECT_EQ(root.FindChild("Petals")->IsActive(), c.petals) << c.theme;
        EXPECT_EQ(root.FindChild("Both")->IsActive(), c.both) << c.theme;
    }
}

TEST_F(EventThemeWidgetsTest, ATextTakesTheKeyWithTheThemesNumber) {
    // Each call leaves its label under the UI root, which the last check of this test relies on.
    const auto key = [](GameType mode, int theme, bool force) {
        const std::string xml = std::string(R"(<Label name="w" key="str_event_map_title" class="EventTextChanger")") +
                                " keyStr=\"str_event_motto_\"" + (force ? " force=\"true\"" : "") + "/>";
        return Make(xml, mode, theme).FindDescendant("w")->Get<Label>()->Key();
    };
    EXPECT_EQ(key(GameType::Event, 10000, false), "str_event_motto_10000");
    EXPECT_EQ(key(GameType::Main, 10000, false), "str_event_map_title");
    // The number is appended as it stands, even a negative one: the prefix "str_event_motto_" and
    // -1 give "str_event_motto_-1".
    EXPECT_EQ(key(GameType::Main, -1, true), "str_event_motto_-1");
    // The search from the UI root meets the label of the first call, made for theme 10000. Another
    // "w" made before it would change what is compared.
    EXPECT_EQ(GameRoot::UISystem().UIRootT->FindDescendant("w")->Get<Label>()->Text(),
              LocalizeExtention::GetString("str_event_motto_10000"))
        << "the first one made shows the theme's text";
}

TEST_F(EventThemeWidgetsTest, GameModesShowOrHideAnObject) {
    struct Case {
        GameType mode;
        const char* attributes;
        bool shown;
    };
    // The object shows when the mode equals targetType, and reverse turns that answer round: Event
    // against Event with reverse hides it, DailyAdventure against Event with reverse shows it.
    const Case cases[] = {
        {GameType::Event, R"(targetType="Event")", true},
        {GameType::Main, R"(targetType="Event")", false},
        {GameType::Event, R"(targetType="Event" reverse="true")", false},
        {GameType::DailyAdventure, R"(targetType="Event" reverse="true")", true},
    };
    for (const Case& c : cases) {
        SceneObject& root =
            Make(std::string(R"(<Object name="w" class="EnableByGameMode" )") + c.attributes + "/>", c.mode, 9000);
        EXPECT_EQ(root.FindDescendant("w")->IsActive(), c.shown) << c.attributes << " " << EnumName(c.mode);
    }
}

TEST_F(EventThemeWidgetsTest, TheMapsBubbleTellsOfAThemeAndWhatOpensIt) {
    SceneObject& page = Templates::Instantiate("UI/Page/PageEventMap", GameRoot::UISystem().UIRootT.Get());
    // Inactive objects are searched too, so the bubble is found whether or not the page starts
    // with it hidden.
    EventMapInfo& info = *page.GetInChildren<EventMapInfo>(Search::IncludeInactive);
    const auto text = [&](const char* name) { return info.Object().FindDescendant(name)->Get<Label>()->Text(); };
    const auto shown = [&](const char* name) { return info.Object().FindDescendant(name)->IsActive(); };

    // The second argument is a height: it ends up as the anchored y of "rect".
    info.Show(10000, -300);
    EXPECT_TRUE(info.Object().IsActive());
    EXPECT_TRUE(shown("rightTail"));
    EXPECT_FALSE(shown("leftTail"));
    EXPECT_EQ(text("title"), LocalizeExtention::GetString("str_event_theme_10000"));
    // The expected figures come from the game's own data: theme 10000 has a revenue of 400 percent
    // and is opened by way of theme 9000, so a change to those rows changes this test.
    EXPECT_EQ(text("revenue"), LocalizeExtention::GetString("str_daily_dungeon_revenue") + " +400%");
    EXPECT_EQ(text("notice"), LocalizeExtention::GetFormat("str_event_nextstage_information",
                                                           LocalizeExtention::GetString("str_event_theme_9000")));
    EXPECT_EQ(info.Object().FindDescendant("rect")->AnchoredPosition().y, -300);

    info.Show(9000, -100);
    EXPECT_TRUE(shown("leftTail"));
    EXPECT_FALSE(shown("rightTail"));
    EXPECT_EQ(text("notice"), LocalizeExtention::GetFormat("str_event_nextstage_information", ""))
        << "the first theme follows no other";
    info.Show(20000, -100);
    EXPECT_TRUE(shown("leftTail"));

    // The dim behind it closes it; a theme with no row only moves it.
    info.Object().FindDescendant("backDim")->Get<Button>()->onClick();
    EXPECT_FALSE(info.Object().IsActive());
    // The bubble is closed at this point, so staying inactive shows that an unknown theme does not
    // open it, although its height is still applied.
    info.Show(777, -500);
    EXPECT_FALSE(info.Object().IsActive());
    EXPECT_EQ(info.Object().FindDescendant("rect")->AnchoredPosition().y, -500);
}

}  // namespace
