/*
 * Checks how a billboard names its channel, and when it shows an ad or its decoration. The channel
 * test needs no game; the others boot one in their fixture's constructor, with the billboards'
 * switch left alone or turned on. Boards are made from markup once the stage and the no-ads state
 * are set, and are then judged by which of their parts are active. Impressions are read back from
 * the analytics journal.
 */
#include "core/Json.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "game/ads/Billboards.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PageShop.h"
#include "game/ui/framework/UISystem.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"
#include "kits/local/Journal.h"
#include "support/GameTest.h"

namespace {

using Ratio = MvAnzuController::AnzuRatioTag;
using UITag = MvAnzuController::AuzuUITag;

// Calls ChannelFor directly, so no game is booted.
TEST(BillboardChannelTest, TheChannelNamesThePlaceTheKindsAndTheShape) {
    struct Case {
        Ratio ratio;
        bool images, videos, isUI;
        UITag ui;
        GameType mode;
        int stage;
        const char* name;
        float aspect;
        const char* fallback;
    };
    // A name joins mode, stage, kinds and shape: Main, 12, images with videos and Ratio_0_65 give
    // Main_12_IMGVID_Ratio_0_65. DailyAdventure is shortened to Daily, and S2F stands without a
    // ratio number and has an aspect of 1.
    const Case cases[] = {
        {Ratio::Ratio_1_33, true, false, false, UITag::Loading, GameType::Event, 3, "Event_3_IMG_Ratio_1_33", 1.33f,
         "ad_display_base.png"},
        {Ratio::Ratio_0_65, true, true, false, UITag::Loading, GameType::Main, 12, "Main_12_IMGVID_Ratio_0_65", 0.65f,
         "ad_kiosk_base.png"},
        {Ratio::S2F, false, true, false, UITag::Loading, GameType::DailyAdventure, 2, "Daily_2_VID_S2F", 1.0f,
         "ad_display_base.png"},
        // A screen's billboard is named by its screen, whatever the stage.
        {Ratio::Ratio_1_78, true, false, true, UITag::MiniGame, GameType::Main, 7, "MiniGame_IMG_Ratio_1_78", 1.78f,
         "ad_display_base.png"},
    };
    for (const Case& c : cases) {
        const auto channel = MvAnzuController::ChannelFor(c.ratio, c.images, c.videos, c.isUI, c.ui, c.mode, c.stage);
        EXPECT_EQ(channel.name, c.name);
        EXPECT_FLOAT_EQ(channel.aspectRatio, c.aspect) << c.name;
        EXPECT_EQ(channel.fallbackClip, c.fallback) << c.name;
        // Of these shapes, only S2F shrinks to fit.
        EXPECT_EQ(channel.shrinkToFit, c.ratio == Ratio::S2F) << c.name;
    }
}

/// The billboard on the board of the restaurant's sign.
MvAnzuController* SignBoard() {
    // Walks every root, inactive objects included, and takes the first board that is not part of a
    // screen. The result is null when there is none, so callers assert it before use.
    for (SceneObject* root : Scene::Get().Roots()) {
        for (MvAnzuController* board : root->GetAllInChildren<MvAnzuController>(Search::IncludeInactive)) {
            if (!board->isUI) return board;
        }
    }
    return nullptr;
}

// Looks at the part's own active flag, not at its parents. A part that is not found counts as not
// shown.
bool Shown(const MvAnzuController& board, const char* part) {
    const SceneObject* found = board.Object().FindDescendant(part);
    return found && found->IsActive();
}

class BillboardsTest : public GameTest {
protected:
    BillboardsTest() { Boot(); }
    // Puts the markup under the UI root and runs two frames, so that the board has made its choice
    // before a test looks.
    SceneObject& Make(const char* xml) {
        SceneObject& made = Templates::InstantiateText(xml, GameRoot::UISystem().UIRootT.Get());
        driver->Step(2);
        return made;
    }
};

TEST_F(BillboardsTest, WithTheSwitchOffEveryBillboardShowsItsDecoration) {
    // None of the three parts is switched off in the markup, so a part found inactive was hidden
    // by the board.
    SceneObject& made = Make(R"(<Canvas layer="Top" order="700">
      <Object name="board" class="MvAnzuController" isUI="true" alternativeObj="plain" alternativeDesroyObj="frame"
              anzuAd="surface">
        <Object id="plain" name="plain"/><Object id="frame" name="frame"/><Object id="surface" name="surface"/>
      </Object>
    </Canvas>)");
    EXPECT_TRUE(made.FindDescendant("plain")->IsActive());
    EXPECT_FALSE(made.FindDescendant("frame")->IsActive());
    EXPECT_FALSE(made.FindDescendant("surface")->IsActive());
    // Whatever the stage, and for a no-ads owner alike.
    MvAnzuController& board = *made.FindDescendant("board")->Get<MvAnzuController>();
    EXPECT_FALSE(board.ShowAdObjects(false, 2));
    EXPECT_FALSE(board.ShowAdObjects(true, 2));
    EXPECT_TRUE(made.FindDescendant("plain")->IsActive());
    EXPECT_FALSE(made.FindDescendant("surface")->IsActive());
    // The restaurant's sign is one too: it shows the stage's dish.
    const MvAnzuController* sign = SignBoard();
    ASSERT_TRUE(sign);
    EXPECT_TRUE(Shown(*sign, "SignDish"));
    EXPECT_FALSE(Shown(*sign, "SignDisplay"));
}

TEST_F(BillboardsTest, TheOtherKindGivesWayToItsDecorationAndSwitchesItselfOff) {
    // The decorations are siblings of the board, not children, because the board switches itself
    // off and would take its children out of sight with it.
    SceneObject& made = Make(R"(<Canvas layer="Top" order="700">
      <Object id="plain" name="plain"/><Object id="frame" name="frame"/>
      <Object name="board" class="MvImmersiveAdMobController" alternativeObj="plain" alternativeDesroyObj="frame"/>
    </Canvas>)");
    EXPECT_TRUE(made.FindDescendant("plain")->IsActive());
    EXPECT_FALSE(made.FindDescendant("frame")->IsActive());
    EXPECT_FALSE(made.FindDescendant("board")->IsActive());
    EXPECT_EQ(MvImmersiveInGameProp::GetUnitIdx(0), "vriskorn-immersive-1");
    // Index 3 gives unit 2, so the number is not simply the index plus one.
    EXPECT_EQ(MvImmersiveInGameProp::GetUnitIdx(3), "vriskorn-immersive-2");
}

/// The switch on: the kit starts with the game, and billboards hand it their channels.
class BillboardsOnTest : public GameTest {
protected:
    BillboardsOnTest() {
        // Set before Boot, because the kit starts together with the game.
        options.app.settings = {"ads.billboards=true"};
        Boot();
    }
    SceneObject& Make(const char* xml) {
        SceneObject& made = Templates::InstantiateText(xml, GameRoot::UISystem().UIRootT.Get());
        driver->Step(2);
        return made;
    }
    // Counts every billboard impression in the journal, the restaurant's sign included. Tests that
    // make their own boards therefore compare with a count taken beforehand.
    static int Impressions() {
        int count = 0;
        for (const Json& line : Journal::Read("analytics")) {
            count +=
                line["event"].AsString() == "ad_impression" && line["values"]["ad_source"].AsString() == "billboard";
        }
        return count;
    }
};

// The surface has a scale of 0.5 and the screen keeps the default of 1, so a screen at 0.5 shows
// that a clip has started and sized it.
constexpr const char* kBoard = R"(<Canvas layer="Top" order="700">
      <Object name="board" class="MvAnzuController" isUI="true" ratioTag="S2F" alternativeObj="plain"
              alternativeDesroyObj="frame" anzuAd="surface" screenObject="screen">
        <Object id="plain" name="plain"/><Object id="frame" name="frame"/>
        <Object id="surface" name="surface" scale="0.5"/><Object id="screen" name="screen"/>
      </Object>
    </Canvas>)";

TEST_F(BillboardsOnTest, AScreensBillboardDrawsItsChannelPastTheFirstStageAndReportsWhatItShowed) {
    ASSERT_TRUE(Kits::Get().ads->BillboardsStarted());
    const int before = Impressions();
    // The first stage keeps its decoration.
    GameRoot::UserData().mainData->StageData.StageIdx = 1;
    SceneObject& first = Make(kBoard);
    EXPECT_TRUE(first.FindDescendant("plain")->IsActive());
    EXPECT_FALSE(first.FindDescendant("surface")->IsActive());
    EXPECT_EQ(Impressions(), before);

    // The stage is changed before the board is made. The first board was made on stage 1 and kept
    // its decoration; this one is made on stage 2 and shows its surface with the frame.
    GameRoot::UserData().mainData->StageData.StageIdx = 2;
    SceneObject& later = Make(kBoard);
    EXPECT_FALSE(later.FindDescendant("plain")->IsActive());
    EXPECT_TRUE(later.FindDescendant("frame")->IsActive());
    EXPECT_TRUE(later.FindDescendant("surface")->IsActive());
    Play("wait 0.2");
    // The clip started: the frame took the surface's size, and the impression went out.
    EXPECT_FLOAT_EQ(later.FindDescendant("screen")->LocalScale().x, 0.5f);
    // Exactly one more: the first board reported nothing.
    EXPECT_EQ(Impressions(), before + 1);

    // A no-ads owner sees the decoration.
    GameRoot::ShopSystem().NoAds = true;
    // A new board is made so that it makes its choice with NoAds already set.
    SceneObject& owned = Make(kBoard);
    EXPECT_TRUE(owned.FindDescendant("plain")->IsActive());
    EXPECT_FALSE(owned.FindDescendant("surface")->IsActive());
}

TEST_F(BillboardsOnTest, AFullScreenPageHoldsTheBillboardsStillUntilItCloses) {
    const AdsKit& kit = *Kits::Get().ads;
    GameRoot::UserData().mainData->StageData.StageIdx = 2;
    GameRoot::UISystem().OpenUI<PageShop>();
    Play("until PageShop 5\nwait 1");
    EXPECT_TRUE(kit.BillboardsPaused());
    const int before = Impressions();
    // A clip behind the page neither starts nor counts.
    SceneObject& board = Make(kBoard);
    // The same wait that is enough for a clip to start when no page is open.
    Play("wait 0.2");
    EXPECT_EQ(Impressions(), before);
    EXPECT_FLOAT_EQ(board.FindDescendant("screen")->LocalScale().x, 1.0f);
    Play("tap PageShop/closeBtn\ngone PageShop");
    EXPECT_FALSE(kit.BillboardsPaused());
    // The board made while the page was open starts now and counts once, so the pause delays its
    // clip and does not drop it.
    EXPECT_EQ(Impressions(), before + 1);
    EXPECT_FLOAT_EQ(board.FindDescendant("screen")->LocalScale().x, 0.5f);
}

TEST_F(BillboardsOnTest, TheRestaurantsSignDrawsAnAdOnItsBoardInPlaceOfItsDishFromTheFirstStage) {
    // The game opened on the first stage, where only the screens' billboards stay plain.
    ASSERT_EQ(GameRoot::UserData().mainData->StageData.StageIdx, 1);
    MvAnzuController* sign = SignBoard();
    ASSERT_TRUE(sign);
    EXPECT_FALSE(Shown(*sign, "SignDish"));
    EXPECT_TRUE(Shown(*sign, "SignDisplay"));
    // An absolute count works here because this test makes no boards of its own: the one
    // impression since boot is the sign's.
    EXPECT_EQ(Impressions(), 1);
    Play("wait 0.5\n" + Shot("sign_ad"));
    // A no-ads owner sees the dish again.
    GameRoot::ShopSystem().NoAds = true;
    // Switching the sign off and on again makes it choose anew, now with NoAds set.
    sign->Object().SetActive(false);
    sign->Object().SetActive(true);
    EXPECT_TRUE(Shown(*sign, "SignDish"));
    EXPECT_FALSE(Shown(*sign, "SignDisplay"));
}

}  // namespace
