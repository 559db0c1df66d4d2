#include "engine/render/SpriteLibrary.h"

#include "engine/render/Picture.h"
#include "support/EngineTest.h"

namespace {

using SpriteLibraryTest = EngineTest;

Color ColorOf(const Sprite& sprite, Vec2 fraction) {
    Bitmap bitmap(16, 16);
    sprite.Described().picture->Rasterise(bitmap);
    return bitmap.At(fraction * 16.0f);
}

TEST_F(SpriteLibraryTest, FindsSpritesByAtlasOrByANameThatIsDefinedOnce) {
    WriteContent("art/box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -30 40 40"/>)");
    WriteContent("sprites/a.xml", R"(<sprites atlas="A" includes="B"><sprite name="twice" like="box"/></sprites>)");
    WriteContent("sprites/more/b.xml", R"(<sprites atlas="B" includes="A">
        <sprite name="box" svg="box.svg" border="1 2 3 4"/><sprite name="twice" glyph="🥞" size="64"/></sprites>)");
    const SpriteLibrary& library = SpriteLibrary::Get();

    const Sprite box = library.Find("box");
    EXPECT_EQ(box.Size(), Vec2(40, 40));
    EXPECT_EQ(box.Pivot(), Vec2(0.25f, 0.25f));
    EXPECT_EQ(library.Find("A", "box"), box);
    EXPECT_EQ(library.Find("A/twice").Border().bottom, 4);
    EXPECT_EQ(library.Find("B/twice").Size(), Vec2(64, 64));
    EXPECT_GT(ColorOf(library.Find("B/twice"), {0.5f, 0.5f}).a, 0.9f);
    for (const char* reference : {"twice", "nothing", "C/box"}) EXPECT_FALSE(library.Find(reference)) << reference;
}

TEST_F(SpriteLibraryTest, AnAtlasWhoseNameHoldsASlashIsReachedByItsWholeName) {
    WriteContent("sprites/tiles.xml",
                 R"(<sprites atlas="UI/Tile"><sprite name="Tile_1" glyph="🥞" size="32"/></sprites>)");
    const SpriteLibrary& library = SpriteLibrary::Get();
    EXPECT_EQ(library.Find("UI/Tile/Tile_1").Size(), Vec2(32, 32));
    EXPECT_FALSE(library.Find("UI/Tile/Tile_2"));
    EXPECT_FALSE(library.Find("UI/Tile_1"));
}

TEST_F(SpriteLibraryTest, RecoloursAllAtOnceAndReachesIntoDefinitions) {
    WriteContent("sprites/a.xml", R"(<sprites atlas="A">
        <defs>
          <style>.right { fill: #0000FF }</style>
          <rect id="half" width="5" height="10"/>
          <g id="both"><use href="#half" fill="#ff0000"/><use href="#half" x="5" class="right"/></g>
        </defs>
        <sprite name="flag" viewBox="0 0 10 10"><use href="#both"/></sprite>
        <sprite name="swapped" like="flag" recolor="#FF0000=#0000FF #0000FF=#FF0000"/></sprites>)");

    const Sprite swapped = SpriteLibrary::Get().Find("swapped");
    EXPECT_EQ(ColorOf(swapped, {0.25f, 0.5f}), Color::Hex(0x0000FF));
    EXPECT_EQ(ColorOf(swapped, {0.75f, 0.5f}), Color::Hex(0xFF0000));
}

TEST_F(SpriteLibraryTest, ReportsEachMistakeAtItsLineAndKeepsTheRest) {
    WriteContent("sprites/a.xml", R"(<sprites atlas="A" includes="Nowhere">
        <sprite name="good" viewBox="0 0 4 4"/>
        <sprite name="good" viewBox="0 0 8 8"/>
        <sprite name="loop" like="loop"/>
        <sprite name="outside" svg="../../secret.svg"/>
        <sprite name="typo" viewBox="0 0 4 4" boarder="1"/>
        <sprite name="short" viewBox="0 0 4"/>
        <sprite name="tofu" glyph="&#x10FFFD;"/></sprites>)");
    WriteContent("sprites/b.xml", "<sprites atlas=\"B\">\n<sprite></sprites>");
    for (const char* place :
         {"a.xml:1:", "a.xml:3:", "a.xml:4:", "a.xml:5:", "a.xml:6:", "a.xml:7:", "a.xml:8:", "b.xml:2:"}) {
        ExpectError(place);
    }

    SpriteLibrary::Get().CheckArt();
    EXPECT_EQ(SpriteLibrary::Get().Find("good").Size(), Vec2(4, 4));
    EXPECT_FALSE(SpriteLibrary::Get().Find("outside"));
}

}  // namespace
