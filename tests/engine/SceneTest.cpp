/*
 * Exercises the scene through small components that write a word for each step they take into one
 * trace, which the tests then compare as text. Objects are mostly built from template text,
 * stepped or waited forward, and read back. Taking the trace empties it, so an expectation covers
 * what happened since the last one. The later tests turn to layout, revisions, cloning and how
 * templates are read, kept and refused.
 */
#include "engine/scene/Scene.h"

#include <fmt/core.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/ContentError.h"
#include "engine/Time.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Timers.h"
#include "support/EngineTest.h"

namespace {

// Reached through PerApp, so that the components, which hold no link to the test, write to the
// same trace that it reads. The counter belongs to Nester and bounds its recursion.
struct Trace {
    std::string text;
    int nested = 0;
};

void Note(std::string_view step) {
    // Every word is followed by a blank, the last one too, which is why the expected strings end
    // in one.
    PerApp<Trace>().text.append(step).append(" ");
}

std::string TakeTrace() {
    return std::exchange(PerApp<Trace>().text, {});
}

class Probe : public Component {
public:
    // Binds the fields to template attributes. A link looks for an object with the id given in the
    // attribute, or with the field's own name when there is none: an id "target" is enough to fill
    // the target. An optional link may stay empty, but an id that is written out must exist.
    void Describe(Fields& fields) override {
        fields.Value("number", number);
        fields.OptionalLink("target", target);
        fields.Links("dot", dots);
    }

    Routine Inner() {
        co_await Seconds(1);
        Note("inner");
    }
    Routine Outer() {
        Note("begun");
        // Waits for the whole of the inner routine, so "ended" cannot come before "inner".
        co_await Inner();
        co_await EndOfFrame();
        Note("ended");
    }
    Routine SwitchesItselfOff() {
        co_await NextFrame();
        // Switching off does not cut the routine short in mid-step: it runs on to its next wait,
        // so "still" is noted, and is not resumed from there, even if the component is switched on
        // again.
        SetActive(false);
        Note("still");
        co_await NextFrame();
        Note("never");
    }
    Routine UsesTarget() {
        // Reads through the link at each check, so it fails once the target has been destroyed
        // while it waits.
        co_await Until([this] { return target->IsActive(); });
    }

    int number = 0;
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> dots;
};
// Makes the class usable in templates under its own name, as in <Probe number="3"/>.
REGISTER_COMPONENT(Probe);

class Traced : public Component {
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnDestroy() override { Note("destroy"); }
};
REGISTER_COMPONENT(Traced);

// Has a late step and no other, as FrameOnly below has only a frame step, so a trace shows the
// order within each kind of step apart from the other.
class LateOnly : public Component {
    void OnLateFrame() override { Note("only-late"); }
};
REGISTER_COMPONENT(LateOnly);

class FrameOnly : public Component {
    void OnFrame() override { Note("only-frame"); }
};
REGISTER_COMPONENT(FrameOnly);

/// Makes its own template again while it is being made, as a screen that opens one of its kind might.
class Nester : public Component {
    void OnCreate() override {
        // The count goes up before it is tested: the first and second creation make another, the
        // third finds 3 and stops, which leaves three objects, one inside the other.
        if (++PerApp<Trace>().nested < 3) Templates::Instantiate("Nest", &Object());
    }
};
REGISTER_COMPONENT(Nester);

using SceneTest = EngineTest;

TEST_F(SceneTest, LifeCycleFollowsTheHierarchyAndDestructionWaitsForTheFrameEnd) {
    // An object that begins inactive is not even created as far as its components know, so the
    // first step leaves no trace.
    const Ref<SceneObject> root = Instantiate(R"(<Object active="false"><Traced/></Object>)");
    Step();
    EXPECT_EQ(TakeTrace(), "");
    root->SetActive(true);
    // Creation and activation happen within SetActive itself, while the start waits for the next
    // frame.
    EXPECT_EQ(TakeTrace(), "create activate ");
    Step();
    EXPECT_EQ(TakeTrace(), "start frame late ");
    root->Destroy();
    EXPECT_TRUE(root);
    Step();
    // The object still takes its steps in the frame in which it is destroyed; it is switched off
    // and ended after the late step, and only then does the reference go empty.
    EXPECT_EQ(TakeTrace(), "frame late deactivate destroy ");
    EXPECT_FALSE(root);
}

// Every running component takes each of its steps once a frame, in the order it was switched on, however often it is
// switched off and on in between.
TEST_F(SceneTest, StepsRunOnceAFrameInOrderThroughSwitchingOffAndOn) {
    SceneObject& late = Instantiate("<Object><LateOnly/></Object>");
    SceneObject& both = Instantiate("<Object><Traced/></Object>");
    Instantiate("<Object><FrameOnly/></Object>");
    Step();
    EXPECT_EQ(TakeTrace(), "create activate start frame only-frame only-late late ");

    // Both are off and on again before a step is missed, so they keep their places: "frame" still
    // comes before "only-frame", and "only-late" before "late".
    both.SetActive(false);
    late.SetActive(false);
    both.SetActive(true);
    late.SetActive(true);
    Step();
    EXPECT_EQ(TakeTrace(), "deactivate activate frame only-frame only-late late ");

    both.SetActive(false);
    Step();
    both.SetActive(true);
    Step();
    both.SetActive(false);
    late.SetActive(false);
    Step();
    // LateOnly is switched on first here and so goes before Traced among the late steps, though
    // both have lost their old places.
    late.SetActive(true);
    both.SetActive(true);
    Step();
    // Switched on again after a step without it, each goes to the end of its steps' order.
    EXPECT_EQ(TakeTrace(),
              "deactivate only-frame only-late activate only-frame frame only-late late deactivate only-frame "
              "activate only-frame frame only-late late ");
}

TEST_F(SceneTest, RoutinesNestAndEndWithTheirOwner) {
    Probe& probe = *Instantiate("<Probe/>").Get<Probe>();
    probe.StartRoutine(probe.Outer());
    // A routine runs at once up to its first wait, so "begun" is there without a step.
    EXPECT_EQ(TakeTrace(), "begun ");
    Wait(1.1);
    EXPECT_EQ(TakeTrace(), "inner ended ");

    probe.StartRoutine(probe.SwitchesItselfOff());
    Step(3);
    probe.SetActive(true);
    Step(3);
    EXPECT_EQ(TakeTrace(), "still ");

    const RoutineHandle doomed = probe.StartRoutine(probe.Outer());
    // Tied to the probe, so it must fall silent with it although its time comes within the two
    // seconds waited below.
    Timers::After(0.5, {&probe, [] { Note("timer"); }});
    probe.Object().Destroy();
    Wait(2);
    EXPECT_EQ(TakeTrace(), "begun ");
    EXPECT_FALSE(doomed.IsRunning());
}

TEST_F(SceneTest, ABugInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    // The target is inactive, so the routine is still waiting when the target is taken away from
    // it.
    Probe& probe = *Instantiate(R"(<Probe><Object id="target" active="false"/></Probe>)").Get<Probe>();
    const RoutineHandle broken = probe.StartRoutine(probe.UsesTarget());
    // A second routine on the same component, which has to outlive the failure of the first and
    // note "inner" after its second.
    probe.StartRoutine(probe.Inner());
    ExpectError("SceneObject");
    probe.target->Destroy();
    Wait(1.1);
    EXPECT_FALSE(broken.IsRunning());
    EXPECT_EQ(TakeTrace(), "inner ");
}

TEST_F(SceneTest, TimersFollowTheirClocks) {
    Scope scope;
    // Stops the scaled clock, so the first timer's 0.1 seconds never pass, while the unscaled one
    // ticks at 0.4 and 0.8 within the second waited.
    Time::SetScale(0);
    Timers::After(0.1, {scope, [] { Note("scaled"); }});
    Timers::EveryUnscaled(0.4, {scope, [] { Note("tick"); }});
    const Callback<> throttled = Timers::OncePerFrame({scope, [] { Note("once"); }});
    // Two calls before a frame come to one, which runs ahead of the first tick.
    throttled();
    throttled();
    Wait(1);
    EXPECT_EQ(TakeTrace(), "once tick tick ");
}

TEST_F(SceneTest, ATreeThatBeginsANewLifeIsGoneToWhoeverHeldItAndWorksOnAsANewOne) {
    SceneObject& root = Instantiate(R"(<Probe target="inside"><Object id="inside"/></Probe>)");
    Probe& probe = *root.Get<Probe>();
    const Ref<SceneObject> heldRoot = root;
    const Ref<Probe> heldProbe = probe;
    const Ref<SceneObject> heldInside = root.Child(0);
    Timers::After(0.1, {&probe, [] { Note("old-probe"); }});
    Timers::After(0.1, {&root, [] { Note("old-root"); }});
    Step();
    // Still to start, and still to end.
    root.Add<Traced>();
    // Destroyed before its first step, yet the new life must not save it: it takes the steps of
    // one more frame and is then gone.
    root.Add<FrameOnly>().Destroy();
    EXPECT_EQ(TakeTrace(), "create activate ");

    root.BeginNewLife();
    EXPECT_FALSE(heldRoot);
    // References to the root and to its components go empty although the objects themselves stay
    // where they are, and timers tied to the old life do not fire.
    EXPECT_FALSE(heldProbe);
    EXPECT_TRUE(heldInside) << "the objects below keep their lives";
    EXPECT_EQ(probe.target, &root.Child(0)) << "and the links within the tree hold";
    Timers::After(0.1, {&probe, [] { Note("new-probe"); }});
    Wait(0.5);
    const std::string trace = TakeTrace();
    EXPECT_TRUE(trace.starts_with("start frame only-frame late ")) << trace;
    // In "start frame only-frame late " the word begins at position 12, so a search from 20 passes
    // over it and would find a second one.
    EXPECT_EQ(trace.find("only-frame", 20), std::string::npos) << trace;
    EXPECT_EQ(trace.find("old-"), std::string::npos) << trace;
    EXPECT_NE(trace.find("new-probe"), std::string::npos) << trace;

    SceneObject& doomed = Instantiate("<Object/>");
    const Ref<SceneObject> heldDoomed = doomed;
    doomed.Destroy();
    // Has no effect on an object already marked for destruction; otherwise the reference would go
    // empty here instead of at the end of the frame.
    doomed.BeginNewLife();
    EXPECT_TRUE(heldDoomed) << "what is being destroyed keeps its life to the end";
    Step();
    EXPECT_FALSE(heldDoomed);
}

TEST_F(SceneTest, RectanglesFollowTheirParentAndReparentingCanKeepThePlace) {
    SceneObject& panel = Instantiate(R"(
        <Object size="200 100" pos="10 0" scale="-2 2">
          <Object id="bar" anchor="fill-top" size="0 20" inset="5 0 15 0"/>
        </Object>)");
    SceneObject& bar = Find("bar");
    // The bar fills the panel's width less its insets: 200 - 5 - 15 = 180, and 280 once the panel
    // is 300 wide. Its height stays its own.
    EXPECT_EQ(bar.Size(), Vec2(180, 20));
    panel.SetSize({300, 200});
    EXPECT_EQ(bar.Size(), Vec2(280, 20));
    const Rect before = bar.WorldRect();
    // Inside the panel the bar runs from x -145 to 135 and from y 80 to 100. Scaled by -2 and 2
    // and moved by 10, that is 300 to -260 and 160 to 200; the mirrored edges are put back in
    // order, lowest first.
    EXPECT_EQ(before, (Rect{{-260, 160}, {300, 200}}));
    bar.SetParent(nullptr, Placement::KeepWorld);
    EXPECT_EQ(bar.WorldRect(), before);
}

TEST_F(SceneTest, ASubtreesRevisionChangesWithEveryChangeBelowItAndOnlyThen) {
    // One change to a fresh tree, and whether the root's revision must differ after it.
    struct Case {
        const char* change;
        std::function<void(SceneObject& root)> apply;
        bool seen;
    };
    const auto find = [](SceneObject& root, const char* path) -> SceneObject& { return *root.FindChild(path); };
    const std::vector<Case> cases = {
        {"a grandchild moves",
         [&](SceneObject& r) {
             find(r, "row/leaf").SetLocalPosition({3, 4});
         },
         true},
        {"a grandchild turns", [&](SceneObject& r) { find(r, "row/leaf").SetLocalAngle(8); }, true},
        {"a grandchild scales", [&](SceneObject& r) { find(r, "row/leaf").SetLocalScale(1.1f); }, true},
        {"a child resizes",
         [&](SceneObject& r) {
             find(r, "row").SetSize({50, 10});
         },
         true},
        {"a grandchild turns off", [&](SceneObject& r) { find(r, "row/leaf").SetActive(false); }, true},
        {"an inactive child turns on", [&](SceneObject& r) { find(r, "off").SetActive(true); }, true},
        {"a child is added", [&](SceneObject& r) { SceneObject::Create("new", &find(r, "row")); }, true},
        {"a grandchild is destroyed",
         [&](SceneObject& r) {
             find(r, "row/leaf").Destroy();
             // Destruction waits for the end of the frame, so the tree does not change until this
             // step.
             Step();
         },
         true},
        {"a child moves in", [&](SceneObject& r) { r.Parent()->FindChild("outside")->SetParent(&r); }, true},
        {"a child moves out", [&](SceneObject& r) { find(r, "row/leaf").SetParent(r.Parent()); }, true},
        {"the root itself moves",
         [&](SceneObject& r) {
             r.SetLocalPosition({9, 9});
         },
         true},
        {"the same place again", [&](SceneObject& r) { r.SetLocalPosition(r.LocalPosition()); }, false},
        {"nothing", [](SceneObject&) {}, false},
        {"a sibling outside moves",
         [&](SceneObject& r) {
             r.Parent()->FindChild("outside")->SetLocalPosition({1, 1});
         },
         false},
        {"the parent moves",
         [&](SceneObject& r) {
             // The root is carried along in the world, but nothing at or below it has changed, so
             // its revision must stay.
             r.Parent()->SetLocalPosition({5, 5});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        SceneObject& top = Instantiate(R"(
            <Object size="300 300">
              <Object id="root" size="100 100">
                <Object id="row" anchor="fill-top" size="0 20"><Object id="leaf" size="10 10"/></Object>
                <Object id="off" size="10 10" active="false"/>
              </Object>
              <Object id="outside" size="10 10"/>
            </Object>)");
        SceneObject& root = *top.FindChild("root");
        const std::uint64_t before = root.SubtreeRevision();
        // Reading must not count as a change, or the comparisons below would mean nothing.
        EXPECT_EQ(root.SubtreeRevision(), before) << "read twice";
        c.apply(root);
        EXPECT_EQ(root.SubtreeRevision() != before, c.seen);
        // A second change after the first was read is told apart from it.
        const std::uint64_t after = root.SubtreeRevision();
        // The child "off" is still in the tree after each of the cases, so it can carry the second
        // change.
        root.FindChild("off")->SetLocalPosition({7, 7});
        EXPECT_NE(root.SubtreeRevision(), after);
        // Takes the whole tree away, including a leaf that was moved out under the top, before the
        // next case builds its own.
        top.Destroy();
        Step();
    }
}

TEST_F(SceneTest, ACloneLinksToItsOwnPartsAndToTheSameOutsiders) {
    Instantiate(R"(<Object><Object id="target"/><Probe id="cell" number="3"><Object id="dot"/></Probe></Object>)");
    SceneObject& copy = Find("cell").Clone(nullptr);
    const Probe& probe = *copy.Get<Probe>();
    EXPECT_EQ(probe.number, 3);
    // The target lies outside the cloned cell, so the copy points at the same object, while the
    // dot within the cell is replaced by the copy's own.
    EXPECT_EQ(probe.target, &Find("target"));
    ASSERT_EQ(probe.dots.size(), 1u);
    EXPECT_EQ(probe.dots[0], &copy.Child(0));
}

TEST_F(SceneTest, WidgetsTakeArgumentsStylesAndSlotsAndKeepTheirIdsPrivate) {
    WriteContent("styles/s.xml", R"(<styles><style name="big" size="9 9" angle="5"/></styles>)");
    // The attributes of the template element are its arguments with their defaults; the slot marks
    // where the caller's children go.
    WriteContent("templates/Widgets/Card.xml", R"(
        <template badge-id="" framed="true">
          <Object size="1 1">
            <Object id="dot"/>
            <Object id="${badge-id}" name="Badge"/>
            <Object name="Frame" if="${framed}"/>
            <Object name="Body"><slot/></Object>
          </Object>
        </template>)");
    // The class puts a Probe on the card's root. The style's size wins over the template's 1 1,
    // and the angle written here wins over the style's 5.
    SceneObject& card = Instantiate(
        R"(<Card class="Probe" style="big" angle="7" badge-id="target" framed="false"><Object id="dot"/></Card>)");
    const Probe& probe = *card.Get<Probe>();
    EXPECT_EQ(card.Size(), Vec2(9, 9));
    EXPECT_EQ(card.LocalAngle(), 7);
    EXPECT_EQ(card.FindChild("Frame"), nullptr);
    EXPECT_EQ(probe.target, card.FindChild("Badge"));
    // Both the template and the caller have an object with the id "dot", but the probe sees just
    // the caller's. It does see the badge, because that id was handed in from here.
    ASSERT_EQ(probe.dots.size(), 1u);
    EXPECT_EQ(probe.dots[0], card.FindChild("Body/dot"));
}

TEST_F(SceneTest, WhatTheTemplatesFolderHoldsIsAskedOnceUntilTheContentIsLoadedAgain) {
    WriteContent("templates/Widgets/Card.xml", R"(<Object size="1 1"/>)");
    EXPECT_EQ(Instantiate("<Card/>").Size(), Vec2(1, 1));
    // No widget has this name yet, so the name falls through to the component, and that finding is
    // kept as well.
    EXPECT_EQ(Instantiate("<Probe/>").Size(), Vec2(0, 0)) << "the component";
    EXPECT_FALSE(Templates::Exists("Widgets/Badge"));
    // A name that is neither widget nor component is an error, and such a miss is looked up afresh
    // next time.
    EXPECT_THROW(Instantiate("<Stray/>"), ContentError);
    WriteContent("templates/Widgets/Card.xml", R"(<Object size="2 2"/>)");
    // The Probe inside its own widget must mean the component, or making it would never end.
    WriteContent("templates/Widgets/Probe.xml", R"(<Probe size="3 3"/>)");
    WriteContent("templates/Widgets/Badge.xml", R"(<Object/>)");
    WriteContent("templates/Widgets/Stray.xml", R"(<Object size="4 4"/>)");
    EXPECT_EQ(Instantiate("<Card/>").Size(), Vec2(1, 1));
    EXPECT_EQ(Instantiate("<Probe/>").Size(), Vec2(0, 0));
    EXPECT_FALSE(Templates::Exists("Widgets/Badge"));
    EXPECT_EQ(Instantiate("<Stray/>").Size(), Vec2(4, 4)) << "a mistake's miss is not kept";

    Restart();
    EXPECT_EQ(Instantiate("<Card/>").Size(), Vec2(2, 2));
    EXPECT_EQ(Instantiate("<Probe/>").Size(), Vec2(3, 3));
    EXPECT_TRUE(Templates::Exists("Widgets/Badge"));
}

TEST_F(SceneTest, ATemplateMadeOnceIsReadAgainForItsNextUseAndKeptFromThenOn) {
    // The pack does not change while the app runs; here it does, to show which uses read the file.
    const auto write = [this](std::string_view address, int size) {
        WriteContent(fmt::format("templates/{}.xml", address), fmt::format(R"(<Object size="{0} {0}"/>)", size));
    };
    write("Early", 1);
    WriteContent("templates/Nest.xml", "<Nester/>");
    // Reads the file while it says 1. The first use takes what was read here, and the next one
    // reads the file again.
    Templates::Preload("Early");
    const struct {
        std::string_view address;
        int written;
        float made;
    } uses[] = {{"Once", 1, 1}, {"Once", 2, 2}, {"Once", 3, 2}, {"Early", 2, 1}, {"Early", 3, 3}, {"Early", 4, 3}};
    for (const auto& [address, written, made] : uses) {
        write(address, written);
        EXPECT_EQ(Templates::Instantiate(address).Size().x, made) << address << " written as " << written;
    }

    const SceneObject& nest = Templates::Instantiate("Nest");
    // Making a template within its own making must work while it is not yet kept; the path reaches
    // the third and innermost object.
    EXPECT_NE(nest.FindChild("Nest/Nest"), nullptr);
}

TEST_F(SceneTest, ATemplateMistakeNamesItsLineAndLeavesNothingBehind) {
    const std::pair<std::string, std::string> mistakes[] = {
        {R"(<Probe numbr="1"/>)", "no attribute \"numbr\""},
        {R"(<Probe number="one"/>)", "\"one\" is no value"},
        {R"(<Probe target="nobody"/>)", "no object has the id \"nobody\""},
        {R"(<Prob/>)", "named \"Prob\""},
        {R"(<Object style="loud"/>)", "no style \"loud\""},
        {R"(<include src="../layers"/>)", "no template"},
        {R"(<Object pos="${x}"/>)", "no argument \"x\""},
    };
    for (const auto& [line, problem] : mistakes) {
        try {
            // The mistake stands on the second line of the text, which the message must name. The
            // Traced around it would leave a trace if creation began before the whole text had
            // been found good.
            Instantiate("<Traced>\n" + line + "\n</Traced>");
            ADD_FAILURE() << line;
        } catch (const ContentError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("<text>:2: ")) << error.what();
            EXPECT_NE(std::string(error.what()).find(problem), std::string::npos) << error.what();
        }
    }
    // Checked without a step in between, so a half-built tree must be gone as soon as the error is
    // thrown.
    EXPECT_EQ(Scene::Get().ObjectCount(), 0);
    EXPECT_EQ(TakeTrace(), "");
}

}  // namespace
