#include <algorithm>

#include "engine/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/progression/StageUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/services/invite/PopupRecommend.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "kits/ServerFunctionsKit.h"
#include "kits/local/Journal.h"
#include "kits/local/backend/Backend.h"
#include "support/GameTest.h"

namespace {

class InviteScenarioTest : public GameTest {
protected:
    static UserDataSystem& User() { return GameRoot::UserData(); }
    static int Friends() { return User().GetRecordValue(Config::RecordKeys::FriendCount); }
    static int Gems() { return User().Cash.Value(); }
    /// The player's own link, as the share sheet got it.
    static std::string SharedLink() {
        std::string link;
        for (const Json& line : Journal::Read("device")) {
            if (line["event"].AsString() == "share") link = line["values"]["link"].AsString();
        }
        return link;
    }
    /// Opens the popup, which asks the server again after ten seconds.
    void OpenInvites() {
        Play("wait 11");
        GameRoot::UISystem().OpenUI<PopupRecommend>();
        Play("until PopupRecommend\nwait 1.5");
    }
    void CloseInvites() { Play("tap PopupRecommend/closeBtn\ngone PopupRecommend"); }
    /// Friends that the server counts for the link's owner, as if they had come: each an account of its own.
    void MoreFriends(const std::string& inviter, int count) {
        Backend server{cloud.Path() / "cloud.sqlite"};
        for (int i = 0; i < count; ++i) {
            const Json body = Json::Object({{"user_id", inviter}, {"friend_user_id", "friend-" + std::to_string(i)}});
            const std::string token = server.accounts.IssueIdToken(server.accounts.CreateGuest().key).value();
            ASSERT_TRUE(server.Serve({"InviteFriendNew", body.Dump(), token}).Succeeded());
        }
    }

    TempFolder cloud;
};

TEST_F(InviteScenarioTest, FriendsWhoComeByTheLinkUnlockTheRewardsOnce) {
    options.app.settings = {"cloud.file=" + (cloud.Path() / "cloud.sqlite").string(),
                            "attribution.invite-link=https://vriskorn.example/invite"};
    Boot();
    OpenInvites();
    EXPECT_NE(Play("screen").find("Friends who came: 0"), std::string::npos);

    // The first share pays its gems once, and then explains how inviting works.
    const int before = Gems();
    Play("tap PopupRecommend/btn#5\nuntil PopupRecommendInfo\nwait 1");
    EXPECT_EQ(Gems(), before + 20);
    Play("tap PopupRecommendInfo/closeBtn\ngone PopupRecommendInfo\ntap PopupRecommend/btn#5\nwait 2");
    EXPECT_EQ(Gems(), before + 20);
    EXPECT_FALSE(GameRoot::UISystem().GetUI<PopupRecommendInfo>() &&
                 GameRoot::UISystem().GetUI<PopupRecommendInfo>()->IsShown());
    const std::string link = SharedLink();
    ASSERT_EQ(link.rfind("https://vriskorn.example/invite?deep_link_value=", 0), 0u) << link;
    const std::string me = link.substr(link.find('=') + 1);
    CloseInvites();

    // A friend starts the game on another phone with the link.
    options.app.settings.push_back("attribution.deep-link=" + link);
    const std::filesystem::path mine = options.app.dataDir;
    TempFolder friendsPhone;
    driver.reset();
    options.app.dataDir = friendsPhone.Path();
    Boot();
    Play("wait 3");
    driver.reset();

    // Back on the player's phone, the popup counts the friend; the player's own link counts nobody.
    options.app.dataDir = mine;
    Boot();
    OpenInvites();
    EXPECT_EQ(Friends(), 1);
    EXPECT_NE(Play("screen").find("Friends who came: 1"), std::string::npos);
    CloseInvites();

    // Two more: the skin for three friends is taken once.
    MoreFriends(me, 2);
    OpenInvites();
    ASSERT_EQ(Friends(), 3);
    Play("tap PopupRecommend/btn#2\nuntil PopupGetCostumeSkin\nwait 1");
    EXPECT_EQ(User().inviteFriendReward, std::vector<int>{2});
    EXPECT_TRUE(User().StaffSkinData.IsSkin(2));
    Play("tap PopupGetCostumeSkin/okBtn\ngone PopupGetCostumeSkin\ntap PopupRecommend/btn#2\nwait 1");
    EXPECT_FALSE(driver->IsShown("PopupGetCostumeSkin")) << "taken once";
    EXPECT_EQ(User().inviteFriendReward, std::vector<int>{2});
    CloseInvites();

    // Five: the customer.
    MoreFriends(me, 2);
    OpenInvites();
    ASSERT_EQ(Friends(), 5);
    Play("tap PopupRecommend/btn#3\nwait 1");
    EXPECT_EQ(User().inviteFriendReward, (std::vector<int>{2, 3}));
    EXPECT_FALSE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_UniqueCustomer)) << "not over the popup";
    // The special guest is introduced as the popup closes.
    CloseInvites();
    Play("until TutorialMap\nwait 1.5\n" + Shot("unique_customer_tutorial"));
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_UniqueCustomer));
    // It leads to the guest's card in the collection, on its own tab, and to what its levels bring.
    const TutorialTaps taps = TapThroughTutorial("unique_customer");
    EXPECT_EQ(taps.holes, 3);
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_UniqueCustomer));
    Play("until PopupCustomerDetail\nwait 1\n" + Shot("unique_customer_detail"));
    EXPECT_NE(Play("screen").find(LocalizeExtention::GetString("str_name_customer_8992001")), std::string::npos);
}

TEST_F(InviteScenarioTest, TheSixthUpgradeOfStage14OpensTheInvitesOnceAndItsIconLandsOnTheNewButton) {
    Boot();
    IUserDataMode& mode = *User().CurMode;
    mode.StageData.SetStageIdx(14);
    for (int key = 1; key <= 33; ++key) User().Tutorial.push_back(std::to_string(key));
    for (int order = 1; order < 6; ++order) mode.UpdatedData.Add(order);
    User().Save(true);
    Restart();
    // The stage entry offers a package once the packages are open.
    Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn\ngone PagePackage");
    Play("wait 2");
    // In its column or gathered behind "More".
    const auto shown = [this] { return driver->IsShown("HUDTotal/RecommendBtn"); };
    EXPECT_FALSE(shown());

    User().CurMode->Money = StageUpgrades::Price(StageUpgrades::Row(6)->cost);
    Play("tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 1");
    ASSERT_TRUE(StageUpgrades::IsBought(6));
    EXPECT_FALSE(driver->IsShown("PopupRecommend")) << "not over the upgrades";
    Play("tap PopupUpgrades/closeBtn\ngone PopupUpgrades\nuntil PopupRecommend\nwait 1.5\n" + Shot("invites"));
    EXPECT_TRUE(User().InviteFriendOpen);
    Play("tap PopupRecommend/closeBtn\ngone PopupRecommend\nwait 0.3\n" + Shot("flight"));
    EXPECT_FALSE(shown()) << "the icon brings it";
    EXPECT_TRUE(driver->StepUntil(shown, 5));
    Play(Shot("hud"));

    // Once: the next stage entry and the next upgrades leave it closed.
    Restart();
    Play(
        "wait 3\ntap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/closeBtn\ngone "
        "PopupUpgrades\nwait 2");
    EXPECT_FALSE(driver->IsShown("PopupRecommend"));
    EXPECT_TRUE(shown());
}

TEST_F(InviteScenarioTest, AFriendsGemRowSaysWhatGemsAre) {
    Boot();
    SceneObject& row = Templates::Instantiate("UI/Item/ItemInviteSmallReward");
    row.Get<ItemInviteSmallReward>()->Init(1, 1, 30, {}, {});
    row.FindDescendant("gemBtn")->Get<Button>()->onClick();
    Play("until PopupItemDetail\nwait 1\n" + Shot("gems"));
    const std::string screen = Play("screen");
    EXPECT_NE(screen.find(LocalizeExtention::GetString("str_item_gem_desc")), std::string::npos) << screen;
    row.Destroy();
}

}  // namespace
