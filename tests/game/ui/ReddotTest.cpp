#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/reddot/Reddots.h"
#include "game/ui/widgets/GameNotificationRegister.h"
#include "support/GameTest.h"

namespace {

using Category = NotificationCategory;

class ReddotTest : public GameTest {
protected:
    ReddotTest() { Boot(); }

    GameNotificationSystem& Reddots() { return GameRoot::GameNotification(); }
    bool UpgradeDotShown() {
        SceneObject* button = GameRoot::UISystem().GetUI<HUDTotal>()->Object().FindDescendant("UpgradeBtn");
        for (SceneObject* child : button->Children()) {
            if (child->Get<GameNotificationRegister>()) return child->IsActive();
        }
        throw std::runtime_error("the upgrade button has no red dot");
    }
    void Earn(const BigInt& money) { GameRoot::UserData().SetReward(Config::CurrencyID::Money, money); }
    /// The price of the first stage's first upgrade.
    static BigInt FirstPrice() { return Morvasta::StageUpgrade::GetData(1, 1)->cost; }
};

TEST_F(ReddotTest, TheUpgradeDotLightsWhenMoneyPassesAPriceAlsoAfterAColdStartAndGoesOutOnBuying) {
    EXPECT_FALSE(UpgradeDotShown());
    Earn(FirstPrice() - BigInt(1));
    EXPECT_FALSE(UpgradeDotShown());
    Earn(BigInt(1));
    EXPECT_TRUE(UpgradeDotShown());

    Restart();
    EXPECT_TRUE(UpgradeDotShown()) << "the dot is worked out again from the saved money";
    Play("tap UpgradeBtn\nuntil PopupUpgrades\nwait 0.5\ntap PopupUpgrades/UpgradeBtn#1\nwait 0.5");
    EXPECT_EQ(GameRoot::UserData().CurMode->UpdatedData.Count(), 1);
    EXPECT_FALSE(UpgradeDotShown());
}

TEST_F(ReddotTest, PerTargetCategoriesHaveNoSingleFlagAndMissingEntriesChangeNothing) {
    for (const Category category : {Category::SlotGroupOpen, Category::EnableSlotUpgrade, Category::HaveItem,
                                    Category::ReservationReward, Category::UniqueCustomer}) {
        EXPECT_EQ(Reddots().GetData(category), nullptr) << EnumName(category);
    }
    EXPECT_NE(Reddots().GetData(Category::UniqueCustomer, 3), nullptr);
    Reddots().ChangeOnceNotification(Category::UniqueCustomer, true, 9);
    Reddots().UpdateNotification(Category::EnableSewing);
    EXPECT_FALSE(Reddots().IsOn(Category::EnableSewing));

    Reddots().Clear();
    EXPECT_EQ(Reddots().GetData(Category::NextStageOpen), nullptr);
    Reddots().UpdateNotification(Category::NextStageOpen);
    Reddots().Create();
    EXPECT_NE(Reddots().GetData(Category::NextStageOpen), nullptr);
}

TEST_F(ReddotTest, ADotBoundBeforeARebuildFollowsTheNewFlags) {
    const GameNotificationSystem::Entry before = Reddots().GetData(Category::EnableStageUpgrade);
    Reddots().Create();
    EXPECT_EQ(Reddots().GetData(Category::EnableStageUpgrade), before);
    Earn(FirstPrice());
    EXPECT_TRUE(UpgradeDotShown());
}

// The dot widgets only follow flags: one flag (or its opposite), any of several, or one unless another is on. An
// address the model does not have leaves the dot as it was, and a dot bound again no longer follows its old flag.
TEST_F(ReddotTest, DotWidgetsFollowTheirFlagsAndOnlyThose) {
    const auto flag = [this](int target) {
        const GameNotificationSystem::Entry entry = Reddots().GetData(Category::UniqueCustomer, target);
        if (!entry) throw std::runtime_error("no flag for customer " + std::to_string(target));
        return entry;
    };
    const auto set = [&flag](int target, bool on) { flag(target)->on = on; };
    constexpr int kMissing = 99999;
    ASSERT_EQ(Reddots().GetData(Category::UniqueCustomer, kMissing), nullptr);
    for (const int target : {1, 2, 3}) set(target, false);
    SceneObject& made = Templates::InstantiateText(R"(<Canvas>
        <Object name="reversed"><with class="GameNotificationRegister" category="UniqueCustomer" target="1"
                reverse="true" redDot="."/></Object>
        <Object name="missing" active="true"><with class="GameNotificationRegister" category="UniqueCustomer"
                target="99999" redDot="."/></Object>
        <Object name="rebound"><with class="GameNotificationRegister" awake-regit="false" redDot="."/></Object>
        <Object name="any"><with class="GameNotificationMultiRegister"
                categories="UniqueCustomer:1 UniqueCustomer:2 UniqueCustomer:3 UniqueCustomer:99999"/></Object>
        <Object name="unless"><with class="GameNotificationIgnoreRegister" category="UniqueCustomer" target="1"
                ignore="UniqueCustomer" ignore-target="2"/></Object></Canvas>)",
                                                   GameRoot::UISystem().UIRootT.Get());
    const auto lit = [&made](std::string_view name) { return made.FindDescendant(name)->IsActive(); };
    auto& rebound = *made.FindDescendant("rebound")->Get<GameNotificationRegister>();
    rebound.Init(Category::UniqueCustomer, 2, -1);

    struct Step {
        int target;
        bool on;
        bool reversed, missing, rebound, any, unless;
    };
    // From all three off: the reversed dot is lit, the missing one keeps its layout's state.
    EXPECT_TRUE(lit("reversed") && lit("missing"));
    EXPECT_FALSE(lit("rebound") || lit("any") || lit("unless"));
    const Step steps[] = {
        {1, true, false, true, false, true, true},    // the ignore widget's flag on, its ignore flag off
        {2, true, false, true, true, true, false},    // its ignore flag on: out at once
        {1, false, true, true, true, true, false},    // any of three: still lit by the second
        {2, false, true, true, false, false, false},  // all off: out
        {3, true, true, true, false, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.target) + (step.on ? " on" : " off"));
        set(step.target, step.on);
        EXPECT_EQ(lit("reversed"), step.reversed);
        EXPECT_EQ(lit("missing"), step.missing);
        EXPECT_EQ(lit("rebound"), step.rebound);
        EXPECT_EQ(lit("any"), step.any);
        EXPECT_EQ(lit("unless"), step.unless);
    }
    // Bound again, to the third customer: the second's flag moves it no more.
    rebound.Init(Category::UniqueCustomer, 3, -1);
    EXPECT_TRUE(lit("rebound"));
    set(3, false);
    set(2, true);
    EXPECT_FALSE(lit("rebound"));
    made.Destroy();
}

TEST_F(ReddotTest, CheckChangeOnlyLightsAndTheTipCollectorStaysOff) {
    Reddots().CheckChangeOnceNotification(Category::TreatItem, true);
    Reddots().CheckChangeOnceNotification(Category::TreatItem, false);
    EXPECT_TRUE(Reddots().IsOn(Category::TreatItem));
    Reddots().UpdateOneSeconds();
    EXPECT_FALSE(Reddots().IsOn(Category::TipCollecter));
}

/// Whether each flag stands, right after a rebuild, where its rule puts it: what a start, a stage clear or a change
/// of mode leaves lit must have been lit before, and the other way round.
void ExpectEveryFlagWorkedOut(GameNotificationSystem& dots, std::string_view state) {
    for (int value = 0; value < GameNotificationSystem::kCategoryCount; ++value) {
        const auto category = static_cast<Category>(value);
        if (!GameNotificationSystem::RuleBook::Find(category)) continue;
        for (const GameNotificationSystem::Entry& entry : dots.GetAll(category)) {
            const bool rebuilt = entry->on.Value();
            dots.UpdateNotification(category);
            EXPECT_EQ(rebuilt, entry->on.Value())
                << EnumName(category) << " target " << entry->targetIdx << " in " << state;
        }
    }
}

TEST_F(ReddotTest, ARebuildWorksOutEveryDotLitAndDark) {
    Reddots().Create();
    ExpectEveryFlagWorkedOut(Reddots(), "a new game");

    // A guest past the first days, with a critic to invite, mileage to spend, a badge to unlock and gems for the
    // worn costumes' next level.
    UserDataSystem& user = GameRoot::UserData();
    user.mainData->StageData.SetStageIdx(12);
    user.badgeData.mileage = GameRoot::BadgeSystem().badge_mileage;
    user.badgeData.unUseMileage = 1;
    const Morvasta::BadgeListData& badge = Morvasta::BadgeList::DataList().front();
    user.badgeData.AddBadge(badge.idx, badge.unlock_value);
    auto hat = std::make_shared<CostumeData>();
    hat->CostumeIdx = 101;
    hat->CostumeGrade = 1;
    user.AddCostume(hat, 0, false);
    user.EquipCostume(hat->Idx);
    user.Cash = 1000000;
    const Category lit[] = {Category::CheckLogin, Category::CriticInvitable, Category::GemMileage,
                            Category::BadgeUpgradable, Category::EquipCostumeUpgradable};
    Reddots().Create();
    for (const Category category : lit) EXPECT_TRUE(Reddots().IsOn(category)) << EnumName(category);
    ExpectEveryFlagWorkedOut(Reddots(), "a game past its twelfth stage");

    // The watches that the rebuild made follow what changes next.
    user.badgeData.unUseMileage = 0;
    EXPECT_FALSE(Reddots().IsOn(Category::GemMileage));
    user.Cash = 0;
    EXPECT_FALSE(Reddots().IsOn(Category::EquipCostumeUpgradable));
}

TEST_F(ReddotTest, APriceBuffTakesWholePercentOff) {
    const std::tuple<int, float, int> cases[] = {
        {1000, 0.25f, 750}, {1000, 0, 1000}, {1000, -1, 1000}, {999, 0.333f, 670}};
    for (const auto& [cost, buff, price] : cases) {
        EXPECT_EQ(Reddots::DiscountedPrice(BigInt(cost), buff), BigInt(price)) << cost << " " << buff;
    }
}

}  // namespace
