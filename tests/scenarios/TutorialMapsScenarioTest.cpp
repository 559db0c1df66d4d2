#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "core/BuildInfo.h"
#include "core/Files.h"
#include "drive/Names.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/guests/HudStageQuest.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

/// What a player sees of the restaurant around a tutorial: the HUD's parts, the camera and the time scale.
struct Surroundings {
    std::vector<bool> hud;
    Vec2 camera;
    float size = 0;
    float timeScale = 1;

    static Surroundings Now() {
        Surroundings seen;
        HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
        // The boost button is left out: a tutorial may be what brings it.
        for (const char* part : {"Area_HudBottom", "NextStageRoot", "UpgradeBtn", "Area_Top", "Area_Right"}) {
            const SceneObject* found = hud->Object().FindDescendant(part);
            seen.hud.push_back(found && found->IsActive());
        }
        const Camera* camera = InGameRestaurant::Current()->MainCamera();
        seen.camera = camera->Object().Position();
        seen.size = camera->orthographicSize;
        seen.timeScale = Time::Scale();
        return seen;
    }
    bool operator==(const Surroundings&) const = default;
};

struct MapCase {
    const char* key;
    /// Brings the game to just before the tutorial.
    std::function<void(class TutorialMapsTest&)> reach;
    /// The player's taps that start it.
    const char* start;
    /// What the tutorial has left behind for the player.
    std::function<bool()> outcome;
};

/// Brings the game to the moment before a tutorial.
class TutorialMapsTest : public GameTest {
public:
    void Again() { Restart(); }
    /// Plays on `stage` after the tutorials `earlier`, with its first two upgrades bought and the money for the third,
    /// which opens the content.
    void BeforeTheThirdUpgrade(int stage, std::initializer_list<const char*> earlier) {
        GameRoot::UserData().CurMode->StageData.StageIdx = stage;
        for (const char* key : earlier) GameRoot::TutorialSystem().TutoClear(key);
        GameRoot::UserData().Save(true);
        Restart();
        ClosePackageOffer();
        IUserDataMode& mode = *GameRoot::UserData().CurMode;
        for (int order = 1; order <= 2; ++order) mode.UpdatedData.Add(order);
        mode.Money = StageUpgrades::Row(3)->cost;
    }

    /// Plays on the plain player's save of `stage`, whose tutorial is due there.
    void OnThePlainPlayersSave(int stage) {
        const Files::Path save =
            Files::Path(BuildInfo::SourceDir()) / fmt::format("tests/fuzz/corpus/save/stage-{}.dat", stage);
        // The game before saves as it ends, so its save is replaced after.
        driver.reset();
        ASSERT_TRUE(Files::Copy(save, data / "Master.dat"));
        Boot();
    }

protected:
    static IUserDataMode& Mode() { return *GameRoot::UserData().CurMode; }
};

class TutorialMapsScenarioTest : public TutorialMapsTest, public testing::WithParamInterface<MapCase> {};

TEST_P(TutorialMapsScenarioTest, AMapIsTappedToItsEndAndLeavesTheRestaurantAsItWas) {
    Boot();
    GetParam().reach(*this);
    // The camera settles on the stage first.
    Play("wait 3");
    const Surroundings before = Surroundings::Now();
    Play(GetParam().start);
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(GetParam().key); }));
    TutorialTaps taps = TapThroughTutorial("map");
    // The costumes' tutorial ends in the wardrobe, and the next of the stage's entries waits until the player is back
    // in the restaurant.
    if (GameRoot::TutorialSystem().IsActive() && driver->IsShown("PageCostume")) {
        Play("wait 3");
        Play("tap PageCostume/closeBtn\ngone PageCostume");
        const TutorialTaps next = TapThroughTutorial("next");
        taps.holes += next.holes;
        taps.talks += next.talks;
    }
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    EXPECT_GT(taps.holes, 0);
    EXPECT_GT(taps.talks, 0);
    Play("wait 1");
    Surroundings after = Surroundings::Now();
    EXPECT_TRUE(GetParam().outcome());
    EXPECT_EQ(after.hud, before.hud);
    EXPECT_EQ(after.camera, before.camera);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.timeScale, before.timeScale);
    EXPECT_TRUE(GameRoot::TutorialSystem().IsClearTuto(GetParam().key));
}

// Each content opens with its stage's third upgrade: the boost on stage 3, the tokens on 5, the treats on 6 and the
// hit menu on 7.
const MapCase kMaps[] = {
    {TutorialSystem::Tuto_Boost, [](TutorialMapsTest& test) { test.BeforeTheThirdUpgrade(3, {}); },
     "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn",
     [] { return GameRoot::BoostSystem().IsBoost.Value(); }},
    {TutorialSystem::Tuto_HitMenu,
     [](TutorialMapsTest& test) {
         test.BeforeTheThirdUpgrade(7, {TutorialSystem::Tuto_Boost, TutorialSystem::Tuto_Ability,
                                        TutorialSystem::Tuto_Token, TutorialSystem::Tuto_Treat});
     },
     "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 1\n"
     "tap PopupUpgrades/closeBtn",
     [] { return GameRoot::UserData().CurMode->MainFoodData.SelectFood() != -1; }},
    {TutorialSystem::Tuto_Token,
     [](TutorialMapsTest& test) {
         test.BeforeTheThirdUpgrade(5, {TutorialSystem::Tuto_Boost, TutorialSystem::Tuto_Ability});
     },
     "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 1\n"
     "tap PopupUpgrades/closeBtn",
     [] {
         // The token that it handed over has bought a treat.
         const auto& treats = GameRoot::TreatSystem().treatInfoList;
         return std::ranges::any_of(treats, [](const auto& treat) { return treat->isActive.Value(); });
     }},
    {TutorialSystem::Tuto_Treat,
     [](TutorialMapsTest& test) {
         // The treats open with the sixth stage's third upgrade; the tutorial greets the next visit.
         UserDataSystem& user = GameRoot::UserData();
         user.CurMode->StageData.StageIdx = 6;
         for (int order = 1; order <= 3; ++order) user.CurMode->UpdatedData.Add(order);
         GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Boost);
         GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Ability);
         user.Save(true);
         test.Again();
     },
     "", [] { return GameRoot::UISystem().GetShownUI<PopupTreat>() != nullptr; }},
    // The abilities open with the fourth stage's third upgrade, and the gem ratio with the eighth's, as a gift.
    {TutorialSystem::Tuto_Ability,
     [](TutorialMapsTest& test) { test.BeforeTheThirdUpgrade(4, {TutorialSystem::Tuto_Boost}); },
     "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 1\n"
     "tap PopupUpgrades/closeBtn",
     [] { return AbilitySystem::IsOwned(AbilitySystem::AbilityType::TipRatio); }},
    {TutorialSystem::Tuto_GemRatio,
     [](TutorialMapsTest& test) {
         UserDataSystem& user = GameRoot::UserData();
         user.AbilityData.Add(std::make_shared<AbilityData>(1, 1));
         user.Cash = 0;
         test.BeforeTheThirdUpgrade(
             8, {TutorialSystem::Tuto_Boost, TutorialSystem::Tuto_Token, TutorialSystem::Tuto_Treat,
                 TutorialSystem::Tuto_HitMenu, TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_ChapterPass});
     },
     "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn",
     [] {
         // Without a gem to pay with: the only gems are the supply delivery's, free this once.
         return AbilitySystem::IsOwned(AbilitySystem::AbilityType::AdSupplyGemRatio) &&
                GameRoot::UserData().Cash.Value() == Morvasta::Define::Value("supply_ad_gem_value");
     }},
    // The costumes open on arrival at stage 10: the first suitcase's costume ends worn and one level up.
    {TutorialSystem::Tuto_Costume,
     [](TutorialMapsTest& test) {
         UserDataSystem& user = GameRoot::UserData();
         user.CurMode->StageData.StageIdx = 10;
         for (const char* done :
              {TutorialSystem::Tuto_Boost, TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_Token,
               TutorialSystem::Tuto_Treat, TutorialSystem::Tuto_HitMenu, TutorialSystem::Tuto_GemRatio})
             GameRoot::TutorialSystem().TutoClear(done);
         user.Save(true);
         test.Again();
     },
     "",
     [] {
         const UserDataSystem& user = GameRoot::UserData();
         if (user.EquipCostumes.Count() != 1) return false;
         const auto worn = user.FindCostume(user.EquipCostumes[0]);
         return worn && worn->CostumeGrade == 4 && worn->CostumeLevel == 2;
     }},
    // The chapter pass opens on arrival at stage 8: the tutorial ends with the stage's free reward taken.
    {TutorialSystem::Tuto_ChapterPass,
     [](TutorialMapsTest& test) {
         UserDataSystem& user = GameRoot::UserData();
         user.CurMode->StageData.StageIdx = 8;
         for (const char* done : {TutorialSystem::Tuto_Boost, TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_Token,
                                  TutorialSystem::Tuto_Treat, TutorialSystem::Tuto_HitMenu})
             GameRoot::TutorialSystem().TutoClear(done);
         user.Save(true);
         test.Again();
     },
     "",
     [] {
         const auto& taken = GameRoot::UserData().ChapterPassData.ReceiveStageNormal;
         return taken.size() == 1 && taken.front() == 8;
     }},
    // The staff skins open with the thirteenth stage's third upgrade: the free picnic skin ends on the whole crew.
    {TutorialSystem::Tuto_StaffSkin,
     [](TutorialMapsTest& test) {
         test.BeforeTheThirdUpgrade(
             13, {TutorialSystem::Tuto_Boost, TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_Token,
                  TutorialSystem::Tuto_Treat, TutorialSystem::Tuto_HitMenu, TutorialSystem::Tuto_GemRatio,
                  TutorialSystem::Tuto_Costume, TutorialSystem::Tuto_ChapterPass, TutorialSystem::Tuto_Att,
                  TutorialSystem::Tuto_Badge});
     },
     "tap HUDTotal/UpgradeBtn\nuntil PopupUpgrades\nwait 1\ntap PopupUpgrades/UpgradeBtn\nwait 1\n"
     "tap PopupUpgrades/closeBtn",
     [] {
         const StaffSkinData& skins = GameRoot::UserData().StaffSkinData;
         return skins.IsSkin(4) && skins.selectSkin == 4;
     }},
};

INSTANTIATE_TEST_SUITE_P(Maps, TutorialMapsScenarioTest, testing::ValuesIn(kMaps),
                         [](const testing::TestParamInfo<MapCase>& info) {
                             return std::string("Map") + info.param.key;
                         });

/// A tutorial of the HUD's buttons, played in a window of a phone's or a tablet's shape.
struct TalkCase {
    MapCase map;
    int width;
    int height;
};

void PrintTo(const TalkCase& talk, std::ostream* out) {
    *out << "tutorial " << talk.map.key << " at " << talk.width << "x" << talk.height;
}

class TutorialTalkScenarioTest : public TutorialMapsTest, public testing::WithParamInterface<TalkCase> {
protected:
    /// The step of a map that runs now.
    static TutorialEntity* RunningStep() {
        for (SceneObject* root : Scene::Get().Roots()) {
            for (TutorialEntity* step : root->GetAllInChildren<TutorialEntity>()) {
                if (!step->Complete) return step;
            }
        }
        return nullptr;
    }

    /// Where the targets that a talk asks the player to tap next stand now: those of the holes that follow it up to
    /// the next talk or screen, while they are shown.
    static std::vector<Rect> AskedFor(const TutorialEntity& talk) {
        std::vector<Rect> targets;
        const SceneObject& map = *talk.Object().Parent();
        for (int next = talk.Object().SiblingIndex() + 1; next < map.ChildCount(); ++next) {
            const TutorialEntity* step = map.Child(next).Get<TutorialEntity>();
            if (dynamic_cast<const TutorialEntityConversation*>(step) ||
                dynamic_cast<const TutorialEntityWaitUIBase*>(step)) {
                break;
            }
            const auto* hole = dynamic_cast<const TutorialEntityClickWait*>(step);
            SceneObject* target = hole ? GameRoot::TutorialSystem().ResolveTarget(hole->id, hole->targetIdx) : nullptr;
            if (target && target->IsActiveInHierarchy()) targets.push_back(Canvas::ScreenRect(*target));
        }
        return targets;
    }

    /// The paw points at its target from beside it, at every moment of its bob: its fingertip (a third of its width in
    /// from its side towards the target, near its top) and its middle stay outside the target.
    void ExpectThePawBeside(const SceneObject& paw, const SceneObject& target, const std::string& shot) {
        const Rect aim = Canvas::ScreenRect(target);
        for (int look = 0; look < 8; ++look) {
            for (const auto* image : paw.GetAllInChildren<Image>()) {
                const Rect hand = Canvas::ScreenRect(image->Object());
                const Vec2 toward{aim.Center().x < hand.Center().x ? 0.35f : 0.65f,
                                  aim.Center().y < hand.Center().y ? 0.05f : 0.95f};
                EXPECT_FALSE(aim.Contains(hand.At(toward))) << shot << ": the fingertip is on " << target.Name();
                EXPECT_FALSE(aim.Contains(hand.Center())) << shot << ": the paw covers " << target.Name();
            }
            Play("wait 0.2");
        }
    }

    /// Reads each talk on and taps each hole until the tutorial ends, and checks what the player sees before each
    /// tap: the talk's box whole on the screen and clear of what it asks for, the paw clear of its target.
    void TapThroughLooking(std::string_view name) {
        const Rect screen{.max = Screen::Size()};
        for (int round = 0; round < 200 && GameRoot::TutorialSystem().IsActive(); ++round) {
            TutorialEntity* step = RunningStep();
            SceneObject* paw = step ? step->Object().FindDescendant("clickobj", Search::ActiveOnly) : nullptr;
            if (paw) {
                Play(fmt::format("wait 0.6\n{}", Shot(fmt::format("{}_hole{}", name, holes))));
                SceneObject* hole = step->Object().FindDescendant("maskTrans", Search::ActiveOnly);
                const auto* wait = dynamic_cast<const TutorialEntityClickWait*>(step);
                if (wait && wait->target)
                    ExpectThePawBeside(*paw, *wait->target, fmt::format("{}_hole{}", name, holes));
                const Vec2 point = Driver::ShotPoint(Canvas::ScreenRect(hole ? *hole : *paw).Center());
                Play(fmt::format("tap {} {}", point.x, point.y));
                ++holes;
            } else if (dynamic_cast<const TutorialEntityConversation*>(step)) {
                Play(fmt::format("wait 1.5\n{}", Shot(fmt::format("{}_talk{}", name, talks))));
                const SceneObject* box = step->Object().FindDescendant("talkBox", Search::ActiveOnly);
                if (box) {
                    const Rect shown = Canvas::ScreenRect(*box);
                    EXPECT_EQ(shown.Intersection(screen), shown) << name << "_talk" << talks << " runs off the screen";
                    const std::vector<Rect> targets = AskedFor(*step);
                    for (const Rect& target : targets) {
                        EXPECT_FALSE(shown.Overlaps(target)) << name << "_talk" << talks << " covers what it asks for";
                    }
                    asking += !targets.empty();
                }
                // Beside the box, which may stand anywhere.
                Play(fmt::format("tap {} 4", Screen::Width() / 2));
                ++talks;
            }
            Play("wait 0.3");
        }
    }

    int holes = 0;
    int talks = 0;
    /// The talks that asked for a target on the screen.
    int asking = 0;
};

TEST_P(TutorialTalkScenarioTest, TheTalkAndThePawLeaveWhatTheyPointAtInSight) {
    options.width = GetParam().width;
    options.height = GetParam().height;
    Boot();
    GetParam().map.reach(*this);
    Play("wait 3");
    Play(GetParam().map.start);
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(GetParam().map.key); }));
    TapThroughLooking("map");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive(GetParam().map.key));
    EXPECT_GT(asking, 0);
}

// The plain player meets the suitcase on stage 17, where the right column is full and the suitcase stands low.
const MapCase kSuitcaseOnStage17{TutorialSystem::Tuto_Costume,
                                 [](TutorialMapsTest& test) { test.OnThePlainPlayersSave(17); },
                                 "until PagePackage\nwait 1\ntap PagePackage/closeBtn", [] { return true; }};

// The tutorials whose talks ask for one of the HUD's buttons: the abilities, the treats, the suitcase and the
// wardrobe, the pass, the staff's skins. The boost's talk comes while the HUD is away.
std::vector<TalkCase> TalkCases() {
    std::vector<TalkCase> cases;
    for (const MapCase& map : kMaps) {
        const std::string_view key = map.key;
        if (key == TutorialSystem::Tuto_HitMenu || key == TutorialSystem::Tuto_Token ||
            key == TutorialSystem::Tuto_GemRatio || key == TutorialSystem::Tuto_Boost) {
            continue;
        }
        for (const auto& [width, height] : {std::pair{540, 960}, std::pair{768, 1024}}) {
            cases.push_back({map, width, height});
        }
    }
    cases.push_back({kSuitcaseOnStage17, 540, 960});
    cases.push_back({kSuitcaseOnStage17, 768, 1024});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Maps, TutorialTalkScenarioTest, testing::ValuesIn(TalkCases()),
                         [](const testing::TestParamInfo<TalkCase>& info) {
                             return fmt::format("Map{}_{}_{}x{}", info.param.map.key, info.index, info.param.width,
                                                info.param.height);
                         });

class SuitcaseTutorialScenarioTest : public TutorialMapsTest {};

TEST_F(SuitcaseTutorialScenarioTest, TheFirstSuitcaseKeepsItsCostumeInsideUntilItIsTapped) {
    Boot();
    OnThePlainPlayersSave(17);
    Play("until PagePackage\nwait 1\ntap PagePackage/closeBtn");
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Costume); }));
    ReadTutorialTalk();
    TapTutorialHole();
    Play("until PageGacha\nuntil TutorialMap/clickobj 5\nwait 1\n" + Shot("closed"));
    const auto cardArea = [] {
        const Rect card = Canvas::ScreenRect(*Names::Find("PageGacha/Once").front());
        return card.Width() * card.Height();
    };
    EXPECT_LT(cardArea(), 1) << "the costume shows before the box is opened";
    TapTutorialHole();
    Play("wait 2\n" + Shot("opened"));
    EXPECT_GT(cardArea(), Screen::Size().x * Screen::Size().y * 0.05f) << "the costume does not come out";
}

class HudStepScenarioTest : public TutorialMapsTest {};

TEST_F(HudStepScenarioTest, HidingTheHudTakesTheSideColumnsOffersAwayAndShowingItBringsEachBackByItsRule) {
    Boot();
    OnThePlainPlayersSave(10);
    Play("wait 6");
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    ASSERT_TRUE(hud);
    const char* const parts[] = {"Area_Top", "Area_HudBottom", "NextStageRoot", "ShopBtn",     "hudPiggyBank",
                                 "TreatBtn", "Area_Package",   "NoAdsArea",     "SuitcaseBtn", "BoostBtn"};
    const auto shown = [hud, &parts] {
        std::vector<std::string> names;
        for (const char* part : parts) {
            const SceneObject* found = hud->Object().FindDescendant(part);
            if (found && found->IsActiveInHierarchy()) names.emplace_back(part);
        }
        return names;
    };
    const std::vector<std::string> before = shown();
    for (const char* part : {"ShopBtn", "TreatBtn", "BoostBtn", "NextStageRoot"}) {
        ASSERT_NE(std::ranges::find(before, part), before.end()) << part << " is not there to begin with";
    }
    RunHudStep("HideAll");
    Play("wait 0.5\n" + Shot("hidden"));
    EXPECT_EQ(shown(), std::vector<std::string>{}) << "left standing while a cat talks";
    RunHudStep("ShowAll");
    Play("wait 0.5");
    EXPECT_EQ(shown(), before);
}

TEST_F(HudStepScenarioTest, TheBoostsTalkHasNoStageQuestBesideItUntilTheHudComesBack) {
    Boot();
    OnThePlainPlayersSave(3);
    Play("wait 6");
    for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers) {
        Play("tap PagePackage/closeBtn\nwait 1");
    }
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    ASSERT_TRUE(hud);
    const auto* quest = hud->Object().GetInChildren<HudStageQuest>(Search::IncludeInactive);
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(quest->Object().IsActiveInHierarchy());
    GameRoot::UserData().Tutorial.clear();
    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Boost);
    Play("until TutorialMap/context 5\nwait 1\n" + Shot("boost_talk"));
    EXPECT_FALSE(quest->Object().IsActiveInHierarchy());
    RunHudStep("ShowAll");
    Play("wait 0.5");
    EXPECT_TRUE(quest->Object().IsActiveInHierarchy());
}

TEST_F(HudStepScenarioTest, TheBoostsTalkPutsAnOpenMachinePanelAway) {
    Boot();
    OnThePlainPlayersSave(10);
    Play("wait 6");
    for (int offers = 0; offers < 4 && driver->IsShown("PagePackage"); ++offers) {
        Play("tap PagePackage/closeBtn\nwait 1");
    }
    InGameRestaurant::Current()->CurInGameStage->GetSlotList().front()->ClickSlot();
    ASSERT_TRUE(
        driver->StepUntil([] { return GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>() != nullptr; }));
    GameRoot::UserData().Tutorial.clear();
    GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Boost);
    Play("until TutorialMap/context 5\nwait 1\n" + Shot("boost_talk"));
    EXPECT_EQ(GameRoot::UISystem().GetActiveFloatingUI<InGameUpgradeUI>(), nullptr);
}

class AbilityTutorialsScenarioTest : public GameTest {};

TEST_F(AbilityTutorialsScenarioTest, TheAbilitiesGreetAPlayerWhoseUpgradeOpenedThemWithoutTheTutorial) {
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.CurMode->StageData.StageIdx = 4;
    for (int order = 1; order <= 3; ++order) user.CurMode->UpdatedData.Add(order);
    GameRoot::TutorialSystem().TutoClear(TutorialSystem::Tuto_Boost);
    user.Save(true);
    Restart();
    EXPECT_TRUE(driver->StepUntil([] { return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_Ability); }));
}

TEST_F(AbilityTutorialsScenarioTest, TheGemRatioGiftStartsOnItsStageOnceTheGemsWouldBuyIt) {
    // The upgrade that opens the gem ratio was bought without the tutorial, which waits for the gems.
    Boot();
    UserDataSystem& user = GameRoot::UserData();
    user.CurMode->StageData.StageIdx = 8;
    for (int order = 1; order <= 3; ++order) user.CurMode->UpdatedData.Add(order);
    for (const char* key :
         {TutorialSystem::Tuto_Boost, TutorialSystem::Tuto_Token, TutorialSystem::Tuto_Treat,
          TutorialSystem::Tuto_HitMenu, TutorialSystem::Tuto_Ability, TutorialSystem::Tuto_ChapterPass}) {
        GameRoot::TutorialSystem().TutoClear(key);
    }
    user.AbilityData.Add(std::make_shared<AbilityData>(1, 1));
    user.Cash = 79;
    user.Save(true);
    Restart();
    Play("wait 2");
    EXPECT_FALSE(GameRoot::TutorialSystem().IsActive());
    GameRoot::UserData().Cash = 80;
    EXPECT_TRUE(GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_GemRatio));
}

}  // namespace
