#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Ref;
using Engine::Scene;
using Engine::SceneObject;
using TestSupport::Probe;
using Strings = std::vector<std::string>;

namespace {

// Notes "<object>.OnBeforeDestroy" in the probe journal, then moves `keep` to the root and runs
// `react`.
class Keeper : public Engine::Component {
public:
    Ref<SceneObject> keep;
    std::function<void(Keeper&)> react;

protected:
    void OnBeforeDestroy() override {
        TestSupport::ProbeJournal().push_back(GetName() + ".OnBeforeDestroy");
        if (keep) keep->GetTransform().SetParent(nullptr, Engine::ParentPose::KeepWorld);
        if (react) react(*this);
    }
};

// Parent > Holder > (Kept, Asleep): the holder's keeper moves Kept out when told. Kept carries a
// keeper of its own, which must not hear of a destruction it was moved out of; Asleep's keeper
// never woke.
struct Tree {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& holder = parent.CreateChild("Holder");
    SceneObject& kept = holder.CreateChild("Kept");
    SceneObject& asleep = holder.CreateChild("Asleep");
    Keeper& keeper = holder.AddComponent<Keeper>();

    Tree() {
        keeper.keep = kept;
        parent.AddComponent<Probe>();
        holder.AddComponent<Probe>();
        kept.AddComponent<Probe>();
        kept.AddComponent<Keeper>();
        asleep.SetActive(false);
        asleep.AddComponent<Keeper>();
    }
};

// The journal without the frame's own callbacks.
Strings TakeTeardownJournal() {
    Strings journal = TestSupport::TakeProbeJournal();
    std::erase_if(journal, [](const std::string& entry) {
        for (const char* frame : {".Start", ".Update", ".LateUpdate", ".FixedUpdate"})
            if (entry.ends_with(frame)) return true;
        return false;
    });
    return journal;
}

class BeforeDestroyTest : public TestSupport::RuntimeFixture {};

}  // namespace

// Every way an object goes tells its components while the hierarchy is still open: what they move
// out survives whole, and only the tree that goes is torn down.
TEST_F(BeforeDestroyTest, ComponentsAreToldBeforeTheTeardownAndWhatTheyMoveOutSurvives) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> act;
        Strings atOnce;
        Strings atFrameEnd;
    };
    const Strings holderTorn = {"Holder.OnBeforeDestroy", "Holder.OnDisable", "Holder.OnDestroy"};
    const Strings parentTorn = {"Holder.OnBeforeDestroy", "Parent.OnDisable", "Holder.OnDisable", "Parent.OnDestroy",
                                "Holder.OnDestroy"};
    const std::vector<Case> cases = {
        {"Destroy of the object, told when asked and as its teardown begins",
         [](Tree& t) { Engine::Destroy(&t.holder); }, {"Holder.OnBeforeDestroy"}, holderTorn},
        {"Destroy of its parent", [](Tree& t) { Engine::Destroy(&t.parent); }, {"Holder.OnBeforeDestroy"},
         parentTorn},
        {"Destroy of the component alone", [](Tree& t) { Engine::Destroy(&t.keeper); }, {"Holder.OnBeforeDestroy"},
         {"Holder.OnBeforeDestroy"}},
        {"DestroyImmediate of the object", [](Tree& t) { Engine::DestroyImmediate(&t.holder); }, holderTorn, {}},
        {"DestroyImmediate of its parent", [](Tree& t) { Engine::DestroyImmediate(&t.parent); }, parentTorn, {}},
        {"DestroyImmediate of the component alone", [](Tree& t) { Engine::DestroyImmediate(&t.keeper); },
         {"Holder.OnBeforeDestroy"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Tree t;
        const Ref<SceneObject> parent = t.parent;
        const Ref<SceneObject> kept = t.kept;
        TestSupport::TakeProbeJournal();
        c.act(t);
        EXPECT_EQ(TakeTeardownJournal(), c.atOnce);
        ASSERT_TRUE(Engine::IsAlive(kept));
        EXPECT_EQ(kept->GetParent(), nullptr) << "moved out at once";
        Step(1, 0.0);
        EXPECT_EQ(TakeTeardownJournal(), c.atFrameEnd);
        ASSERT_TRUE(Engine::IsAlive(kept));
        EXPECT_FALSE(kept->IsTearingDown());
        EXPECT_TRUE(kept->IsActiveInHierarchy());
        EXPECT_TRUE(kept->GetComponent<Probe>()->IsActiveAndEnabled());
        EXPECT_EQ(log.Warnings(), Strings{});
        Step(1, 0.0);
        Strings journal = TestSupport::TakeProbeJournal();
        std::erase_if(journal, [](const std::string& entry) { return !entry.starts_with("Kept."); });
        EXPECT_EQ(journal, (Strings{"Kept.Update", "Kept.LateUpdate"})) << "it goes on";
        Engine::Destroy(parent);
        Engine::Destroy(kept);
        Step(1, 0.0);
        TestSupport::TakeProbeJournal();
    }
}

// A scene unload takes everything: every component that woke is told before the first OnDisable,
// also one moved to the root by another's announcement, and nothing is refused.
TEST_F(BeforeDestroyTest, ASceneUnloadTellsEveryComponentFirst) {
    LoadScene([](Scene&) { Tree t; });
    TestSupport::TakeProbeJournal();
    LoadScene([](Scene&) {}, "Next");
    EXPECT_EQ(TakeTeardownJournal(),
              (Strings{"Holder.OnBeforeDestroy", "Kept.OnBeforeDestroy", "Parent.OnDisable", "Holder.OnDisable",
                       "Kept.OnDisable", "Parent.OnDestroy", "Holder.OnDestroy", "Kept.OnDestroy"}));
    EXPECT_EQ(log.Warnings(), Strings{});
}

// Destroying from inside the notification neither recurses nor frees the running code.
TEST_F(BeforeDestroyTest, DestroyingFromInsideTheNotificationWaitsForTheFrameEnd) {
    struct Case {
        const char* what;
        std::function<void(Keeper&)> react;
    };
    const std::vector<Case> cases = {
        {"its own object at once", [](Keeper& k) { Engine::DestroyImmediate(&k.GetSceneObject()); }},
        {"the tree's root at once", [](Keeper& k) { Engine::DestroyImmediate(k.GetSceneObject().GetParent()); }},
        {"itself at once", [](Keeper& k) { Engine::DestroyImmediate(&k); }},
        {"its object again", [](Keeper& k) { Engine::Destroy(&k.GetSceneObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        const Ref<SceneObject> parent = t.parent;
        const Ref<Keeper> keeper = t.keeper;
        t.keeper.react = c.react;
        TestSupport::TakeProbeJournal();
        Engine::DestroyImmediate(&t.holder);
        const Strings journal = TakeTeardownJournal();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "Holder.OnBeforeDestroy"), 1);
        Step(1, 0.0);
        EXPECT_FALSE(Engine::IsAlive(keeper));
        Engine::Destroy(parent);
        Engine::Destroy(&t.kept);
        Step(1, 0.0);
        TestSupport::TakeProbeJournal();
    }
}

// A subtree destroyed at once from inside the notification of a tree above it is told first too:
// what it would keep survives, whichever way the tree above goes.
TEST_F(BeforeDestroyTest, ASubtreeDestroyedAtOnceFromInsideTheNotificationIsToldFirst) {
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "DestroyImmediate of the parent" : "Destroy of the parent");
        Tree t;
        const Ref<SceneObject> parent = t.parent;
        const Ref<SceneObject> holder = t.holder;
        const Ref<SceneObject> kept = t.kept;
        t.parent.AddComponent<Keeper>().react = [holder](Keeper&) { Engine::DestroyImmediate(holder); };
        if (atOnce)
            Engine::DestroyImmediate(&t.parent);
        else
            Engine::Destroy(&t.parent);
        EXPECT_FALSE(Engine::IsAlive(holder));
        ASSERT_TRUE(Engine::IsAlive(kept));
        EXPECT_EQ(kept->GetParent(), nullptr);
        Step(1, 0.0);
        EXPECT_FALSE(Engine::IsAlive(parent));
        ASSERT_TRUE(Engine::IsAlive(kept));
        EXPECT_TRUE(kept->GetComponent<Probe>()->IsActiveAndEnabled());
        EXPECT_EQ(log.Warnings(), Strings{});
        Engine::Destroy(kept);
        Step(1, 0.0);
        TestSupport::TakeProbeJournal();
    }
}

// Telling looks only at objects that hold a component which woke and may listen; one that wakes
// late, beside components whose types are known to leave the notification empty, is told all the
// same, and one that never woke is not.
TEST_F(BeforeDestroyTest, AListenerThatWokeLateBesideSilentComponentsIsTold) {
    struct Case {
        const char* what;
        bool activateFirst;
        Strings told;
    };
    const std::vector<Case> cases = {
        {"woken when its object was activated", true, {"Late.OnBeforeDestroy"}},
        {"never woken", false, {}},
    };
    // A teardown of a probe teaches the engine that its type leaves the notification empty.
    Engine::DestroyImmediate(&SceneObject::Create("Taught").AddComponent<Probe>().GetSceneObject());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& root = SceneObject::Create("Root");
        root.AddComponent<Probe>();
        SceneObject& late = root.CreateChild("Late");
        late.AddComponent<Probe>();
        late.SetActive(false);
        late.AddComponent<Keeper>();
        if (c.activateFirst) late.SetActive(true);
        TestSupport::TakeProbeJournal();
        Engine::DestroyImmediate(&root);
        Strings journal = TestSupport::TakeProbeJournal();
        std::erase_if(journal, [](const std::string& entry) { return !entry.ends_with(".OnBeforeDestroy"); });
        EXPECT_EQ(journal, c.told);
    }
}

// Listeners deep under silent objects, among many silent siblings, are all told, in the order of
// the hierarchy, whether the destruction is asked for or immediate: the silent objects are passed
// over, not what lies below them.
TEST_F(BeforeDestroyTest, ListenersUnderSilentObjectsAreToldInHierarchyOrder) {
    Engine::DestroyImmediate(&SceneObject::Create("Taught").AddComponent<Probe>().GetSceneObject());
    const std::vector<std::pair<const char*, std::function<void(SceneObject&)>>> ways = {
        {"Destroy", [](SceneObject& root) { Engine::Destroy(&root); }},
        {"DestroyImmediate", [](SceneObject& root) { Engine::DestroyImmediate(&root); }},
    };
    for (const auto& [what, destroy] : ways) {
        SCOPED_TRACE(what);
        SceneObject& root = SceneObject::Create("Root");
        root.AddComponent<Probe>();
        for (int i = 0; i < 50; ++i) root.CreateChild("Silent" + std::to_string(i)).AddComponent<Probe>();
        SceneObject& first = root.CreateChild("First");
        first.AddComponent<Keeper>();
        SceneObject& quiet = first.CreateChild("Quiet");
        quiet.AddComponent<Probe>();
        quiet.CreateChild("Deep").AddComponent<Keeper>();
        SceneObject& other = root.CreateChild("Other");
        other.AddComponent<Probe>();
        other.CreateChild("Last").AddComponent<Keeper>();
        TestSupport::TakeProbeJournal();
        destroy(root);
        Step(1, 0.0);
        Strings journal = TestSupport::TakeProbeJournal();
        std::erase_if(journal, [](const std::string& entry) { return !entry.ends_with(".OnBeforeDestroy"); });
        const Strings once = {"First.OnBeforeDestroy", "Deep.OnBeforeDestroy", "Last.OnBeforeDestroy"};
        Strings expected = once;
        // Asked for, it is told when asked and again as its teardown begins.
        if (std::string(what) == "Destroy") expected.insert(expected.end(), once.begin(), once.end());
        EXPECT_EQ(journal, expected);
    }
}

// Trees that never held a listener are passed over whole; a listener that comes into a tree after
// waking elsewhere (moved there, alone or with its silent parents, or cloned there) or wakes deep
// in it later is told all the same when the tree goes.
TEST_F(BeforeDestroyTest, AListenerThatCameIntoASilentTreeIsTold) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& deep)> bringIn;
    };
    const std::vector<Case> cases = {
        {"moved in after waking",
         [](SceneObject& deep) {
             SceneObject& listener = SceneObject::Create("Listener");
             listener.AddComponent<Keeper>();
             listener.GetTransform().SetParent(&deep.GetTransform(), Engine::ParentPose::KeepLocal);
         }},
        {"moved in below silent parents",
         [](SceneObject& deep) {
             SceneObject& holder = SceneObject::Create("Holder");
             holder.AddComponent<Probe>();
             holder.CreateChild("Listener").AddComponent<Keeper>();
             holder.GetTransform().SetParent(&deep.GetTransform(), Engine::ParentPose::KeepLocal);
         }},
        {"cloned in",
         [](SceneObject& deep) {
             SceneObject& original = SceneObject::Create("Original");
             original.CreateChild("Listener").AddComponent<Keeper>();
             Engine::Instantiate(original, &deep, Engine::ParentPose::KeepLocal);
             Engine::DestroyImmediate(&original);
             TestSupport::TakeProbeJournal();
         }},
        {"woken deep in when its parent was activated",
         [](SceneObject& deep) {
             SceneObject& sleeping = deep.CreateChild("Sleeping");
             sleeping.SetActive(false);
             sleeping.CreateChild("Listener").AddComponent<Keeper>();
             sleeping.SetActive(true);
         }},
    };
    Engine::DestroyImmediate(&SceneObject::Create("Taught").AddComponent<Probe>().GetSceneObject());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& root = SceneObject::Create("Root");
        root.AddComponent<Probe>();
        SceneObject& deep = root.CreateChild("Middle").CreateChild("Deep");
        deep.AddComponent<Probe>();
        c.bringIn(deep);
        TestSupport::TakeProbeJournal();
        Engine::DestroyImmediate(&root);
        Strings journal = TestSupport::TakeProbeJournal();
        std::erase_if(journal, [](const std::string& entry) { return !entry.ends_with(".OnBeforeDestroy"); });
        EXPECT_EQ(journal, (Strings{"Listener.OnBeforeDestroy"}));
    }
}
