/*
 * Checks widgets that adapt an object to the player: texts looked up by key, images chosen by
 * language, and gates that show or hide content. A test passes a small piece of markup to the
 * fixture, which builds it under the UI root of a booted game. It then changes the language in the
 * user data where needed, asks for a refresh and reads the result from the engine's own
 * components.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/Localized.h"
#include "support/GameTest.h"

namespace {

class LocalizedTest : public GameTest {
protected:
    LocalizedTest() { Boot(); }

    // Returns the canvas built from the markup, from which tests find their pieces by name. The
    // two frames let the new components take part in the running scene before they are read.
    SceneObject& Show(std::string_view xml) {
        SceneObject& made = Templates::InstantiateText(xml, GameRoot::UISystem().UIRootT.Get());
        driver->Step(2);
        return made;
    }
};

TEST_F(LocalizedTest, KeyedTextsFollowTheLanguageAndAnUnsetKeyShowsTheErrorText) {
    SceneObject& texts = Show(R"(<Canvas><Column>
        <Label name="a"><with class="LocalizeString" key-localize="str_hud_upgrades"/></Label>
        <Label name="b"><with class="LocalizeString"/></Label>
      </Column></Canvas>)");
    const Label& upgrades = *texts.FindDescendant("a")->Get<Label>();
    EXPECT_EQ(upgrades.Text(), "Upgrades");
    EXPECT_EQ(texts.FindDescendant("b")->Get<Label>()->Text(), "Something went wrong.");
    // The language is stored first and the refresh comes second, because the refresh rewrites
    // labels already on screen in whatever language is then set.
    GameRoot::UserData().Language = Config::Language::ja;
    GameRoot::UISystem().RefreshTexts();
    EXPECT_EQ(upgrades.Text(), "強化");
}

TEST_F(LocalizedTest, AnImagePicksTheAddressOfThePlayersLanguageOrTheSharedOne) {
    SceneObject& image = Show(R"(<Canvas><Image name="i"><with class="LocalizeImage" address="Atlas_UI_Common/icon_coin"
        ja="Atlas_UI_Common/icon_gem"/></Image></Canvas>)");
    LocalizeImage& localized = *image.FindDescendant("i")->Get<LocalizeImage>();
    // The markup has an address for ja alone, so English falls back to the shared one.
    GameRoot::UserData().Language = Config::Language::en;
    EXPECT_EQ(localized.GetCurrentLanguageKey(), "Atlas_UI_Common/icon_coin");
    GameRoot::UserData().Language = Config::Language::ja;
    EXPECT_EQ(localized.GetCurrentLanguageKey(), "Atlas_UI_Common/icon_gem");
    // The key follows the language at once, but the sprite is read only after a refresh and a few
    // frames.
    localized.RefreshImage();
    driver->Step(3);
    EXPECT_EQ(image.FindDescendant("i")->Get<Image>()->Sprite().Name(), "icon_gem");
}

TEST_F(LocalizedTest, AContentGateShowsOrHidesItsObject) {
    // Both gates name the same content and differ only in reverse, so one must show exactly when
    // the other hides.
    SceneObject& gates = Show(R"(<Canvas>
        <Object name="open"><with class="ContentsOpenActive" open-type="optionopen"/></Object>
        <Object name="closed"><with class="ContentsOpenActive" open-type="optionopen" reverse="true"/></Object>
      </Canvas>)");
    EXPECT_TRUE(gates.FindDescendant("open")->IsActive());
    EXPECT_FALSE(gates.FindDescendant("closed")->IsActive());
}

}  // namespace
