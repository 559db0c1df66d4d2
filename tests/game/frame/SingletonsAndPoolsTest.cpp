/*
 * Tests how long singletons live and how two kinds of object pool hand out and take back their
 * instances. Loading and destroying finish in later frames, so the tests call Step before they
 * look at the outcome. The pool tests share one Slot template, written by their fixture with an
 * offset and a scale that a pool can be seen to reset.
 */
#include "engine/scene/Scene.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PoolManager.h"
#include "game/frame/SingletonScriptableObject.h"
#include "support/EngineTest.h"

namespace {

struct OnlyOne : Morvasta::Singleton<OnlyOne> {};

struct PooledSlot : Vantreole::VtObject {
    void Initialization() override { ++initialised; }
    void DisposeObject() override {}
    int initialised = 0;
};
REGISTER_COMPONENT(PooledSlot);

// Each value of the flag makes a separate singleton type, so one registry can load while the other
// throws.
template <bool kIsSound>
struct Registry : Morvasta::SingletonScriptableObject<Registry<kIsSound>>, Morvasta::ILoader {
    void Load() override {
        if (!kIsSound) throw std::runtime_error("torn page");
    }
};

// The failing registry comes second, so the flag is set only if the routine runs on past the
// failure.
Routine StartUp(bool* finished) {
    co_await Registry<true>::Create();
    co_await Registry<false>::Create();
    *finished = true;
}

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, AComponentSurvivesScenesAndIsReplacedOnceDestroyed) {
    const Ref<OnlyOne> first = OnlyOne::Instance();
    Scene::Get().Unload();
    Step();
    EXPECT_EQ(first->Object().Name(), "OnlyOne");
    first->Object().Destroy();
    Step();
    // GetInstance only looks and gives null once the object is gone, while Instance makes a new
    // one.
    EXPECT_EQ(OnlyOne::GetInstance(), nullptr);
    EXPECT_NE(OnlyOne::Instance(), nullptr);
}

TEST_F(SingletonTest, AStudioSingletonIsAdoptedFromTheSceneOrMade) {
    using Vantreole::PoolManager;
    const Ref<PoolManager> placed = SceneObject::Create("Placed").Add<PoolManager>();
    EXPECT_EQ(placed, PoolManager::Instance());
    Scene::Get().Unload();
    Step();
    const Ref<PoolManager> made = PoolManager::Instance();
    // The name shows that this is a newly made manager: the one on "Placed" went with its scene,
    // unlike OnlyOne above.
    EXPECT_EQ(made->Object().Name(), "Vantreole.PoolManager");
    made->DisposeObject();
    EXPECT_NE(made, PoolManager::Instance());
}

TEST_F(SingletonTest, ARegistryThatFailsToLoadEndsTheStartUp) {
    bool finished = false;
    SceneObject::Create("Root").Add<Component>().StartRoutine(StartUp(&finished));
    EXPECT_FALSE(Registry<true>::IsCreate());
    Step(5);
    EXPECT_TRUE(Registry<true>::IsCreate());
    EXPECT_FALSE(Registry<false>::IsCreate() || finished);
    EXPECT_NE(engine->Failure().find("torn page"), std::string::npos);
}

class PoolTest : public EngineTest {
protected:
    PoolTest() { WriteContent("templates/Slot.xml", R"(<PooledSlot name="Slot" pos="5 5" scale="2" size="10 20"/>)"); }
    void Ask(char who) {
        pool.Get({owner, [this, who](PooledSlot& slot) {
                      order += who;
                      served.push_back(&slot);
                  }});
    }

    Scope owner;
    ObjectPool<PooledSlot> pool;
    std::string order;
    std::vector<PooledSlot*> served;
};

TEST_F(PoolTest, WaitingRequestsAreServedInOrderEachWithItsOwnInstance) {
    pool.Init("Slot", nullptr, 1, {owner, [this] { order += '!'; }});
    // The owner is a temporary Scope that has ended before the pool is ready, so this request must
    // be dropped without its callback.
    pool.Get({Scope(), [] { ADD_FAILURE(); }});
    Ask('a');
    Ask('b');
    Step();
    ASSERT_EQ(order, "!ab");
    EXPECT_NE(served[0], served[1]);
    EXPECT_TRUE(served[1]->IsRunning());

    const Ref<PooledSlot> out = served[1];
    pool.Clear();
    // The slot is returned twice but may be stored once. So c gets it at once, while d has to wait
    // for a Step and receives another instance.
    pool.Return(*served[0]);
    pool.Return(*served[0]);
    Ask('c');
    Ask('d');
    EXPECT_EQ(order, "!abc");
    Step();
    EXPECT_EQ(served.at(2), served[0]);
    EXPECT_NE(served.at(3), served[0]);
    EXPECT_TRUE(out);
}

TEST_F(PoolTest, AFailedLoadServesNobodyAndAPoolMayEndWhileLoading) {
    ExpectError("Missing");
    pool.Init("Missing", nullptr, 1);
    Ask('a');
    // The pool is destroyed at the end of this statement with its load still under way, and the
    // steps after it must leave no Slot in the scene.
    std::make_unique<ObjectPool<PooledSlot>>()->Init("Slot", nullptr, 2);
    Step(2);
    EXPECT_EQ(order, "");
    EXPECT_FALSE(Scene::Get().Find("Slot", Search::IncludeInactive));
}

TEST_F(PoolTest, TheStudioPoolHandsOutResetCopiesAndTakesEachBackOnce) {
    auto& pools = *Vantreole::PoolManager::Instance();
    SceneObject& parent = SceneObject::Create("Parent");
    EXPECT_EQ(pools.Pop<PooledSlot>(&parent), nullptr);
    pools.Create<PooledSlot>("Slot", 0);
    pools.Create<PooledSlot>(&parent, 5);
    EXPECT_EQ(pools.Object().ChildCount(), 0);

    const Ref<PooledSlot> slot = pools.Pop<PooledSlot>(&parent);
    EXPECT_FALSE(slot->Object().IsActive());
    // The template sits at 5 5 with scale 2; the copy is centred on 0 0 and measures 10 by 20, so
    // position and scale were reset and the size was kept.
    EXPECT_EQ(slot->Object().WorldRect(), Rect::Around({0, 0}, {10, 20}));
    EXPECT_EQ(slot->RectSize(), Vec2(10, 20));
    EXPECT_EQ(slot->initialised, 1);

    // The same slot is pushed twice in one call. Had it been stored twice, both of the next two
    // pops would return it.
    pools.Push<PooledSlot>(slot.Get(), slot.Get());
    EXPECT_EQ(slot, pools.Pop<PooledSlot>());
    const Ref<PooledSlot> second = pools.Pop<PooledSlot>();
    EXPECT_NE(slot, second);

    pools.Push<PooledSlot>(slot.Get());
    pools.Clear<PooledSlot>();
    // This slot was out when the pool was cleared, and pushing it afterwards destroys it too.
    pools.Push<PooledSlot>(second.Get());
    Step();
    EXPECT_FALSE(slot || second);
}

}  // namespace
