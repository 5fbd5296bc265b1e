/*
 * Exercises the hold between hands and grabbables: who holds what, under which parent the object
 * sits, and in which order the events come. A grab raises BeforeGrab, moves the object under the
 * hand and raises Grabbed; a release moves it to a remaining holder or back to its earlier parent
 * and then raises Released. The fixture's handlers write each event with the object's state at
 * that moment into a journal, which tests empty with Take and compare as text. Later tests end a
 * hold by destroying, deactivating or unloading either side, at several points of a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Routines/Routine.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/Hand.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Grabbable;
using Engine::Hand;
using Engine::Handedness;
using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Subscription;
using Engine::Transform;
using Engine::Vector3;
using Strings = std::vector<std::string>;

namespace {

// A bar under a turned and scaled stage, and two hands posed elsewhere.
struct Scenery {
    // Declared first because the bar is created as its child, and members are initialised in
    // declaration order.
    SceneObject& stage = SceneObject::Create("Stage");
    Grabbable& bar = stage.CreateChild("Bar").AddComponent<Grabbable>();
    Hand& left = SceneObject::Create("Left").AddComponent<Hand>();
    Hand& right = SceneObject::Create("Right").AddComponent<Hand>();

    // The stage is turned, scaled and away from the origin, and the hands have poses of their own,
    // so keeping a world pose across a change of parent needs a real conversion. With identity
    // transforms a grab that kept the local pose would pass too. The bar's local x of 0.5 under a
    // scale of 2 puts it one unit from the stage.
    Scenery() {
        left.handedness = Handedness::Left;
        stage.GetTransform().SetPositionAndRotation({1, 1, 2}, Quaternion::Euler(0, 30, 0));
        stage.GetTransform().SetLocalScale({2, 2, 2});
        bar.GetTransform().SetLocalPosition({0.5f, 0, 0});
        left.GetTransform().SetPositionAndRotation({-0.3f, 1.2f, 0.4f}, Quaternion::Euler(20, -40, 5));
        right.GetTransform().SetPositionAndRotation({0.3f, 1.1f, 0.5f}, Quaternion::Euler(-10, 60, 0));
    }
};

// Runs an action once, from a component's Update, from its routine at the end of the frame, or
// from a frame-end hook.
class Later : public Engine::Component {
public:
    enum When { InUpdate, AtEndOfFrame, AtFrameEnd };

    // The fields are set after AddComponent returns, so this relies on Start running later: Start
    // reads when to choose the routine or the hook.
    static void Run(std::function<void()> action, When when) {
        auto& later = SceneObject::Create("Later").AddComponent<Later>();
        later.action = std::move(action);
        later.when = when;
    }

    std::function<void()> action;
    When when = InUpdate;

protected:
    void Start() override {
        if (when == AtEndOfFrame) StartRoutine(RunAtEndOfFrame());
        if (when == AtFrameEnd) hook = Engine::Runtime::AddPhaseHook(Engine::Phase::FrameEnd, 0, [this] { RunOnce(); });
    }
    void Update() override {
        if (when == InUpdate) RunOnce();
    }

private:
    // The routine resumes once the frame has reached its end, so the action runs after that
    // frame's Update calls.
    Engine::Routine RunAtEndOfFrame() {
        co_await Engine::EndOfFrame();
        RunOnce();
    }
    // The action is moved out before it is called, so the following Updates find it empty and do
    // nothing. The moved-out callable lives until the call returns, even if the action clears or
    // replaces the member.
    void RunOnce() {
        if (action) std::exchange(action, nullptr)();
    }

    // Held by the component because the hook's lambda captures this.
    Subscription hook;
};

// Every grab event is noted with the bar's state when it came:
// "<event> <hand>: parent <name>, held by <n>[, grabbing]".
class GrabbableTest : public TestSupport::RuntimeFixture {
protected:
    // The references are shorthands into scenery, which is declared before them and so already
    // built. Journal and subscriptions are constructed too by the time the body calls Watch.
    GrabbableTest() : stage(scenery.stage), bar(scenery.bar), left(scenery.left), right(scenery.right) { Watch(bar); }

    void Watch(Grabbable& grabbable) {
        // Makes one handler per event name. The name is kept as a pointer, which is fine for the
        // string literals passed below but would dangle for a temporary string.
        const auto note = [this](const char* event) {
            return [this, event](Hand& hand, Grabbable& g) {
                Transform* parent = g.GetTransform().GetParent();
                journal.push_back(std::string(event) + " " + hand.GetName() + ": parent " +
                                  (parent ? parent->GetName() : "none") + ", held by " +
                                  std::to_string(g.HoldingHands().size()) + (g.IsBeingGrabbed() ? ", grabbing" : ""));
            };
        };
        // Subscriptions are stored in the fixture so that the handlers outlast this call.
        subscriptions.push_back(grabbable.BeforeGrab().Subscribe(note("before")));
        subscriptions.push_back(grabbable.Grabbed().Subscribe(note("grabbed")));
        subscriptions.push_back(grabbable.Released().Subscribe(note("released")));
    }

    // Hands over the journal and leaves it empty, so each comparison covers just the events since
    // the previous Take. A call whose result is dropped discards the events of the set-up.
    Strings Take() { return std::exchange(journal, {}); }

    // Compares world pose, not local pose, with a small tolerance because the pose goes through
    // the hand's or stage's transform and back. Scale is not part of it.
    static ::testing::AssertionResult SamePose(const Transform& t, Vector3 position, Quaternion rotation) {
        if (Vector3::Approximately(t.GetPosition(), position, 1e-4f) &&
            Quaternion::Angle(t.GetRotation(), rotation) < 0.01f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << t.GetPosition() << " " << t.GetRotation() << " is not " << position << " " << rotation;
    }

    Scenery scenery;
    SceneObject& stage;
    Grabbable& bar;
    Hand& left;
    Hand& right;
    Strings journal;
    std::vector<Subscription> subscriptions;
};

}  // namespace

TEST_F(GrabbableTest, AGrabParentsToTheHandKeepingTheWorldPoseAndAReleasePutsItBack) {
    // Taken before the grab, as the pose that the change of parent must not alter.
    const Vector3 position = bar.GetTransform().GetPosition();
    const Quaternion rotation = bar.GetTransform().GetRotation();

    EXPECT_TRUE(left.Grab(bar));
    // The first entry shows the state untouched and IsBeingGrabbed true; by the second the parent
    // and holder are set and the grabbing state is over.
    EXPECT_EQ(Take(),
              (Strings{"before Left: parent Stage, held by 0, grabbing", "grabbed Left: parent Left, held by 1"}));
    EXPECT_TRUE(SamePose(bar.GetTransform(), position, rotation));
    EXPECT_EQ(left.HeldGrabbable(), &bar);
    EXPECT_TRUE(bar.IsHeld());
    EXPECT_FALSE(bar.IsBeingGrabbed());
    EXPECT_EQ(bar.Body(), nullptr);
    // The body is added while the bar is held, so Body has to find it without a new grab.
    auto& body = bar.GetSceneObject().AddComponent<Engine::Rigidbody>();
    EXPECT_EQ(bar.Body(), &body);

    // Grabbing again succeeds but raises no events and adds no second hold.
    EXPECT_TRUE(left.Grab(bar)) << "grabbing what the hand holds";
    EXPECT_EQ(Take(), Strings{});

    // The bar follows the hand, and keeps where the hand took it when let go.
    left.GetTransform().SetPosition(left.GetTransform().GetPosition() + Vector3(0, 0.5f, 0));
    // The hand rose by 0.5, so the bar must have too; this pose, not the one before the grab, is
    // what the release has to keep.
    const Vector3 moved = bar.GetTransform().GetPosition();
    EXPECT_TRUE(Vector3::Approximately(moved, position + Vector3(0, 0.5f, 0), 1e-4f));
    left.Release();
    EXPECT_EQ(Take(), Strings{"released Left: parent Stage, held by 0"});
    EXPECT_TRUE(SamePose(bar.GetTransform(), moved, rotation));
    // The hand has scale 1 and the stage scale 2, so the local scale must be converted on both
    // changes of parent to end at 2 in the world.
    EXPECT_NEAR(bar.GetTransform().GetLossyScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(left.HeldGrabbable(), nullptr);

    left.Release();
    bar.ForceRelease();
    EXPECT_EQ(Take(), Strings{}) << "releasing what is not held does nothing";

    // A Released handler that moves the bar has the last word.
    SceneObject& elsewhere = SceneObject::Create("Elsewhere");
    // The bar is already back under the stage when Released is raised, so a parent set in the
    // handler is not overwritten afterwards.
    Subscription moveAway = bar.Released().Subscribe([&](Hand&, Grabbable& g) {
        g.GetTransform().SetParent(&elsewhere.GetTransform(), Engine::ParentPose::KeepWorld);
    });
    left.Grab(bar);
    left.Release();
    EXPECT_EQ(bar.GetTransform().GetParent(), &elsewhere.GetTransform());
}

TEST_F(GrabbableTest, TwoHandsShareAGrabbableAndForcedReleaseLetsGoOfBoth) {
    ASSERT_TRUE(left.Grab(bar));
    ASSERT_TRUE(right.Grab(bar));
    // Holders are listed in the order they took hold, and the first of them is the parent.
    EXPECT_EQ(bar.HoldingHands(), (std::vector<Hand*>{&left, &right}));
    EXPECT_EQ(bar.GetTransform().GetParent(), &left.GetTransform()) << "under the hand that took it first";

    left.Release();
    EXPECT_EQ(bar.GetTransform().GetParent(), &right.GetTransform()) << "passed to the hand that still holds it";
    // Left now joins behind Right, so the holding order is Right, Left. The forced release follows
    // it: Right goes first and the bar passes to Left, then Left goes and the bar returns to the
    // stage. The stage is still remembered although the bar has changed hands several times.
    left.Grab(bar);
    Take();

    bar.ForceRelease();
    EXPECT_EQ(Take(), (Strings{"released Right: parent Left, held by 1", "released Left: parent Stage, held by 0"}));
    EXPECT_FALSE(bar.IsHeld());
    EXPECT_EQ(left.HeldGrabbable(), nullptr);
    EXPECT_EQ(right.HeldGrabbable(), nullptr);
}

TEST_F(GrabbableTest, ASingleHandGrabbableIsTakenFromTheOtherHandAndAHandHoldsOneThing) {
    // With this set, a second hand replaces the first instead of joining it.
    bar.singleHandOnly = true;
    left.Grab(bar);
    Take();
    EXPECT_TRUE(right.Grab(bar));
    // The old hold is finished completely before the new grab starts: BeforeGrab already sees the
    // bar under the stage with no holder.
    EXPECT_EQ(Take(),
              (Strings{"released Left: parent Stage, held by 0", "before Right: parent Stage, held by 0, grabbing",
                       "grabbed Right: parent Right, held by 1"}));
    EXPECT_EQ(left.HeldGrabbable(), nullptr);

    // This one is not watched, so the journal holds nothing but the bar's release.
    auto& other = stage.CreateChild("Other").AddComponent<Grabbable>();
    EXPECT_TRUE(right.Grab(other));
    EXPECT_EQ(Take(), Strings{"released Right: parent Stage, held by 0"}) << "the held one is let go first";
    EXPECT_EQ(right.HeldGrabbable(), &other);
    EXPECT_EQ(bar.GetTransform().GetParent(), &stage.GetTransform());
}

// Each case spoils a fresh scenery and then tries one grab. The refusal must come before
// BeforeGrab is raised, which the empty journal shows, and must leave parent and holders as they
// were.
TEST_F(GrabbableTest, AGrabIsRefusedWhenEitherSideCannotTakePart) {
    struct Case {
        const char* what;
        std::function<void(Scenery&)> spoil;
    };
    // Destroy takes effect later in the frame, and no frame is stepped here, so the objects still
    // exist and Grab has to recognise that they are doomed. In the last case the hand is below the
    // bar, and parenting the bar to it would close a loop in the hierarchy.
    const std::vector<Case> cases = {
        {"grabbable destroyed this frame", [](Scenery& s) { Engine::Destroy(&s.bar); }},
        {"grabbable's parent destroyed this frame", [](Scenery& s) { Engine::Destroy(&s.stage); }},
        {"grabbable's object inactive", [](Scenery& s) { s.bar.GetSceneObject().SetActive(false); }},
        {"grabbable disabled", [](Scenery& s) { s.bar.SetEnabled(false); }},
        {"hand inactive", [](Scenery& s) { s.left.GetSceneObject().SetActive(false); }},
        {"hand disabled", [](Scenery& s) { s.left.SetEnabled(false); }},
        {"hand destroyed this frame", [](Scenery& s) { Engine::Destroy(&s.left.GetSceneObject()); }},
        {"hand below the grabbable",
         [](Scenery& s) { s.left.GetTransform().SetParent(&s.bar.GetTransform(), Engine::ParentPose::KeepWorld); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenery s;
        Watch(s.bar);
        c.spoil(s);
        EXPECT_FALSE(s.left.Grab(s.bar));
        EXPECT_EQ(Take(), Strings{});
        EXPECT_EQ(s.bar.GetTransform().GetParent(), &s.stage.GetTransform());
        EXPECT_FALSE(s.bar.IsHeld());
        EXPECT_EQ(s.left.HeldGrabbable(), nullptr);
    }
}

// The checks made before BeforeGrab no longer hold once its handlers have run, so Grab has to make
// them again before it changes the parent.
TEST_F(GrabbableTest, ABeforeGrabHandlerCanMakeTheGrabImpossible) {
    struct Case {
        const char* what;
        std::function<void(Scenery&)> spoil;
    };
    const std::vector<Case> cases = {
        {"destroys the grabbable", [](Scenery& s) { Engine::Destroy(&s.bar); }},
        {"deactivates it", [](Scenery& s) { s.bar.GetSceneObject().SetActive(false); }},
        {"has the hand grab something else",
         [](Scenery& s) { s.left.Grab(s.stage.CreateChild("Other").AddComponent<Grabbable>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenery s;
        // Declared after the scenery and so ended before it; the handler refers to both s and c.
        Subscription spoiler = s.bar.BeforeGrab().Subscribe([&](Hand&, Grabbable&) { c.spoil(s); });
        EXPECT_FALSE(s.left.Grab(s.bar));
        EXPECT_FALSE(s.bar.IsHeld());
        // Giving up halfway must also end the grabbing state, or the bar would seem to be in a
        // grab for good.
        EXPECT_FALSE(s.bar.IsBeingGrabbed());
        EXPECT_EQ(s.bar.GetTransform().GetParent(), &s.stage.GetTransform());
        // Not compared with null, because in the last case the hand rightly keeps the other object
        // it took inside the handler.
        EXPECT_NE(s.left.HeldGrabbable(), &s.bar);
    }
}

// Whenever and however its hand goes, a held bar is let go first: Released comes once it is back
// under the stage, and it stays whole in the scene.
TEST_F(GrabbableTest, AHandThatGoesAwayLetsGoFirst) {
    // Puts the holding hand under a new parent, bar included, so that destroying the parent takes
    // the hand along indirectly.
    const auto underRig = [](Scenery& s) -> SceneObject& {
        SceneObject& rig = SceneObject::Create("Rig");
        s.left.GetTransform().SetParent(&rig.GetTransform(), Engine::ParentPose::KeepWorld);
        return rig;
    };
    struct Case {
        const char* what;
        std::function<void(Scenery&)> act;
        // False just for the scene unload, where the bar goes with its scene but still has to be
        // released first.
        bool barSurvives = true;
    };
    // The cases cover deferred and immediate destruction, of the hand, its object or its parent,
    // from outside the frame and from different points within it. Actions given to Later capture s
    // by reference and run during the Step below, while s is still in scope.
    const std::vector<Case> cases = {
        {"hand's object destroyed", [](Scenery& s) { Engine::Destroy(&s.left.GetSceneObject()); }},
        {"hand's parent destroyed", [&](Scenery& s) { Engine::Destroy(&underRig(s)); }},
        {"hand component destroyed", [](Scenery& s) { Engine::Destroy(&s.left); }},
        {"hand deactivated", [](Scenery& s) { s.left.GetSceneObject().SetActive(false); }},
        {"hand's object destroyed from an Update",
         [](Scenery& s) { Later::Run([&s] { Engine::Destroy(&s.left.GetSceneObject()); }, Later::InUpdate); }},
        {"hand's object destroyed from an end-of-frame routine",
         [](Scenery& s) { Later::Run([&s] { Engine::Destroy(&s.left.GetSceneObject()); }, Later::AtEndOfFrame); }},
        {"hand's object destroyed from a frame-end hook",
         [](Scenery& s) { Later::Run([&s] { Engine::Destroy(&s.left.GetSceneObject()); }, Later::AtFrameEnd); }},
        {"hand's object destroyed at once", [](Scenery& s) { Engine::DestroyImmediate(&s.left.GetSceneObject()); }},
        {"hand's parent destroyed at once", [&](Scenery& s) { Engine::DestroyImmediate(&underRig(s)); }},
        {"hand component destroyed at once", [](Scenery& s) { Engine::DestroyImmediate(&s.left); }},
        {"scene unloaded", [this](Scenery&) { LoadScene([](Engine::Scene&) {}, "Next"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Scenery s;
        Watch(s.bar);
        ASSERT_TRUE(s.left.Grab(s.bar));
        // The hand may be destroyed by act, so what is needed afterwards is taken now: the
        // position to compare, and Refs that can be asked whether their object is still alive.
        const Vector3 position = s.bar.GetTransform().GetPosition();
        const Ref<Hand> hand(s.left);
        Take();
        const Ref<Grabbable> bar(s.bar);
        c.act(s);
        // Two frames, because an action that runs at the end of the first may have its Destroy
        // carried out in the second.
        Step(2);
        EXPECT_EQ(Take(), Strings{"released Left: parent Stage, held by 0"});
        EXPECT_EQ(log.Warnings(), Strings{});
        // Only a deactivated hand stays alive. The case is recognised by its text, so renaming it
        // changes what is expected here.
        EXPECT_EQ(Engine::IsAlive(hand), std::string_view(c.what).starts_with("hand deactivated"));
        EXPECT_EQ(Engine::IsAlive(bar), c.barSurvives);
        // After a scene unload the references in s lead to destroyed objects, so nothing below may
        // be reached for that case.
        if (!c.barSurvives || !bar) continue;
        EXPECT_EQ(bar->GetTransform().GetParent(), &s.stage.GetTransform());
        EXPECT_TRUE(Vector3::Approximately(bar->GetTransform().GetPosition(), position, 1e-4f));
        EXPECT_TRUE(bar->GetSceneObject().IsActiveInHierarchy());
        EXPECT_FALSE(bar->IsHeld());
        EXPECT_TRUE(s.right.Grab(*bar)) << "free to take again";
        s.right.Release();
        // Discards the right hand's events so that the next case starts with an empty journal.
        Take();
    }
}

// Of two holding hands, the one that goes passes the bar to the other; when both go together, the
// bar ends back under the stage.
TEST_F(GrabbableTest, TwoHoldingHandsThatGoPassTheBarOnAndLeaveItInTheScene) {
    struct Case {
        const char* what;
        bool bothGo;
        Strings released;
    };
    const std::vector<Case> cases = {
        {"the first hand goes", false, {"released Left: parent Right, held by 1"}},
        {"both go with their rig", true,
         {"released Left: parent Right, held by 1", "released Right: parent Stage, held by 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenery s;
        Watch(s.bar);
        SceneObject& rig = SceneObject::Create("Rig");
        // The order matters: Left grabs first and becomes the parent, as the expected events
        // assume.
        for (Hand* hand : {&s.left, &s.right}) {
            hand->GetTransform().SetParent(&rig.GetTransform(), Engine::ParentPose::KeepWorld);
            ASSERT_TRUE(hand->Grab(s.bar));
        }
        Take();
        const Ref<Grabbable> bar(s.bar);
        // Immediate destruction, so the events can be compared without stepping a frame.
        Engine::DestroyImmediate(c.bothGo ? &rig : &s.left.GetSceneObject());
        EXPECT_EQ(Take(), c.released);
        ASSERT_TRUE(Engine::IsAlive(bar));
        EXPECT_EQ(bar->GetTransform().GetParent(),
                  c.bothGo ? &s.stage.GetTransform() : &s.right.GetTransform());
        EXPECT_EQ(bar->IsHeld(), !c.bothGo);
        EXPECT_EQ(log.Warnings(), Strings{});
    }
}

TEST_F(GrabbableTest, AGrabbableThatGoesAwayIsReleased) {
    left.Grab(bar);
    // A deactivated bar survives, so its release puts it back under the stage as usual.
    bar.GetSceneObject().SetActive(false);
    EXPECT_EQ(Take(), (Strings{"before Left: parent Stage, held by 0, grabbing", "grabbed Left: parent Left, held by 1",
                               "released Left: parent Stage, held by 0"}));
    EXPECT_EQ(left.HeldGrabbable(), nullptr);

    bar.GetSceneObject().SetActive(true);
    left.Grab(bar);
    right.Grab(bar);
    Take();
    // A destroyed bar is released by both hands but not moved: the parent stays Left even after
    // Left has let go, unlike in the deactivation above.
    Engine::Destroy(&bar.GetSceneObject());
    Step();
    EXPECT_EQ(Take(), (Strings{"released Left: parent Left, held by 1", "released Right: parent Left, held by 0"}))
        << "a dying grabbable stays with its tree";
    EXPECT_EQ(left.HeldGrabbable(), nullptr);
    EXPECT_EQ(right.HeldGrabbable(), nullptr);
}

// While held, the bar is under the hand, so destroying the stage does not take it along. The step
// completes the destruction, and the release then finds its remembered parent gone.
TEST_F(GrabbableTest, ReleasedWithItsEarlierParentGoneItGoesToTheRoot) {
    left.Grab(bar);
    Engine::Destroy(&stage);
    Step();
    left.Release();
    EXPECT_EQ(bar.GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(bar.IsAlive());
}

TEST_F(GrabbableTest, ACloneTakesTheAuthoredValuesButNotTheHold) {
    bar.singleHandOnly = true;
    left.Grab(bar);
    Take();
    // The held bar is below the hand, so copying the hand's object copies both. The copies look as
    // if one held the other, but no hold may be recorded between them.
    SceneObject& copy = Engine::Instantiate(left.GetSceneObject());
    auto* copiedHand = copy.GetComponent<Hand>();
    auto* copiedBar = copy.GetComponentInChildren<Grabbable>();
    ASSERT_NE(copiedBar, nullptr);
    EXPECT_EQ(copiedHand->handedness, Handedness::Left);
    EXPECT_TRUE(copiedBar->singleHandOnly);
    EXPECT_EQ(copiedHand->HeldGrabbable(), nullptr);
    EXPECT_FALSE(copiedBar->IsHeld());

    // Must neither fail nor reach the original bar, whose handlers would write to the journal.
    copiedHand->Release();
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(bar.HoldingHands(), std::vector<Hand*>{&left}) << "the original hold is untouched";
    // The copied bar allows a single hand, yet taking it costs Left nothing: the two bars have
    // separate holders.
    EXPECT_TRUE(right.Grab(*copiedBar));
    EXPECT_EQ(left.HeldGrabbable(), &bar);
}
