/*
 * Builds whole screens from XML markup, lets them run for a while and judges them by rendered
 * pixels, tap points and text that overflows. The tests put their objects in the scene first, wait
 * for them to settle and only then sample the screen, so the order of waits and shots matters.
 * Shoot adds a check to the picture it takes: a text too big for its box fails the test that
 * called it.
 */
#include <fmt/core.h>

#include <cstdlib>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/SceneDrawing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIProbe.h"
#include "support/UITest.h"

namespace {

constexpr std::string_view kGreetings = R"(
<Popup title="Vriskorn">
  <Label style="body" wrap="true" text="Welcome to the cats' restaurant!"/>
  <Label style="body" wrap="true" text="고양이 식당에 오신 것을 환영합니다!"/>
  <Label style="body" wrap="true" text="ねこのレストランへようこそ！"/>
  <Label style="body" wrap="true" text="¡Bienvenido al restaurante de los gatos, pequeño gourmet!"/>
  <Label style="body" wrap="true" text="欢迎光临猫咪餐厅！"/>
  <Label style="body" wrap="true" text="歡迎光臨貓咪餐廳！"/>
  <ScrollList id="view" size="0 700">
    <ListRow id="row" icon="icon_star" title="Fluffy batter" desc="Pancake profit x3">
      <PriceButton id="buy" text="12.0a"/>
    </ListRow>
  </ScrollList>
  <Bar value="0.6" text="8 / 13"/>
</Popup>)";

// Holds the awkward cases for layout: long labels, a bar at 0.02, a row without an icon, and a
// title and description too long for their row.
constexpr std::string_view kGallery = R"(
<Page title="Widgets">
  <Row gap="70"><Pill text="48.6a"/><Pill icon="icon_gem" text="120" size="280 92"/><IconButton icon="icon_plus"><RedDot/></IconButton></Row>
  <Tabs><Tab text="Staff" on="true"/><Tab text="Pets" icon="icon_star"/><Tab text="Decoraciones nuevas"><RedDot/></Tab></Tabs>
  <Grid gap="16" cell="320 124">
    <TextButton text="Claim"/><TextButton color="blue" icon="icon_ad" text="x2 Boost"/><TextButton color="red" text="Cancel"><AdBadge/></TextButton>
    <TextButton color="purple" text="Recoger recompensa"/><PriceButton text="96.0a" interactable="false"/><TextButton color="orange" text="ようこそ"/>
  </Grid>
  <Row gap="24">
    <IconButton color="green" size="170 170" icon="icon_arrow" text="Upgrades"/><IconFrame icon="icon_gem" text="x250"/>
    <Switch on="true"/><Switch/><CheckBox on="true"/><Bubble><Image sprite="icon_coin" size="64"/><Label style="body" text="2"/></Bubble>
  </Row>
  <Bar color="green" value="0.02" text="1 / 50"/>
  <Bar color="blue" value="0.4" handle="true"/>
  <TextField placeholder-key="Your name"/>
  <Card><Row gap="10">
    <Image sprite="icon_lock"/><Image sprite="icon_back"/><Image sprite="icon_next"/><Image sprite="icon_minus"/><Image sprite="icon_upgrade"/>
    <Image sprite="icon_info"/><Image sprite="icon_clock"/><Image sprite="rays" color="orange" size="130"/>
    <Image sprite="circle" color="green" mode="fill-radial" amount="0.7" size="90"/>
  </Row></Card>
  <ScrollList size="0 0" flex="1">
    <ListRow icon="icon_coin" title="A title that is much too long for its row" desc="And a description that runs on and on, past a second line and well into a third"><TextButton size="220 110" text="Go"/></ListRow>
    <ListRow title="No icon"><Switch/></ListRow>
  </ScrollList>
</Page>)";

/// Whole screens of widgets. Set VRISKORN_SHOTS to a folder to keep their pictures.
class ShowcaseTest : public UITest {
protected:
    static Bitmap Shoot(std::string_view name) {
        Bitmap shot = SceneDrawing::Screenshot();
        if (const char* folder = std::getenv("VRISKORN_SHOTS")) shot.SavePng(fmt::format("{}/{}.png", folder, name));
        for (const auto& text : UIProbe::Texts()) EXPECT_FALSE(text.overflows) << text.text;
        return shot;
    }

    // Lays 400 coins out in 20 columns and 20 rows. Coin 25 is in column 5 of row 1, so it starts
    // at (5 * 0.3 - 3, 1 * 0.5 - 5) = (-1.5, -4.5).
    void AddMovingSprites() {
        constexpr int kPerSide = 20;
        Instantiate(R"(<Camera background="green"/>)");
        for (int i = 0; i < kPerSide * kPerSide; ++i) {
            SceneObject& coin = Instantiate(R"(<SpriteRenderer sprite="icon_coin" scale="0.3"/>)");
            coin.SetPosition(Vec2(i % kPerSide, i / kPerSide) * Vec2{0.3f, 0.5f} - Vec2{3, 5});
            Tweens::Move(coin, coin.Position() + Vec2{0.3f, 0.3f}, 1).SetLoops(-1, LoopType::Yoyo);
        }
    }

    // Sums the differences of the three channels and ignores alpha. Being off by 0.005 in each
    // gives 0.015 and passes; 0.02 in two of them gives 0.04 and fails.
    static bool Matches(Color seen, Color wanted) {
        return std::abs(seen.r - wanted.r) + std::abs(seen.g - wanted.g) + std::abs(seen.b - wanted.b) < 0.03f;
    }
};

TEST_F(ShowcaseTest, APopupOverMovingSpritesScrollsAndAnswersTaps) {
    AddMovingSprites();
    SceneObject& popup = Show(kGreetings);
    // Counting from 1 makes 11 clones, which with the first row fill children 0 to 11.
    for (int i = 1; i < 12; ++i) Find("row").Clone(&Find("list"));
    Scope scope;
    Button& last = *Find("list").Child(11).GetInChildren<Button>();
    last.onClick.Add(scope, [&last] { last.SetInteractable(false); });
    Get<Button>("closeBtn").onClick.Add(scope, [&popup] { popup.Destroy(); });
    Wait(0.5);

    // The last row starts out below the view, so it has no tap point until the drag has brought it
    // in. The later value() relies on that.
    EXPECT_FALSE(UIProbe::TapPoint(last.Object()));
    DragAndHold(RectOf("view").At({0.5f, 0.1f}), RectOf("view").At({0.5f, 1}));
    Lift();
    Wait(2);
    Tap(UIProbe::TapPoint(last.Object()).value());
    Wait(0.5);
    const Bitmap shot = Shoot("popup");
    // Only the click handler turns the button off, so its disabled colour proves that the tap
    // arrived.
    EXPECT_TRUE(Matches(shot.At(Canvas::ScreenRect(last.Object()).At({0.5f, 0.22f})), Color::Hex(0xCFC4B8)));
    // This point is 12 pixels past the view's edge. The popup's own background there shows that
    // the scrolled rows are clipped.
    EXPECT_TRUE(Matches(shot.At(RectOf("view").At({0.5f, 1}) + Vec2{300, 12}), Color::Hex(0xFFF6E3)));

    Tap("closeBtn");
    EXPECT_TRUE(UIProbe::Texts().empty());
    const Bitmap before = Shoot("sprites");
    Wait(0.3);
    // The sprites must still be drawn and moving once the popup is gone.
    EXPECT_TRUE(SceneDrawing::Screenshot().pixels != before.pixels);
}

TEST_F(ShowcaseTest, APopupShowsAndHidesByItselfWithTimeStopped) {
    Time::SetScale(0);
    Animator& animator = *Instantiate("<Popup/>", canvas.Get()).Get<Animator>();
    Scope scope;
    std::string left;
    // Added before the first step, so that leaving Init is recorded too.
    animator.stateExited.Add(scope, [&left](const AnimatorStateInfo& state) { left += std::string(state.name) + " "; });
    Step();
    EXPECT_EQ(left, "");
    Wait(0.5);
    animator.Play("Hide");
    Wait(0.5);
    EXPECT_EQ(left, "Init Show Idle Hide ");
}

TEST_F(ShowcaseTest, EveryWidgetFitsItsTextAndATutorialHoleLeavesItsTargetBright) {
    Show(kGallery);
    Wait(0.5);
    Shoot("gallery");
    // The lower edge of the text may not drop below that of its box; 0.01 allows for rounding.
    EXPECT_GE(Canvas::ScreenRect(Find("Texts").Child(1)).min.y + 0.01f, RectOf("Texts").min.y);

    // The gallery stays behind the cutout, so the hole's centre must be bright while the corner is
    // dimmed.
    Show(R"(<Image id="hole" sprite="hole" mode="cutout" color="dim" size="301 203" pos="0.3 -850"/>)");
    const Bitmap shot = Shoot("hole");
    EXPECT_GT(shot.At(RectOf("hole").Center()).r, 0.9f);
    EXPECT_LT(shot.At({10, 10}).r, 0.5f);
}

}  // namespace
