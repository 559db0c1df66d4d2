/*
 * Checks when a friend's gem row can be taken and what taking it changes. Two saved records decide
 * the state: how many friends have come, and the index of the last row taken, with -1 for none.
 * Each case sets both records and then makes a fresh row to look at.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "game/services/ServicesTest.h"
#include "game/services/invite/PopupRecommend.h"

namespace {

using InviteRowsTest = ServicesTest;

TEST_F(InviteRowsTest, AFriendsGemRowIsTakenInOrderOnce) {
    UserDataSystem& user = GameRoot::UserData();
    const auto row = [&](int index) -> SceneObject& {
        SceneObject& made = Templates::Instantiate("UI/Item/ItemInviteSmallReward");
        made.Get<ItemInviteSmallReward>()->Init(index, index, 30, {}, {});
        return made;
    };
    const auto shows = [](SceneObject& made, const char* part) { return made.FindDescendant(part)->IsActive(); };
    // A row is complete once the taken index has reached it, and able when its friend has come and
    // the row before it is taken. With 2 friends, row 2 is closed at -1, able at 1 and complete at
    // 2.
    const struct {
        int friends, taken, index;
        bool complete, able;
    } cases[] = {
        {0, -1, 1, false, false},                                                   // nobody came yet
        {1, -1, 1, false, true},                                                    // the first friend's gems
        {2, -1, 2, false, false},                                                   // the second waits for the first
        {2, 1, 2, false, true},   {2, 2, 2, true, false}, {1, 1, 2, false, false},  // the second friend has not come
    };
    for (const auto& [friends, taken, index, complete, able] : cases) {
        // Both records are set before the row is made, so that it starts from them.
        user.SetRecordValue(Config::RecordKeys::FriendCount, friends);
        user.SetRecordValue(Config::RecordKeys::FirendRewardSmallCount, taken);
        SceneObject& made = row(index);
        EXPECT_EQ(shows(made, "complete"), complete) << friends << " " << taken << " " << index;
        EXPECT_EQ(shows(made, "able"), able) << friends << " " << taken << " " << index;
    }

    user.SetRecordValue(Config::RecordKeys::FriendCount, 1);
    user.SetRecordValue(Config::RecordKeys::FirendRewardSmallCount, -1);
    const int gems = user.Cash.Value();
    // Taking row 1 pays the 30 gems given to Init and moves the taken record from -1 to the row's
    // index, which opens row 2 for a second friend.
    row(1).Get<ItemInviteSmallReward>()->OnClickAble();
    EXPECT_EQ(user.Cash.Value(), gems + 30);
    EXPECT_EQ(user.GetRecordValue(Config::RecordKeys::FirendRewardSmallCount), 1);
}

}  // namespace
