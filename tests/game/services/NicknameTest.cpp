/*
 * Checks the rules for the boss's name, first on plain strings and characters, then by playing the
 * popup with scripted taps and typing. Typed text passes a filter, the first confirm button checks
 * its length, and a second question follows; only the confirm button of that question writes the
 * name into the player's data. The popup is opened with an action for a new player and without one
 * for a change of name.
 */
#include "engine/input/Input.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupInputNickname.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"

namespace {

TEST(NicknameRules, AcceptsLettersAndDigitsOfAnyScriptOnly) {
    struct Case {
        const char* nickname;
        bool valid;
    };
    // Length is counted in characters and not in bytes: 김치찌개 is twelve bytes of UTF-8 but four
    // characters. Two and ten characters pass, one and eleven do not. A lone jamo such as ㄱ fails
    // even beside a whole syllable.
    const Case cases[] = {
        {"A1", true},       {"A", false},         {"Tom Cat", false},     {"Mew!", false},   {"Chef😺", false},
        {"김치찌개", true}, {"ねこ店長", true},   {"猫老板", true},       {"Gatito9", true}, {"", false},
        {"ㄱ나", false},    {"abcdefghij", true}, {"abcdefghijk", false}, {"１２", true},
    };
    for (const Case& c : cases) EXPECT_EQ(PopupInputNickname::IsValidNickname(c.nickname), c.valid) << c.nickname;
}

TEST(NicknameRules, TypingFilterAndJamo) {
    EXPECT_TRUE(PopupInputNickname::AcceptsTyped(U'x', false));
    EXPECT_TRUE(PopupInputNickname::AcceptsTyped(U'7', false));
    // A lone jamo may be typed, though a finished name with one is not valid, because Hangul
    // syllables are put together from them.
    EXPECT_TRUE(PopupInputNickname::AcceptsTyped(U'\u3131', false));
    EXPECT_TRUE(PopupInputNickname::AcceptsTyped(U'가', false));
    EXPECT_FALSE(PopupInputNickname::AcceptsTyped(U' ', false));
    EXPECT_FALSE(PopupInputNickname::AcceptsTyped(U'!', false));
    EXPECT_FALSE(PopupInputNickname::AcceptsTyped(U'\U0001F63A', false));
    // With the second argument true, even a mark that the filter refuses above is let through.
    EXPECT_TRUE(PopupInputNickname::AcceptsTyped(U'!', true));

    EXPECT_EQ(PopupInputNickname::RemoveHangulJamo("ㄱ김ㅏ치"), "김치");
    EXPECT_EQ(PopupInputNickname::RemoveHangulJamo(""), "");
}

class NicknamePopup : public GameTest {
protected:
    NicknamePopup() {
        Boot();
        // As before the first story: nobody has named the boss yet.
        GameRoot::UserData().Nickname.clear();
    }

    /// As the first story opens it, with an action, or as the settings do, without.
    void Open(std::string nickname) {
        const bool isNew = nickname.empty();
        GameRoot::UISystem().OpenUI<PopupInputNickname>(
            {GameRoot::Lifetime(), [this, nickname, isNew](auto& popup) {
                 // Left empty for a change of name, so `confirmed` counts the confirmations of new
                 // players alone.
                 Callback<> action;
                 if (isNew) action = {GameRoot::Lifetime(), [this] { ++confirmed; }};
                 popup.Show(nickname, action);
             }});
        Play("until PopupInputNickname");
    }

    int confirmed = 0;
};

TEST_F(NicknamePopup, ANewPlayerNamesTheBossOnceAndCannotLeaveWithout) {
    Open("");
    // Back must leave the popup open for a new player. The name is still empty after the first
    // confirm button, which only asks the question.
    Play("back\nwait 1\nuntil PopupInputNickname\ntap inputField\ntype Mo Mo!\ntap newConfirmBtn\nwait 0.5");
    // Space and the mark were never typed.
    EXPECT_EQ(GameRoot::UserData().Nickname, "");
    // Closing the question returns to the field with its text kept, so asking again and confirming
    // saves the name.
    Play("tap checkCloseBtn\nwait 0.5\ntap newConfirmBtn\nwait 0.5\ntap checkConfirmBtn\nwait 1");
    EXPECT_EQ(GameRoot::UserData().Nickname, "MoMo");
    EXPECT_EQ(confirmed, 1);
    EXPECT_NE(Play("state").find(R"("nickname":"MoMo")"), std::string::npos);
}

TEST_F(NicknamePopup, EnterAfterTheNameAsksAsTheButtonDoesAndOnlyOnce) {
    Open("");
    Play("tap inputField\ntype Mochi");
    // Sends the key down and up as a keyboard would, then lets the popup answer.
    const auto pressEnter = [this] {
        Input::Get().FeedKey(Key::Enter, true);
        Input::Get().FeedKey(Key::Enter, false);
        Play("wait 0.5");
    };
    pressEnter();
    EXPECT_NE(Play("screen").find("Call you Mochi from now on?"), std::string::npos);
    // A second Enter leaves the question to the player's tap.
    pressEnter();
    EXPECT_EQ(GameRoot::UserData().Nickname, "");
    Play("tap checkConfirmBtn\nwait 1");
    EXPECT_EQ(GameRoot::UserData().Nickname, "Mochi");
}

TEST_F(NicknamePopup, ALongNameIsCutAndAShortOneWarns) {
    Open("MoMo");
    // One letter is below the minimum of two, so the warning shows in place of the question.
    Play("tap inputField\ntype K\ntap changeConfirmBtn\nwait 0.5");
    EXPECT_NE(Play("screen").find("Use 2 to 10 letters or digits"), std::string::npos);
    // The K from before is still in the field, so fifteen letters are cut to ten: K and the first
    // nine of the new ones.
    Play("type abcdefghijklmn\ntap changeConfirmBtn\nwait 0.5\ntap checkConfirmBtn\nwait 1");
    EXPECT_EQ(GameRoot::UserData().Nickname, "Kabcdefghi");
}

TEST_F(NicknamePopup, HangulAndHanziAreTypedAsWellAsLatin) {
    for (const std::string name : {"김치냥", "小猫咪", "ねこ猫", "Mo모猫"}) {
        SCOPED_TRACE(name);
        // Each round is a change of name, so the name saved in the round before is simply
        // replaced.
        Open("MoMo");
        Play("tap inputField\ntype " + name + "\nwait 0.5");
        if (name == "김치냥") Play(Shot("nickname_hangul"));
        Play("tap changeConfirmBtn\nwait 0.5\ntap checkConfirmBtn\nwait 1");
        EXPECT_EQ(GameRoot::UserData().Nickname, name);
    }
}

}  // namespace
