#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Component;
using Engine::ComponentList;
using Engine::SceneObject;
using TestSupport::Probe;

namespace {

class Marker : public Component {
public:
    int id = 0;
};
class SpecialMarker : public Marker {};

// An interface found by the searches like a component type.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual int Clicks() const = 0;
};
class Button : public Component, public IClickable {
public:
    int Clicks() const override { return 1; }
};

// At most one per object: adding a second hands back the first and logs a warning.
class Body : public Component {
public:
    static constexpr bool AllowMultiple = false;
};
// Adding a Collider first adds a Body when the object has none; an existing Body is reused.
class Collider : public Component {
public:
    using RequiredComponents = ComponentList<Body>;
};

// A component whose component part does not come first.
class Clickable : public IClickable, public Component {
public:
    int Clicks() const override { return 2; }
};

// Stands in for a UI rectangle, which takes the place of the plain transform.
class WideTransform : public Engine::Transform {
public:
    float width = 0;
};

// The ids follow a depth-first walk of the tree, so a list in hierarchy order reads 1, 2, 3, 4,
// while a level-by-level walk would give 1, 3, 2, 4.
class SceneObjectTest : public TestSupport::RuntimeFixture {
protected:
    // Root ─┬─ A (Marker 1) ── A1 (inactive, Marker 2)
    //       └─ B (SpecialMarker 3, Button) ── B1 (Marker 4)
    void SetUp() override {
        root = &SceneObject::Create("Root");
        a = &root->CreateChild("A");
        a->AddComponent<Marker>().id = 1;
        a1 = &a->CreateChild("A1");
        a1->AddComponent<Marker>().id = 2;
        a1->SetActive(false);
        b = &root->CreateChild("B");
        b->AddComponent<SpecialMarker>().id = 3;
        b->AddComponent<Button>();
        b1 = &b->CreateChild("B1");
        b1->AddComponent<Marker>().id = 4;
    }

    static std::vector<int> Ids(const std::vector<Marker*>& markers) {
        std::vector<int> ids;
        for (const Marker* m : markers) ids.push_back(m->id);
        return ids;
    }

    // Borrowed pointers into the scene, not owned here. Once a test destroys an object, its
    // pointer and those of its descendants must not be used again.
    SceneObject* root = nullptr;
    SceneObject* a = nullptr;
    SceneObject* a1 = nullptr;
    SceneObject* b = nullptr;
    SceneObject* b1 = nullptr;
};

}  // namespace

TEST_F(SceneObjectTest, Hierarchy) {
    EXPECT_EQ(root->GetChildCount(), 2u);
    EXPECT_EQ(&root->GetChild(1), b);
    EXPECT_THROW(root->GetChild(2), std::out_of_range);
    EXPECT_EQ(b1->GetParent(), b);
    EXPECT_EQ(&b1->GetRoot(), root);
    EXPECT_EQ(root->FindChild("B"), b);
    EXPECT_EQ(root->FindChild("B1"), nullptr);  // not a direct child
    EXPECT_EQ(root->FindChild("B/B1"), b1);
    EXPECT_EQ(root->FindChild("B/Nope"), nullptr);
    EXPECT_EQ(root->FindDescendant("A1"), a1);  // inactive included
    EXPECT_EQ(root->FindDescendant("Root"), nullptr);
    EXPECT_TRUE(b1->IsChildOf(*root));
    EXPECT_TRUE(b1->IsChildOf(*b1));
    EXPECT_FALSE(b->IsChildOf(*a));
    EXPECT_EQ(a1->IsActiveSelf(), false);
    EXPECT_EQ(b1->IsActiveInHierarchy(), true);

    // B moves from index 1 to 0, which pushes A from 0 to 1.
    b->SetSiblingIndex(0);
    EXPECT_EQ(&root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1u);

    root->SetActive(false);
    EXPECT_FALSE(b1->IsActiveInHierarchy());
    EXPECT_TRUE(b1->IsActiveSelf());
    EXPECT_THROW(root->SetLayer(32), std::invalid_argument);
    root->SetLayer(5);
    EXPECT_EQ(root->GetLayer(), 5);
}

// What is derived from the hierarchy's order (the draw walk's cache) holds while the version stays.
TEST_F(SceneObjectTest, TheHierarchyVersionGoesUpWithEveryChangeOfPlace) {
    struct Change {
        const char* what;
        std::function<void()> make;
        bool moves;
    };
    // The entries run in this order on one tree. "The place it has" changes nothing only because
    // the entry before it already put B at index 0, and A1 is destroyed after A was cloned with
    // it.
    const std::vector<Change> changes = {
        {"a new root", [&] { SceneObject::Create("New"); }, true},
        {"a new child", [&] { b->CreateChild("B2"); }, true},
        {"a new place among siblings", [&] { b->SetSiblingIndex(0); }, true},
        {"the place it has", [&] { b->SetSiblingIndex(0); }, false},
        {"a new parent", [&] { b1->GetTransform().SetParent(&a->GetTransform(), Engine::ParentPose::KeepWorld); }, true},
        {"a clone", [&] { Engine::Instantiate(*a); }, true},
        {"destroyed", [&] { Engine::DestroyImmediate(a1); }, true},
        {"deactivated", [&] { b->SetActive(false); }, false},
        {"moved in space", [&] { b->GetTransform().SetLocalPosition({1, 2, 3}); }, false},
        {"a new component", [&] { b->AddComponent<Marker>(); }, false},
    };
    const Engine::Scene& scene = root->GetScene();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const auto before = scene.GetHierarchyVersion();
        change.make();
        // Only a difference is asked for, not a step of one, so an edit that touches several
        // objects, such as cloning A with its child, may raise the version more than once.
        EXPECT_EQ(scene.GetHierarchyVersion() != before, change.moves);
    }
}

TEST_F(SceneObjectTest, ComponentSearches) {
    EXPECT_EQ(b->GetComponent<Marker>()->id, 3);  // derived types count
    EXPECT_EQ(a->GetComponent<SpecialMarker>(), nullptr);
    EXPECT_NE(b->GetComponent<IClickable>(), nullptr);  // interfaces too
    EXPECT_EQ(b1->GetComponentInParent<Marker>()->id, 4);  // itself first
    EXPECT_EQ(b1->GetComponentInParent<SpecialMarker>()->id, 3);  // then nearest parent
    EXPECT_EQ(b1->GetComponentInParent<IClickable>(), b->GetComponent<IClickable>());
    EXPECT_EQ(a1->GetComponentInParent<Marker>()->id, 1);  // the inactive object itself is skipped
    EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->id, 2);

    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    // The visit without a list meets the same components in the same order.
    for (const bool includeInactive : {false, true}) {
        std::vector<Marker*> visited;
        root->ForEachComponentInChildren<Marker>(includeInactive, [&](Marker& marker) { visited.push_back(&marker); });
        EXPECT_EQ(visited, root->GetComponentsInChildren<Marker>(includeInactive)) << includeInactive;
    }
    EXPECT_EQ(a->GetComponentInChildren<Marker>()->id, 1);
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(true)->id, 2);

    SceneObject& other = SceneObject::Create("Other");
    other.AddComponent<Marker>().id = 5;
    Engine::Scene& scene = ActiveScene();
    EXPECT_EQ(Ids(scene.FindAll<Marker>()), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(Ids(scene.FindAll<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(scene.FindFirst<SpecialMarker>()->id, 3);
    a1->SetActive(true);
    a->SetActive(false);
    EXPECT_EQ(Ids(scene.FindAll<Marker>()), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(scene.FindObject("A1"), nullptr);
    EXPECT_EQ(scene.FindObject("A1", true), a1);
    SceneObject& activeTwin = SceneObject::Create("A1");
    EXPECT_EQ(scene.FindObject("A1"), &activeTwin);  // the inactive one earlier in order is passed over
}

// The searches learn per component type whether it is a T: asked again, and of clones, they give
// what a dynamic cast gives, the same part of the component included.
TEST_F(SceneObjectTest, ASearchGivesWhatADynamicCastGivesEveryTime) {
    SceneObject& object = SceneObject::Create("Mixed");
    object.AddComponent<Clickable>();
    object.AddComponent<SpecialMarker>();
    object.AddComponent<Button>();
    object.AddComponent<Marker>();
    SceneObject& clone = Engine::Instantiate(object);
    // Compares addresses, not just success: in Clickable the Component part does not come first,
    // so a cast that kept the address unadjusted would differ from dynamic_cast. No component here
    // is a Body, so that cast must give null.
    const auto same = [](Component* component) {
        using Engine::Detail::CastComponent;
        return CastComponent<Marker>(component) == dynamic_cast<Marker*>(component) &&
               CastComponent<SpecialMarker>(component) == dynamic_cast<SpecialMarker*>(component) &&
               CastComponent<IClickable>(component) == dynamic_cast<IClickable*>(component) &&
               CastComponent<Clickable>(component) == dynamic_cast<Clickable*>(component) &&
               CastComponent<const Button>(component) == dynamic_cast<const Button*>(component) &&
               CastComponent<Engine::Transform>(component) == dynamic_cast<Engine::Transform*>(component) &&
               CastComponent<WideTransform>(component) == dynamic_cast<WideTransform*>(component) &&
               CastComponent<Body>(component) == nullptr && CastComponent<Component>(component) == component;
    };
    // The second round repeats the questions once the answers for these types have been learnt, so
    // a first answer and a remembered one are both compared.
    for (int round = 0; round < 2; ++round) {
        for (const SceneObject* at : {&object, &clone}) {
            for (std::size_t i = 0; i < at->GetComponentCount(); ++i)
                EXPECT_TRUE(same(&at->GetComponentAt(i))) << "component " << i << ", round " << round;
            EXPECT_EQ(at->GetComponent<IClickable>()->Clicks(), 2);
            EXPECT_EQ(at->GetComponents<IClickable>().size(), 2u);
            EXPECT_EQ(at->GetComponents<Marker>().size(), 2u);
            EXPECT_EQ(at->GetComponent<Clickable>()->Clicks(), 2);
        }
    }
    EXPECT_EQ(Engine::Detail::CastComponent<Marker>(nullptr), nullptr);
}

TEST_F(SceneObjectTest, OnePerObjectAndRequiredCompanions) {
    SceneObject& object = SceneObject::Create("Physics");
    Collider& first = object.AddComponent<Collider>();
    Body* body = object.GetComponent<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(&object.GetComponentAt(1), body);  // the companion comes first
    EXPECT_EQ(&object.GetComponentAt(2), &first);

    object.AddComponent<Collider>();  // several colliders are fine; the body is not doubled
    EXPECT_EQ(object.GetComponents<Body>().size(), 1u);
    EXPECT_EQ(object.GetComponents<Collider>().size(), 2u);
    EXPECT_EQ(&object.AddComponent<Body>(), body);
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(&object.GetOrAddComponent<Body>(), body);

    // Added when missing as AddComponent adds: companions first, once, and without a warning.
    SceneObject& bare = SceneObject::Create("Bare");
    Collider& added = bare.GetOrAddComponent<Collider>();
    ASSERT_EQ(bare.GetComponentCount(), 3u);
    EXPECT_EQ(&bare.GetComponentAt(1), bare.GetComponent<Body>());
    EXPECT_EQ(&bare.GetComponentAt(2), &added);
    EXPECT_EQ(&bare.GetOrAddComponent<Collider>(), &added);
    EXPECT_EQ(bare.GetComponentCount(), 3u);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(SceneObjectTest, ReparentingRunsTheActivationCallbacks) {
    auto& probe = b1->AddComponent<Probe>();
    // Empties the journal, so the comparison below sees only the callbacks caused by reparenting.
    TestSupport::TakeProbeJournal();
    // A1 is inactive, so moving B1 under it disables the probe although B1's own flag stays set;
    // the move to the root list below enables it again.
    b1->GetTransform().SetParent(&a1->GetTransform(), Engine::ParentPose::KeepWorld);
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    b1->GetTransform().SetParent(nullptr, Engine::ParentPose::KeepWorld);
    EXPECT_EQ(b1->GetParent(), nullptr);
    EXPECT_EQ(ActiveScene().GetRootObjects().back(), b1);
    EXPECT_EQ(TestSupport::TakeProbeJournal(), (std::vector<std::string>{"B1.OnDisable", "B1.OnEnable"}));
    // A1 is a descendant of Root, so this would close a loop in the tree.
    EXPECT_THROW(root->GetTransform().SetParent(&a1->GetTransform(), Engine::ParentPose::KeepWorld), Engine::InvalidOperationException);
}

TEST_F(SceneObjectTest, ComponentNameIsItsObjectsName) {
    Marker& marker = *a->GetComponent<Marker>();
    EXPECT_EQ(marker.GetName(), "A");
    marker.SetName("Renamed");
    EXPECT_EQ(a->GetName(), "Renamed");
    EXPECT_EQ(&marker.GetSceneObject(), a);
}

TEST_F(SceneObjectTest, ADerivedTransformReplacesThePlainOne) {
    a->GetTransform().SetLocalPosition({1, 2, 3});
    const Engine::Ref<Engine::Transform> plain(a->GetTransform());
    WideTransform& wide = a->AddComponent<WideTransform>();
    EXPECT_EQ(&a->GetTransform(), &wide);
    EXPECT_EQ(&a->GetComponentAt(0), &wide);
    EXPECT_EQ(wide.GetLocalPosition(), (Engine::Vector3{1, 2, 3}));
    EXPECT_FALSE(Engine::IsAlive(plain));
    EXPECT_EQ(&a->AddComponent<WideTransform>(), &wide);
    // The children must follow too: A1's parent link now points to the new transform, since the
    // old one is gone.
    EXPECT_EQ(a1->GetTransform().GetParent(), &wide);
}

TEST_F(SceneObjectTest, HandlesToInterfacesReadNullOnceTheirComponentIsGone) {
    const Engine::Ref<IClickable> clickable = b->GetComponent<IClickable>();
    // Starts as a handle to the concrete type and converts to the interface; both must compare
    // equal and go null together.
    const Engine::Ref<IClickable> fromButton = Engine::Ref<Button>(b->GetComponent<Button>());
    ASSERT_TRUE(clickable);
    EXPECT_EQ(clickable->Clicks(), 1);
    EXPECT_TRUE(clickable == fromButton);
    Engine::DestroyImmediate(b->GetComponent<Button>());
    EXPECT_FALSE(Engine::IsAlive(clickable));
    EXPECT_FALSE(fromButton);
}

// Children and roots leave their lists in O(1): the order must stay right through many changes.
TEST_F(SceneObjectTest, ChildrenAndRootsKeepTheirOrderThroughRemovals) {
    SceneObject& list = SceneObject::Create("List");
    std::vector<SceneObject*> made;
    // Each child is named after its index in made, so the names below tell which ones are left.
    for (int i = 0; i < 10; ++i) made.push_back(&list.CreateChild(std::to_string(i)));
    const auto names = [](const SceneObject& parent) {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < parent.GetChildCount(); ++i) {
            const SceneObject& child = parent.GetChild(i);
            EXPECT_EQ(child.GetSiblingIndex(), i);
            found.push_back(child.GetName());
        }
        return found;
    };
    // Destroy leaves the objects in the list until Step runs a frame. The picks cover the first,
    // the last and two neighbours in the middle.
    for (int i : {0, 3, 4, 9}) Engine::Destroy(made[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list.GetChildCount(), 10u);  // until the frame ends
    Step(1, 0.0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"1", "2", "5", "6", "7", "8"}));

    // From 1, 2, 5, 6, 7, 8: 5 becomes a root and 7 is destroyed, leaving 1, 2, 6, 8; "new" goes
    // to the end, and 8 then moves to the front.
    made[5]->GetTransform().SetParent(nullptr, Engine::ParentPose::KeepWorld);
    Engine::DestroyImmediate(made[7]);
    list.CreateChild("new");
    made[8]->SetSiblingIndex(0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"8", "1", "2", "6", "new"}));
    EXPECT_EQ(list.FindChild("6"), made[6]);

    Engine::Scene& scene = ActiveScene();
    // Being moved out of its parent puts 5 at the end of the roots: Root, List, 5. Once Root is
    // gone, List is at 0 and 5 at 1.
    EXPECT_EQ(&scene.GetRoot(scene.GetRootCount() - 1), made[5]);
    Engine::DestroyImmediate(root);
    EXPECT_EQ(&scene.GetRoot(0), &list);
    EXPECT_EQ(made[5]->GetSiblingIndex(), 1u);
}
