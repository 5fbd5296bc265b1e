#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Destroy;
using Engine::Ref;
using Engine::Scene;
using Engine::SceneObject;
using TestSupport::OrderedProbe;
using TestSupport::Probe;
using TestSupport::TakeProbeJournal;
using Strings = std::vector<std::string>;

namespace {

class LifecycleTest : public TestSupport::RuntimeFixture {};

// Runs `inAwake` from its Awake, then throws.
class AwakeAction : public Engine::Component {
public:
    // Static because AddComponent runs Awake before it returns, so there is no instance yet on
    // which a test could set a hook. It has to be set before the component is added, since calling
    // an empty std::function throws.
    static inline std::function<void(AwakeAction&)> inAwake;

protected:
    void Awake() override {
        inAwake(*this);
        // Thrown after the action, so the exception is handled when the component has already
        // asked for its own destruction.
        throw std::runtime_error("thrown after the action");
    }
};

// Tells of its OnDisable only; leaves OnDestroy empty.
class DisableOnly : public Engine::Component {
protected:
    void OnDisable() override { TestSupport::ProbeJournal().push_back(GetName() + ".OnDisable"); }
};

}  // namespace

// One fixed step per frame (0.02 s) keeps the expected lists short.
TEST_F(LifecycleTest, CallbackOrderAcrossLoadAddAndDestroy) {
    Ref<SceneObject> a;
    Ref<SceneObject> b;
    // The event writes into the probes' journal, so its place among their callbacks is checked as
    // well.
    Engine::Subscription loaded = Engine::SceneManager::SceneLoaded().Subscribe(
        [](Scene&) { TestSupport::ProbeJournal().push_back("loaded"); });

    struct Stage {
        const char* what;
        std::function<void()> act;
        Strings expected;
    };
    // The stages build on one another: each starts with the objects and flags the last one left,
    // so they cannot be reordered or run alone.
    const std::vector<Stage> stages = {
        {"scene load",
         [&] {
             LoadScene([&](Scene& scene) {
                 a = scene.CreateObject("A");
                 // The flag can still be set here because callbacks wait until the whole scene is
                 // built, as the "built" entry before the first Awake shows.
                 a->AddComponent<Probe>().noteActiveInEnable = true;
                 b = scene.CreateObject("B");
                 // Created second but with order -10, so B comes before A in each pass. Awake and
                 // OnEnable run as a pair per object, not as two passes.
                 b->AddComponent<OrderedProbe<-10>>();
                 TestSupport::ProbeJournal().push_back("built");
             });
         },
         {"built", "B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable(active)", "loaded"}},
        {"first frame", [&] { Step(1, 0.02); },
         {"B.Start", "A.Start", "B.FixedUpdate", "A.FixedUpdate", "B.Update", "A.Update", "B.LateUpdate",
          "A.LateUpdate"}},
        {"add at run time", [&] { SceneObject::Create("C").AddComponent<Probe>(); }, {"C.Awake", "C.OnEnable"}},
        {"destroy inside a frame",
         [&] {
             // Asked for during Update, the teardown still comes after the LateUpdate pass of the
             // same frame, in which A takes part.
             a->GetComponent<Probe>()->react = [](Probe& self, const std::string& callback) {
                 if (callback == "Update") Destroy(&self.GetSceneObject());
             };
             Step(1, 0.02);
         },
         {"C.Start", "B.FixedUpdate", "A.FixedUpdate", "C.FixedUpdate", "B.Update",
          "A.Update", "C.Update", "B.LateUpdate", "A.LateUpdate", "C.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
        {"deactivate and reactivate",
         [&] {
             // Reactivation brings OnEnable only: Awake ran at the load and is not repeated.
             b->SetActive(false);
             b->SetActive(true);
         },
         {"B.OnDisable", "B.OnEnable"}},
        {"disabled component", [&] { b->GetComponent<OrderedProbe<-10>>()->SetEnabled(false); }, {"B.OnDisable"}},
        {"frame without the disabled one", [&] { Step(1, 0.0); }, {"C.Update", "C.LateUpdate"}},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.what);
        stage.act();
        EXPECT_EQ(TakeProbeJournal(), stage.expected);
    }
    // A destroyed itself several stages ago, and the handle has to know that.
    EXPECT_FALSE(Engine::IsAlive(a));
}

// Lower orders come first, both when the scene starts and in each pass of a frame.
TEST_F(LifecycleTest, ExecutionOrderAtSceneStartAndEveryFrame) {
    LoadScene([](Scene& scene) {
        // Created in a shuffled order; equal orders keep creation order.
        scene.CreateObject("Plus50").AddComponent<OrderedProbe<50>>();
        scene.CreateObject("Default1").AddComponent<Probe>();
        scene.CreateObject("Stage").AddComponent<OrderedProbe<-200>>();
        scene.CreateObject("Handedness").AddComponent<OrderedProbe<-50>>();
        scene.CreateObject("Default2").AddComponent<Probe>();
        scene.CreateObject("Bars").AddComponent<OrderedProbe<-80>>();
    });
    const Strings order = {"Stage", "Bars", "Handedness", "Default1", "Default2", "Plus50"};
    // Lists the callbacks name by name: with Awake and OnEnable it gives Stage.Awake,
    // Stage.OnEnable, Bars.Awake and so on.
    auto expect = [&order](std::initializer_list<const char*> callbacks) {
        Strings expected;
        for (const auto& name : order)
            for (const char* callback : callbacks) expected.push_back(name + "." + callback);
        return expected;
    };
    EXPECT_EQ(TakeProbeJournal(), expect({"Awake", "OnEnable"}));
    Step(1, 0.0);
    Strings expected = expect({"Start"});
    // Expanded one callback at a time, because a frame finishes Update for all objects before the
    // first LateUpdate. A single call with both names would interleave them per object.
    for (const auto& callbacks : {expect({"Update"}), expect({"LateUpdate"})})
        expected.insert(expected.end(), callbacks.begin(), callbacks.end());
    EXPECT_EQ(TakeProbeJournal(), expected);
}

// Being inactive through a parent holds back Awake too, not only the per-frame callbacks.
TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    Ref<SceneObject> holder;
    LoadScene([&](Scene& scene) {
        holder = scene.CreateObject("Holder");
        // Deactivated before its children exist, so neither of them is ever active during the
        // load.
        holder->SetActive(false);
        scene.CreateObject("Child", holder.Get()).AddComponent<Probe>();
        auto& off = scene.CreateObject("Off", holder.Get()).AddComponent<Probe>();
        off.SetEnabled(false);
    });
    EXPECT_TRUE(TakeProbeJournal().empty());
    // A frame must not wake them either; a zero time step also keeps FixedUpdate out of the lists.
    Step(1, 0.0);
    EXPECT_TRUE(TakeProbeJournal().empty());

    holder->SetActive(true);
    // A disabled component is created but neither enabled nor started.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Child.Awake", "Child.OnEnable", "Off.Awake"}));
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Child.Start", "Child.Update", "Child.LateUpdate"}));

    // Enabling calls OnEnable at once, while Start waits for the next frame and comes before that
    // frame's updates. Off already had its Awake when the holder was activated.
    holder->FindChild("Off")->GetComponent<Probe>()->SetEnabled(true);
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Off.OnEnable", "Off.Start", "Child.Update", "Off.Update",
                                           "Child.LateUpdate", "Off.LateUpdate"}));
}

// Until the frame ends a destroyed object stays in its parent and can be used; it is only marked.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject& parent = SceneObject::Create("Parent");
    Ref<SceneObject> child = parent.CreateChild("Child");
    child->AddComponent<Probe>();
    Ref<Probe> probe = child->GetComponent<Probe>();
    Step(1, 0.0);
    TakeProbeJournal();

    // Runs inside the child's own Update, so freeing the child here would pull the object from
    // under the running callback.
    probe->react = [&](Probe&, const std::string& callback) {
        if (callback != "Update") return;
        Destroy(child);
        Destroy(child);  // harmless
        EXPECT_EQ(parent.GetChildCount(), 1u);
        EXPECT_TRUE(child->IsDestroyRequested());
    };
    Step(1, 0.0);
    EXPECT_EQ(parent.GetChildCount(), 0u);
    EXPECT_FALSE(Engine::IsAlive(child));
    // The component goes with its object, so a handle to either one reports it.
    EXPECT_FALSE(Engine::IsAlive(probe));
    // LateUpdate still ran in the frame of the Destroy; teardown at its end.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Child.Update", "Child.LateUpdate", "Child.OnDisable", "Child.OnDestroy"}));
}

// Outside a callback nothing has to be put off: OnDisable and OnDestroy run inside the call, and
// the object no longer finds the component.
TEST_F(LifecycleTest, DestroyImmediateRemovesAComponentAtOnce) {
    SceneObject& object = SceneObject::Create("Object");
    Ref<Probe> probe = object.AddComponent<Probe>();
    TakeProbeJournal();
    Engine::DestroyImmediate(probe);
    EXPECT_FALSE(Engine::IsAlive(probe));
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Object.OnDisable", "Object.OnDestroy"}));

    // The transform goes only with its object.
    Engine::DestroyImmediate(&object.GetTransform());
    // The request is refused with one warning and leaves the transform as it was.
    EXPECT_TRUE(object.GetTransform().IsAlive());
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// DestroyImmediate on another component is not put off, even in the middle of a pass: Second is
// torn down between First's Update and the point where its own would have come.
TEST_F(LifecycleTest, ComponentsDestroyedDuringAFrameMissTheRestOfIt) {
    Ref<Probe> first = SceneObject::Create("First").AddComponent<Probe>();
    Ref<Probe> second = SceneObject::Create("Second").AddComponent<Probe>();
    Step(1, 0.0);
    TakeProbeJournal();
    first->react = [&](Probe&, const std::string& callback) {
        if (callback == "Update") Engine::DestroyImmediate(second);
    };
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"First.Update", "Second.OnDisable", "Second.OnDestroy", "First.LateUpdate"}));
}

// One throwing callback must stop neither the component's later callbacks nor those of other
// objects.
TEST_F(LifecycleTest, ExceptionsEndOnlyTheThrowingCallback) {
    Ref<SceneObject> thrower;
    LoadScene([&](Scene& scene) {
        thrower = scene.CreateObject("Thrower");
        // Throws in two different phases: Awake while the scene starts and Update during the
        // frame. The journal entry is written before the hook runs, so both callbacks still show
        // up in the list.
        thrower->AddComponent<Probe>().react = [](Probe&, const std::string& callback) {
            if (callback == "Awake" || callback == "Update") throw std::runtime_error("broken " + callback);
        };
        scene.CreateObject("Other").AddComponent<Probe>();
    });
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Thrower.Awake", "Thrower.OnEnable", "Other.Awake", "Other.OnEnable",
                                           "Thrower.Start", "Other.Start", "Thrower.Update", "Other.Update",
                                           "Thrower.LateUpdate", "Other.LateUpdate"}));
    EXPECT_EQ(log.Exceptions(), (Strings{"broken Awake", "broken Update"}));
    // The log names the object whose callback threw; the first entry is the one from Awake.
    EXPECT_EQ(log.Entries().front().contextName, "Thrower");
}

TEST_F(LifecycleTest, SceneUnloadDisablesThenDestroys) {
    LoadScene([](Scene& scene) {
        scene.CreateObject("Kept").AddComponent<Probe>();
        SceneObject& sleeping = scene.CreateObject("Sleeping");
        sleeping.AddComponent<Probe>();
        // Deactivated while the scene is still being built, so its probe never wakes.
        sleeping.SetActive(false);
    });
    Engine::SceneManager::RegisterScene("Next", [](Scene&) {});
    // The switch happens during the next Step: the old scene still gets its Start and updates in
    // that frame before it is torn down.
    Engine::SceneManager::LoadScene("Next");
    TakeProbeJournal();
    Step();
    // The never-awoken component gets no callbacks at all.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Kept.Start", "Kept.Update", "Kept.LateUpdate", "Kept.OnDisable",
                                           "Kept.OnDestroy"}));
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "Next");
}

TEST_F(LifecycleTest, ValidateRunsOnValidate) {
    auto& probe = SceneObject::Create("Edited").AddComponent<Probe>();
    TakeProbeJournal();
    // An explicit call runs OnValidate and no other callback.
    probe.Validate();
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Edited.OnValidate"}));
}

// Freeing an object from a teardown callback below it would free the component whose callback runs.
TEST_F(LifecycleTest, AnOwnerDestroyedFromATeardownCallbackGoesAfterThatTeardown) {
    // Two cases in one frame: `object` is destroyed by the OnDestroy of its own component, and
    // `parent` by the OnDestroy of its child's.
    SceneObject& parent = SceneObject::Create("Parent");
    parent.AddComponent<Probe>();
    const Ref<SceneObject> parentRef = parent;
    SceneObject& child = parent.CreateChild("Child");
    child.AddComponent<Probe>().react = [&parent](Probe&, const std::string& callback) {
        if (callback == "OnDestroy") Engine::DestroyImmediate(&parent);
    };
    SceneObject& object = SceneObject::Create("Object");
    const Ref<SceneObject> objectRef = object;
    object.AddComponent<Probe>();
    // A second probe on the same object; the first one stays behind and shows when the object
    // itself is torn down.
    Probe& leaving = object.AddComponent<Probe>();
    leaving.react = [](Probe& self, const std::string& callback) {
        if (callback == "OnDestroy") Engine::DestroyImmediate(&self.GetSceneObject());
    };
    Step(1, 0.0);
    TakeProbeJournal();

    // A component's OnDestroy destroys its own object.
    Engine::DestroyImmediate(&leaving);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Object.OnDisable", "Object.OnDestroy"}));
    // Only marked: the object has to outlive the OnDestroy that asked for it, and can still be
    // queried until the frame ends.
    EXPECT_TRUE(objectRef->IsDestroyRequested());
    EXPECT_EQ(objectRef->GetComponentCount(), 2u);

    // A child's OnDestroy destroys its parent.
    Destroy(&child);
    // Object was asked for first and goes first. Child follows, and Parent, asked for during
    // Child's teardown, goes after it in the same frame.
    Step(1, 0.0);
    EXPECT_FALSE(Engine::IsAlive(parentRef));
    EXPECT_FALSE(Engine::IsAlive(objectRef));
    // Object appears once per callback, because the probe that left is already gone.
    EXPECT_EQ(TakeProbeJournal(),
              (Strings{"Parent.Update", "Child.Update", "Object.Update", "Parent.LateUpdate", "Child.LateUpdate",
                       "Object.LateUpdate", "Object.OnDisable", "Object.OnDestroy", "Child.OnDisable",
                       "Child.OnDestroy", "Parent.OnDisable", "Parent.OnDestroy"}));
}

// Destroying at once, from inside a callback, the component whose callback runs (or its object, or
// an object above it) waits for the end of the frame: AddComponent hands back a live component and
// the exception is logged with it as context.
TEST_F(LifecycleTest, DestroyingItsOwnComponentAtOnceFromACallbackWaitsForTheFrameEnd) {
    // `destroy` names the victim: the component itself, its object or the object's parent.
    struct Case {
        const char* what;
        std::function<void(AwakeAction&)> destroy;
    };
    const std::vector<Case> cases = {
        {"its component", [](AwakeAction& self) { Engine::DestroyImmediate(&self); }},
        {"its object", [](AwakeAction& self) { Engine::DestroyImmediate(&self.GetSceneObject()); }},
        {"its parent", [](AwakeAction& self) { Engine::DestroyImmediate(self.GetSceneObject().GetParent()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // Has to come before AddComponent below, which runs the action and the throw before it
        // returns.
        AwakeAction::inAwake = c.destroy;
        SceneObject& parent = SceneObject::Create("Parent");
        const Ref<SceneObject> parentRef = parent;
        AwakeAction& added = parent.CreateChild("Self").AddComponent<AwakeAction>();
        const Ref<AwakeAction> addedRef = added;
        EXPECT_TRUE(added.IsAlive());
        // Which of the three is marked depends on the case, so one of them is enough.
        EXPECT_TRUE(added.IsDestroyRequested() || added.GetSceneObject().IsDestroyRequested() ||
                    parent.IsDestroyRequested());
        // An ASSERT, because the next line calls back(), which is undefined on an empty vector.
        ASSERT_EQ(log.Exceptions(), (Strings{"thrown after the action"}));
        EXPECT_EQ(log.Entries().back().contextName, "Self");
        Step(1, 0.0);
        EXPECT_FALSE(Engine::IsAlive(addedRef));
        // Cleans up for the next case. The handle is used instead of `parent`, since in the last
        // case that reference no longer leads to a live object.
        Engine::Destroy(parentRef);
        Step(1, 0.0);
    }
}

// Components enabled at run time in any order still run in execution order from the next pass on.
TEST_F(LifecycleTest, RunTimeEnablingKeepsTheExecutionOrder) {
    auto& late = SceneObject::Create("Late").AddComponent<OrderedProbe<50>>();
    SceneObject::Create("Default").AddComponent<Probe>();
    // Created last but with the lowest order, so it has to be sorted in front of both others.
    SceneObject::Create("Early").AddComponent<OrderedProbe<-200>>();
    Step(1, 0.0);
    TakeProbeJournal();
    // Taking Late out and putting it back must not change its place, which its order of 50
    // decides.
    late.SetEnabled(false);
    late.SetEnabled(true);
    // Has the same order as Early but was added later, so it comes right after it.
    auto& first = SceneObject::Create("First").AddComponent<OrderedProbe<-200>>();
    first.react = [&](OrderedProbe<-200>&, const std::string& callback) {
        // Taken out and put back during the walk: it misses the rest of that walk, not the next.
        if (callback == "Update") {
            late.SetEnabled(false);
            late.SetEnabled(true);
        }
    };
    TakeProbeJournal();
    Step(1, 0.0);
    // Late has no Update here because it left that walk, but it is back for LateUpdate, and in
    // last place. It has no Start either: that ran in the first frame.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"First.Start", "Early.Update", "First.Update", "Late.OnDisable",
                                           "Late.OnEnable", "Default.Update", "Early.LateUpdate", "First.LateUpdate",
                                           "Default.LateUpdate", "Late.LateUpdate"}));
}

// One rule for a tree whose teardown is under way: nothing leaves it and nothing joins it. What is
// made under it goes with it; a move in or out is refused and leaves both sides whole.
TEST_F(LifecycleTest, TreesUnderTeardownRefuseChanges) {
    // `act` runs inside the named callback of the dying object, so each change is tried while the
    // teardown is under way.
    struct Case {
        const char* what;
        const char* callback;  // of the dying parent's component
        std::function<void(SceneObject& dying, SceneObject& child, SceneObject& outside)> act;
    };
    const std::vector<Case> cases = {
        {"a child moved out to keep it", "OnDisable",
         [](SceneObject&, SceneObject& child, SceneObject&) {
             child.GetTransform().SetParent(nullptr, Engine::ParentPose::KeepWorld);
         }},
        {"an object moved in", "OnDestroy",
         [](SceneObject& dying, SceneObject&, SceneObject& outside) {
             outside.GetTransform().SetParent(&dying.GetTransform(), Engine::ParentPose::KeepLocal);
         }},
        {"an object moving itself in from its own OnDisable", "OnDisable",
         [](SceneObject& dying, SceneObject&, SceneObject& outside) {
             // The probe of the outside object gets a hook of its own, and deactivating that
             // object fires it at once. The move is thus tried from a callback nested in the dying
             // object's callback.
             outside.GetComponent<Probe>()->react = [&dying](Probe& self, const std::string& callback) {
                 if (callback == "OnDisable")
                     self.GetTransform().SetParent(&dying.GetTransform(), Engine::ParentPose::KeepWorld);
             };
             outside.SetActive(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        SceneObject& dying = SceneObject::Create("Dying");
        SceneObject& child = dying.CreateChild("Child");
        child.AddComponent<Probe>();
        SceneObject& outside = SceneObject::Create("Outside");
        outside.AddComponent<Probe>();
        const Ref<SceneObject> childRef = child;
        const Ref<SceneObject> outsideRef = outside;
        // The name is copied into a std::string so that `==` compares text. The rest is captured
        // by reference, which holds because the teardown runs in the Step of this same iteration.
        dying.AddComponent<Probe>().react = [&, callback = std::string(c.callback)](Probe&, const std::string& name) {
            if (name == callback) c.act(dying, child, outside);
        };
        // Only marks the object; the hook fires in the Step below.
        Engine::Destroy(&dying);
        Step(1, 0.0);
        const Strings journal = TakeProbeJournal();
        // The child went through its whole teardown and is gone, not half.
        EXPECT_FALSE(Engine::IsAlive(childRef));
        // Holds in each case, also where the hook tried to move the child to the root.
        EXPECT_NE(std::find(journal.begin(), journal.end(), "Child.OnDestroy"), journal.end());
        // The outside object is whole where it was.
        ASSERT_TRUE(Engine::IsAlive(outsideRef));
        // The refused move must leave no trace: still at the root, its component alive, and no
        // teardown flag caught from the dying tree.
        EXPECT_EQ(outside.GetParent(), nullptr);
        EXPECT_TRUE(outside.GetComponent<Probe>()->IsAlive());
        EXPECT_FALSE(outside.IsTearingDown());
        // One refusal, one warning. It is an ASSERT because the next line reads the first entry.
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("cannot change its parent"), std::string::npos);
        Engine::Destroy(&outside);
        Step(1, 0.0);
        TakeProbeJournal();
    }
}

// What is made under a tree in teardown goes with it, without callbacks, and says so.
TEST_F(LifecycleTest, ObjectsMadeUnderATreeInTeardownGoWithIt) {
    SceneObject& templ = SceneObject::Create("Template");
    templ.AddComponent<Probe>();
    // Inactive, so that the clone made later is inactive too and has to be activated by hand.
    templ.SetActive(false);
    SceneObject& dying = SceneObject::Create("Dying");
    Ref<SceneObject> made;
    Ref<SceneObject> cloned;
    dying.AddComponent<Probe>().react = [&](Probe& self, const std::string& callback) {
        // The hook hears every callback of the probe, but things are to be made only once the
        // teardown has reached OnDestroy.
        if (callback != "OnDestroy") return;
        made = self.GetSceneObject().CreateChild("Made");
        // On a live active object this would run Awake and OnEnable at once; here neither may
        // appear.
        made->AddComponent<Probe>();
        SceneObject& clone = Engine::Instantiate(templ, &self.GetSceneObject(), Engine::ParentPose::KeepLocal);
        // Activation would normally wake the clone's probe. Under a tree in teardown it must stay
        // silent.
        clone.SetActive(true);
        cloned = clone;
    };
    Step(1, 0.0);
    TakeProbeJournal();
    Engine::Destroy(&dying);
    Step(1, 0.0);
    // Only the dying object's own callbacks: nothing from what was made, not even an OnDestroy,
    // since it never woke.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Dying.Update", "Dying.LateUpdate", "Dying.OnDisable", "Dying.OnDestroy"}));
    EXPECT_FALSE(Engine::IsAlive(made));
    EXPECT_FALSE(Engine::IsAlive(cloned));
    // Two objects were made under the dying tree, one created and one cloned, and two warnings are
    // expected.
    EXPECT_EQ(log.Warnings().size(), 2u);
}

// A frame's queued destructions look ahead at the ones after them while each runs; a teardown that
// frees some of those at once (just behind, within or beyond the look-ahead) leaves the rest of the
// queue to go in order, and nothing is freed twice.
TEST_F(LifecycleTest, ATeardownThatFreesQueuedObjectsLeavesTheRestOfTheQueueInOrder) {
    constexpr int Count = 40;
    for (const int ahead : {1, 4, 8, 12, 13, 30}) {
        SCOPED_TRACE("freed " + std::to_string(ahead) + " ahead");
        std::vector<Ref<SceneObject>> objects;
        for (int i = 0; i < Count; ++i) {
            SceneObject& object = SceneObject::Create("O" + std::to_string(i));
            object.AddComponent<Probe>();
            object.CreateChild("C" + std::to_string(i)).AddComponent<Probe>();
            objects.emplace_back(object);
        }
        objects[0]->GetComponent<Probe>()->react = [&objects, ahead](Probe&, const std::string& callback) {
            if (callback == "OnDestroy") Engine::DestroyImmediate(objects[ahead].Get());
        };
        Step(1, 0.0);
        TakeProbeJournal();
        for (const auto& object : objects) Destroy(object.Get());
        Step(1, 0.0);

        Strings destroyed;
        for (const std::string& entry : TakeProbeJournal())
            if (entry.ends_with(".OnDestroy")) destroyed.push_back(entry);
        const auto pair = [](int i) {
            return Strings{"O" + std::to_string(i) + ".OnDestroy", "C" + std::to_string(i) + ".OnDestroy"};
        };
        Strings expected = {"O0.OnDestroy"};
        for (const std::string& entry : pair(ahead)) expected.push_back(entry);
        expected.push_back("C0.OnDestroy");
        for (int i = 1; i < Count; ++i)
            if (i != ahead)
                for (const std::string& entry : pair(i)) expected.push_back(entry);
        EXPECT_EQ(destroyed, expected);
        for (const auto& object : objects) EXPECT_FALSE(Engine::IsAlive(object));
    }
}

// A teardown disables everything, then runs OnDestroy of what woke, in order; components whose type
// leaves OnDestroy empty are passed by once that is known, which changes nothing that can be seen.
// Built twice: the first teardown learns the empty callbacks, the second goes by them.
TEST_F(LifecycleTest, TeardownRunsOnDestroyOfWhatWokeInOrderOnceEmptyOnesAreKnown) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SceneObject& root = SceneObject::Create("Root");
        root.AddComponent<DisableOnly>();
        root.AddComponent<Probe>();
        SceneObject& child = root.CreateChild("Child");
        child.AddComponent<DisableOnly>();
        SceneObject& sleeping = child.CreateChild("Sleeping");
        sleeping.SetActive(false);
        sleeping.AddComponent<Probe>();
        child.AddComponent<OrderedProbe<-5>>();
        root.CreateChild("Last").AddComponent<Probe>();
        TakeProbeJournal();
        Engine::DestroyImmediate(&root);
        EXPECT_EQ(TakeProbeJournal(), (Strings{"Root.OnDisable", "Root.OnDisable", "Child.OnDisable", "Child.OnDisable",
                                               "Last.OnDisable", "Root.OnDestroy", "Child.OnDestroy", "Last.OnDestroy"}));
    }
}

// A frame's destructions of a nested tree: OnDisable of everything one teardown takes, then its
// OnDestroy, both in tree order. Callbacks that destroy more or end lives meanwhile (a transform
// replaced and freed), and a child asked for before its parent, give the order and the survivors
// listed, and every component of the tree dies; the tree is Root{A{A1}, B{B1}}, beside Other.
TEST_F(LifecycleTest, NestedTeardownsKeepTheirOrderAndSurvivors) {
    using Objects = std::map<std::string, Ref<SceneObject>>;
    // Runs act from the named object's callback, once.
    const auto reactTo = [](Objects& objects, const std::string& name, const std::string& callback,
                            std::function<void()> act) {
        objects[name]->GetComponent<Probe>()->react = [callback, act = std::move(act), ran = false](
                                                           Probe&, const std::string& running) mutable {
            if (ran || running != callback) return;
            ran = true;
            act();
        };
    };
    const Strings tree = {"Root.OnDisable", "A.OnDisable",   "A1.OnDisable", "B.OnDisable", "B1.OnDisable",
                          "Root.OnDestroy", "A.OnDestroy",   "A1.OnDestroy", "B.OnDestroy", "B1.OnDestroy"};
    const Strings childFirst = {"A1.OnDisable", "A1.OnDestroy", "Root.OnDisable", "A.OnDisable", "B.OnDisable",
                                "B1.OnDisable", "Root.OnDestroy", "A.OnDestroy", "B.OnDestroy", "B1.OnDestroy"};
    const auto then = [](Strings first, const Strings& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    const Strings other = {"Other.OnDisable", "Other.OnDestroy"};
    struct Case {
        const char* what;
        std::function<void(Objects&)> act;
        Strings expected;
        Strings alive;
    };
    const std::vector<Case> cases = {
        {"the tree", [](Objects& o) { Destroy(o["Root"].Get()); }, tree, {"Other"}},
        {"a child asked for before its parent",
         [](Objects& o) {
             Destroy(o["A1"].Get());
             Destroy(o["Root"].Get());
         },
         childFirst, {"Other"}},
        {"the root asked for from a child's OnDisable",
         [&](Objects& o) {
             reactTo(o, "A1", "OnDisable", [&o] { Destroy(o["Root"].Get()); });
             Destroy(o["A1"].Get());
         },
         childFirst, {"Other"}},
        {"the root destroyed at once from a child's OnDestroy",
         [&](Objects& o) {
             reactTo(o, "A1", "OnDestroy", [&o] { Engine::DestroyImmediate(o["Root"].Get()); });
             Destroy(o["A1"].Get());
         },
         childFirst, {"Other"}},
        {"a part of the tree destroyed at once from OnDisable",
         [&](Objects& o) {
             reactTo(o, "A", "OnDisable", [&o] { Engine::DestroyImmediate(o["B"].Get()); });
             Destroy(o["Root"].Get());
         },
         tree, {"Other"}},
        {"an outside object asked for from OnDisable",
         [&](Objects& o) {
             reactTo(o, "B", "OnDisable", [&o] { Destroy(o["Other"].Get()); });
             Destroy(o["Root"].Get());
         },
         then(tree, other), {}},
        {"an outside object destroyed at once from OnDestroy",
         [&](Objects& o) {
             reactTo(o, "B1", "OnDestroy", [&o] { Engine::DestroyImmediate(o["Other"].Get()); });
             Destroy(o["Root"].Get());
         },
         then(tree, other), {}},
        {"an outside object destroyed at once from OnDisable, midway",
         [&](Objects& o) {
             reactTo(o, "A", "OnDisable", [&o] { Engine::DestroyImmediate(o["Other"].Get()); });
             Destroy(o["Root"].Get());
         },
         {"Root.OnDisable", "A.OnDisable", "Other.OnDisable", "Other.OnDestroy", "A1.OnDisable", "B.OnDisable",
          "B1.OnDisable", "Root.OnDestroy", "A.OnDestroy", "A1.OnDestroy", "B.OnDestroy", "B1.OnDestroy"},
         {}},
        // The replaced transform dies and is freed at once, before or after its turn in the walk.
        {"a later object's transform replaced from OnDisable",
         [&](Objects& o) {
             reactTo(o, "A", "OnDisable", [&o] { o["B1"]->AddComponent<Engine::RectTransform>(); });
             Destroy(o["Root"].Get());
         },
         tree, {"Other"}},
        {"an earlier object's transform replaced from OnDisable",
         [&](Objects& o) {
             reactTo(o, "B", "OnDisable", [&o] { o["A"]->AddComponent<Engine::RectTransform>(); });
             Destroy(o["Root"].Get());
         },
         tree, {"Other"}},
        {"a transform replaced from OnDestroy",
         [&](Objects& o) {
             reactTo(o, "Root", "OnDestroy", [&o] { o["A1"]->AddComponent<Engine::RectTransform>(); });
             Destroy(o["Root"].Get());
         },
         tree, {"Other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Objects objects;
        const auto make = [&objects](const std::string& name, SceneObject* parent) -> SceneObject& {
            SceneObject& object = parent != nullptr ? parent->CreateChild(name) : SceneObject::Create(name);
            object.AddComponent<Probe>();
            objects[name] = object;
            return object;
        };
        SceneObject& root = make("Root", nullptr);
        make("A1", &make("A", &root));
        make("B1", &make("B", &root));
        make("Other", nullptr);
        std::vector<Ref<Engine::Component>> treeComponents;
        for (const char* name : {"Root", "A", "A1", "B", "B1"})
            for (std::size_t i = 0; i < objects[name]->GetComponentCount(); ++i)
                treeComponents.emplace_back(objects[name]->GetComponentAt(i));
        Step(1, 0.0);
        TakeProbeJournal();

        c.act(objects);
        Step(1, 0.0);
        Strings torn;
        for (const std::string& entry : TakeProbeJournal())
            if (entry.ends_with(".OnDisable") || entry.ends_with(".OnDestroy")) torn.push_back(entry);
        EXPECT_EQ(torn, c.expected);
        Strings alive;
        for (const auto& [name, object] : objects)
            if (Engine::IsAlive(object)) alive.push_back(name);
        EXPECT_EQ(alive, c.alive);
        for (const auto& component : treeComponents) EXPECT_FALSE(Engine::IsAlive(component));
        for (const auto& [name, object] : objects) Engine::DestroyImmediate(object.Get());
    }
}
