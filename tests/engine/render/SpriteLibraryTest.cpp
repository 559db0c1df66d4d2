/*
 * Checks how sprites are defined in XML, found by reference and reported when wrong. Each test
 * writes its own atlases through the fixture and only then asks for SpriteLibrary::Get(), so the
 * library reads what the test wrote. Sizes, pivots and borders are compared directly, while
 * colours are read from a small rasterised bitmap.
 */
#include "engine/render/SpriteLibrary.h"

#include <fmt/core.h>

#include "engine/render/Picture.h"
#include "support/EngineTest.h"

namespace {

using SpriteLibraryTest = EngineTest;

Color ColorOf(const Sprite& sprite, Vec2 fraction) {
    Bitmap bitmap(16, 16);
    sprite.Described().picture->Rasterise(bitmap);
    // The bitmap has the same size for any sprite, so the fraction alone picks the place: {0.25,
    // 0.5} reads at (4, 8).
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
    // The pivot is where the art's origin falls in its view box: 10 of 40 from the left gives
    // 0.25, and 30 of 40 from the top leaves 0.25 counted from the bottom.
    EXPECT_EQ(box.Pivot(), Vec2(0.25f, 0.25f));
    EXPECT_EQ(library.Find("A", "box"), box);
    // A's sprite takes its border from box, which A knows only through its include of B; the
    // fourth number is the bottom.
    EXPECT_EQ(library.Find("A/twice").Border().bottom, 4);
    EXPECT_EQ(library.Find("B/twice").Size(), Vec2(64, 64));
    EXPECT_GT(ColorOf(library.Find("B/twice"), {0.5f, 0.5f}).a, 0.9f);
    // The first is defined in both atlases and so is ambiguous, the second in neither, and the
    // third names an atlas that does not exist.
    for (const char* reference : {"twice", "nothing", "C/box"}) EXPECT_FALSE(library.Find(reference)) << reference;
}

TEST_F(SpriteLibraryTest, AnAtlasLooksIntoWhatItIncludesDepthFirstAndListsItWhole) {
    // Each sprite is a glyph of its own size, which tells whose it is.
    const auto list = [](std::string_view atlas, std::string_view includes, std::string_view sprites) {
        std::string text = fmt::format(R"(<sprites atlas="{}" includes="{}">)", atlas, includes);
        // Three characters make one sprite, a letter and a two-digit size: "d40x41" gives d of 40
        // and x of 41.
        for (std::size_t at = 0; at < sprites.size(); at += 3) {
            text += fmt::format(R"(<sprite name="{}" glyph="🥞" size="{}"/>)", sprites.substr(at, 1),
                                sprites.substr(at + 1, 2));
        }
        return text + "</sprites>";
    };
    WriteContent("sprites/a.xml", list("A", "B C", "a10"));
    WriteContent("sprites/b.xml", list("B", "D A", "b20"));
    WriteContent("sprites/c.xml", list("C", "", "c30x31y32"));
    WriteContent("sprites/d.xml", list("D", "", "d40x41"));
    const SpriteAtlas& atlas = *SpriteLibrary::Get().FindAtlas("A");

    // The search goes A, B, D and then C, so x comes from D with 41 and not from C with 31. B
    // includes A again, which must not make the search endless. No atlas has z, and a sprite not
    // found has size 0.
    const std::pair<std::string_view, float> found[] = {{"a", 10}, {"b", 20}, {"c", 30}, {"d", 40},
                                                        {"x", 41}, {"y", 32}, {"z", 0}};
    for (const auto& [name, size] : found) EXPECT_EQ(atlas.GetSprite(name).Size().x, size) << name;
    std::string listed;
    for (const auto& [name, sprite] : atlas.All()) listed += fmt::format("{}{} ", name, sprite.Size().x);
    EXPECT_EQ(listed, "a10 b20 c30 d40 x41 y32 ");
    EXPECT_EQ(SpriteLibrary::Get().Find("B", "c").Size().x, 30) << "through A, which B includes";
}

TEST_F(SpriteLibraryTest, AnAtlasWhoseNameHoldsASlashIsReachedByItsWholeName) {
    WriteContent("sprites/tiles.xml",
                 R"(<sprites atlas="UI/Tile"><sprite name="Tile_1" glyph="🥞" size="32"/></sprites>)");
    const SpriteLibrary& library = SpriteLibrary::Get();
    // The atlas name holds a slash itself, so cutting the reference at its first slash would look
    // for an atlas "UI".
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
    // The left half was red and the right half blue. Replacing one colour after the other would
    // turn both red, as the new blue would be replaced in its turn.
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
        // The errors are announced before the library is first asked for, ahead of the loading and
        // the check that raise them.
        ExpectError(place);
    }

    SpriteLibrary::Get().CheckArt();
    // The first definition of a repeated name stays, so the size is 4 and not 8.
    EXPECT_EQ(SpriteLibrary::Get().Find("good").Size(), Vec2(4, 4));
    EXPECT_FALSE(SpriteLibrary::Get().Find("outside"));
}

}  // namespace
