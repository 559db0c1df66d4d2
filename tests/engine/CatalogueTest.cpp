/*
 * Drives Catalogue through the running engine against a small content folder that the fixture
 * writes anew for a test. Requests are tied to an owner and give back an operation, whose
 * callbacks append to one shared string, so a test can read off which of them ran and in what
 * order. Frames pass when a test steps, so where a Step stands decides what an expectation may
 * find.
 */
#include "core/Files.h"
#include "engine/Settings.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

class CatalogueTest : public EngineTest {
protected:
    CatalogueTest() {
        WriteContent("templates/Box.xml", R"(<Object name="Box"/>)");
        WriteContent("templates/Scenes/Yard.xml", R"(<Object name="Yard"/>)");
        WriteContent("story/Hello.json", "{}");
    }

    Scope owner;
    std::string notes;
};

// The name is taken by value because the routine's frame then holds a copy; a reference to the
// caller's temporary would dangle after the first wait.
Routine NameNewBox(Owner owner, std::string name) {
    const Ref<SceneObject> box = co_await Catalogue::Instantiate(owner, "Box");
    box->SetName(name);
}

TEST_F(CatalogueTest, CompletionsAlwaysComeInALaterFrame) {
    const auto text = Catalogue::LoadText(owner, "story/Hello").Then([&](const std::string& read) { notes += read; });
    EXPECT_FALSE(text.IsDone());
    // Waiting finishes the load and hands back its text, but the callback is still held for a
    // frame, so the notes stay empty until Step.
    EXPECT_EQ(text.WaitForCompletion(), "{}");
    EXPECT_EQ(notes, "");
    Step();
    text.Then([&] { notes += "late"; }).Otherwise([&] { notes += "failed"; });
    EXPECT_EQ(notes, "{}");
    Step(2);
    EXPECT_EQ(notes, "{}late");

    auto& runner = SceneObject::Create("Runner").Add<Component>();
    runner.StartRoutine(NameNewBox(&runner, "Awaited"));
    Step();
    EXPECT_TRUE(Scene::Get().Find("Awaited"));
}

TEST_F(CatalogueTest, NothingIsBuiltForAnOwnerOrParentThatHasGone) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    auto& runner = doomed.Add<Component>();
    runner.StartRoutine(NameNewBox(&runner, "Box"));
    Catalogue::Instantiate(doomed, "Box").Then([&] { notes += "made"; });
    // The owner lives on while the parent goes, so this request fails and says so; the two made
    // for the doomed object just fall silent.
    Catalogue::Instantiate(owner, "Box", &doomed).Otherwise([&] { notes += "orphan"; });
    Catalogue::Instantiate(owner, "Box").Then([&] { notes += "released"; }).Release();
    doomed.Destroy();
    Scene::Get().FlushDestroyed();
    Step(2);
    EXPECT_EQ(notes, "orphan");
    EXPECT_FALSE(Scene::Get().Find("Box"));
}

TEST_F(CatalogueTest, AnAddressCannotLeaveTheContentFolder) {
    ExpectError("There is no text");
    const auto secret = engine->DataDir() / "secret.txt";
    Files::Write(secret, "secret");
    for (const auto& address : {secret, secret.lexically_relative(engine->ContentDir())}) {
        EXPECT_FALSE(Catalogue::Exists(address.string()));
        const auto load = Catalogue::LoadText(owner, address);
        EXPECT_EQ(load.WaitForCompletion(), "");
        EXPECT_EQ(load.GetStatus(), Operation::Status::Failed);
    }
    for (const char* address : {"Box", "Yard", "story/Hello"}) EXPECT_TRUE(Catalogue::Exists(address)) << address;
}

TEST_F(CatalogueTest, ASceneReplacesAllThatIsNotKeptEvenItsOwner) {
    SceneObject::Create("Kept").KeepAcrossScenes();
    const Ref<SceneObject> old = SceneObject::Create("Old");
    // Runs between the two scenes: the old object must be gone and Yard not yet made, or the note
    // reads "mixed".
    Catalogue::SceneUnloaded().Add(owner, [&] { notes += old || Scene::Get().Find("Yard") ? "mixed" : "clear"; });
    const auto load = Catalogue::LoadScene(old, "Yard");
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_EQ(notes, "clear");
    EXPECT_EQ(load.Result()->Name(), "Yard");

    ExpectError("Nowhere");
    // A scene that cannot be found must leave the present one standing, so Yard is still there
    // afterwards.
    Catalogue::LoadScene(owner, "Nowhere");
    Step(3);
    EXPECT_TRUE(Scene::Get().Find("Kept") && Scene::Get().Find("Yard"));
}

TEST_F(CatalogueTest, ADownloadCanFailAndOnceWholeIsKept) {
    const std::string list = R"(<sprites atlas="Far"><sprite name="gift" glyph="🎁" size="8"/></sprites>)";
    const auto remote = engine->DataDir() / "remote";
    Files::Write(remote / "Far/sprites/far.xml", list);
    Settings::Set("downloads.remote", remote.string());
    Settings::Set("downloads.bytes-per-frame", "10");
    // Naming Far twice must not count it twice, and Box, which is in the content already, adds
    // nothing.
    const auto size = [&] { return Catalogue::GetDownloadSize(owner, {"Far", "Far", "Box"}); };

    const auto broken = Catalogue::Download(owner, {"Far"});
    Step(3);
    // Three frames at 10 bytes give 30 of the list's 74 bytes, the glyph taking four of them, so
    // about 0.41.
    EXPECT_FLOAT_EQ(broken.Progress(), 30.0f / list.size());
    Settings::Set("downloads.fault", "transfer");
    Step();
    EXPECT_EQ(broken.GetStatus(), Operation::Status::Failed);
    EXPECT_EQ(size().WaitForCompletion(), std::ssize(list));

    Settings::Set("downloads.fault", "size");
    const auto unknown = size();
    EXPECT_TRUE(Catalogue::Download(owner, {"Far"}).WaitForCompletion());
    Step();
    EXPECT_FALSE(unknown.Succeeded());

    Restart();
    // The restart put the settings back to their defaults, so the remote is named again; the size
    // of 0 shows that the download itself was kept.
    Settings::Set("downloads.remote", remote.string());
    EXPECT_EQ(size().WaitForCompletion(), 0);
    const SpriteAtlas* atlas = Catalogue::LoadAtlas(owner, "Far").WaitForCompletion();
    EXPECT_TRUE(atlas && atlas->GetSprite("gift"));
}

}  // namespace
