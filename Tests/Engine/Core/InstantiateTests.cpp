#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Events/Event.h"
#include "Engine/Routines/Routine.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Component;
using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

class Item : public Component {
public:
    // Set to 7 in the original, so that a copied item can be told from a freshly made one, which
    // would hold 0.
    int value = 0;
};

// An interface that components implement, held by handle like a component.
class IPressable {
public:
    virtual ~IPressable() = default;
    virtual int Presses() const = 0;
};
class Key : public Component, public IPressable {
public:
    int Presses() const override { return 1; }
};

// A reference kept inside a record of the component's own.
struct Wiring {
    std::string role;
    Ref<Item> item;
};

// Holds handles bare, in a vector, in a record, in an optional and through an interface, because
// cloning has to find and re-point them in all of these places.
class Holder : public Component {
public:
    int authored = 0;
    Ref<SceneObject> self;
    Ref<Item> inside;
    Ref<Engine::Transform> insideTransform;
    Ref<SceneObject> outside;
    std::vector<Ref<Item>> items;
    std::vector<Wiring> wiring;
    std::optional<Ref<SceneObject>> maybe;
    Ref<IPressable> key;
    Ref<Item> dead;
    // Run-time state that a clone must not share.
    Engine::RoutineHandle loading;
    Engine::Subscription subscription;
    Engine::Transient<int> presses;
    bool awoke = false;

protected:
    void Awake() override { awoke = true; }
};

// A hand-written copy constructor that copies a handle by assignment: still re-pointed.
class Picker : public Component {
public:
    Ref<Item> picked;
    Picker() = default;
    // The base has to be named here: without Component(other) a hand-written copy constructor
    // would default-construct it and take nothing from the original's base part.
    Picker(const Picker& other) : Component(other) { picked = other.picked; }
};

// Its Object part sits after the interface's, so a handle to it as an Item is not at its start.
class PressableItem : public IPressable, public Item {
public:
    int Presses() const override { return 2; }
};

// Handles to one target as each of its types.
class Views : public Component {
public:
    Ref<PressableItem> asItself;
    Ref<Item> asItem;
    Ref<Component> asComponent;
    Ref<Engine::Object> asObject;
    Ref<IPressable> asInterface;
};

// Handles by the hundred, copied one at a time (the list moves them as it grows), and more taken
// and dropped while it is copied, as a row of cells does.
class Crowd : public Component {
public:
    std::vector<Ref<Item>> items;
    Ref<Item> last;
    Crowd() = default;
    Crowd(const Crowd& other) : Component(other) {
        for (const Ref<Item>& item : other.items) {
            const Ref<Item> passing = item;
            items.push_back(passing);
            last = passing;
        }
        last = other.last;
    }
};

// Never ends by itself, so the original's routine is still running when the two handles are
// compared.
Engine::Routine Forever() {
    for (;;) co_await Engine::NextFrame();
}

class InstantiateTest : public TestSupport::RuntimeFixture {};

}  // namespace

// Handles into the cloned tree must lead to the clone's counterpart, handles out of it to the same
// target as before, and a handle to something destroyed must stay dead.
TEST_F(InstantiateTest, ReferencesIntoTheCopyAreRepointedOthersStay) {
    Engine::Event<> changed;
    SceneObject& external = SceneObject::Create("External");
    Item& externalItem = external.AddComponent<Item>();
    SceneObject& original = SceneObject::Create("Original");
    SceneObject& child = original.CreateChild("Child");
    Item& childItem = child.AddComponent<Item>();
    childItem.value = 7;
    Holder& holder = original.AddComponent<Holder>();
    holder.authored = 42;
    holder.self = original;
    holder.inside = childItem;
    holder.insideTransform = child.GetTransform();
    holder.outside = external;
    // One target inside the cloned tree and one outside it share a vector, so each element has to
    // be decided by itself.
    holder.items = {Ref<Item>(childItem), Ref<Item>(externalItem)};
    holder.wiring = {{"inner", childItem}, {"outer", externalItem}};
    holder.maybe = Ref<SceneObject>(child);
    holder.key = &child.AddComponent<Key>();
    *holder.presses = 3;
    child.AddComponent<Picker>().picked = childItem;
    {
        // The handle outlives its item: after this block `holder.dead` refers to a destroyed
        // component, and cloning has to cope with that.
        SceneObject& gone = SceneObject::Create("Gone");
        holder.dead = gone.AddComponent<Item>();
        Engine::DestroyImmediate(&gone);
    }
    holder.loading = holder.StartRoutine(Forever());
    holder.subscription = changed.Subscribe([] {});

    // Given a component, Instantiate clones the whole object with its children and hands back the
    // clone's counterpart of that component.
    Holder& copy = Engine::Instantiate(holder);
    SceneObject& clone = copy.GetSceneObject();

    // Only the root of the copy gets the suffix; the child keeps its plain name.
    EXPECT_EQ(clone.GetName(), "Original(Clone)");
    EXPECT_EQ(clone.GetChild(0).GetName(), "Child");
    EXPECT_NE(clone.GetInstanceId(), original.GetInstanceId());
    EXPECT_NE(copy.GetInstanceId(), holder.GetInstanceId());
    EXPECT_TRUE(copy.awoke);  // the lifecycle ran before Instantiate returned
    EXPECT_TRUE(copy.IsActiveAndEnabled());
    EXPECT_EQ(copy.authored, 42);

    Item* copiedItem = clone.GetChild(0).GetComponent<Item>();
    ASSERT_NE(copiedItem, nullptr);
    EXPECT_NE(copiedItem, &childItem);
    EXPECT_EQ(copiedItem->value, 7);
    EXPECT_EQ(copy.self.Get(), &clone);
    EXPECT_EQ(copy.inside.Get(), copiedItem);
    EXPECT_EQ(copy.insideTransform.Get(), &clone.GetChild(0).GetTransform());
    EXPECT_EQ(copy.outside.Get(), &external);
    ASSERT_EQ(copy.items.size(), 2u);
    EXPECT_EQ(copy.items[0].Get(), copiedItem);
    EXPECT_EQ(copy.items[1].Get(), &externalItem);
    ASSERT_EQ(copy.wiring.size(), 2u);
    EXPECT_EQ(copy.wiring[0].item.Get(), copiedItem);
    EXPECT_EQ(copy.wiring[1].item.Get(), &externalItem);
    ASSERT_TRUE(copy.maybe.has_value());
    EXPECT_EQ(copy.maybe->Get(), &clone.GetChild(0));
    // Key has two bases, so the cast picks its IPressable part, which is the address an interface
    // handle gives back.
    EXPECT_EQ(copy.key.Get(), static_cast<IPressable*>(clone.GetChild(0).GetComponent<Key>()));
    EXPECT_EQ(clone.GetChild(0).GetComponent<Picker>()->picked.Get(), copiedItem);
    EXPECT_FALSE(Engine::IsAlive(copy.dead));
    // The original keeps its own references.
    EXPECT_EQ(holder.inside.Get(), &childItem);

    // The original keeps its running routine, its subscription and its transient 3, while the copy
    // starts with an idle handle, no subscription and 0.
    EXPECT_TRUE(holder.loading.IsRunning());
    EXPECT_FALSE(copy.loading.IsRunning());
    EXPECT_TRUE(holder.subscription.IsSubscribed());
    EXPECT_FALSE(copy.subscription.IsSubscribed());
    EXPECT_EQ(*holder.presses, 3);
    EXPECT_EQ(*copy.presses, 0);
}

// A clone of an inactive original is inactive too and wakes only when it is activated itself.
TEST_F(InstantiateTest, TemplatesStayInactiveUntilActivated) {
    SceneObject& templ = SceneObject::Create("Template");
    templ.AddComponent<TestSupport::Probe>();
    templ.SetActive(false);
    // Drops the callbacks of the template's own probe, which was added while the object was still
    // active.
    TestSupport::TakeProbeJournal();

    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& clone = Engine::Instantiate(templ, &parent, Engine::ParentPose::KeepLocal);
    EXPECT_EQ(clone.GetParent(), &parent);
    EXPECT_EQ(&parent.GetChild(0), &clone);
    EXPECT_TRUE(TestSupport::TakeProbeJournal().empty());
    // Renamed before activation, so the "Row." entries below can only come from the clone and only
    // from this point on.
    clone.SetName("Row");
    clone.SetActive(true);
    EXPECT_EQ(TestSupport::TakeProbeJournal(), (std::vector<std::string>{"Row.Awake", "Row.OnEnable"}));
}

TEST_F(InstantiateTest, PlacementKeepsLocalOrWorldPose) {
    SceneObject& original = SceneObject::Create("Original");
    original.GetTransform().SetLocalPosition({1, 2, 3});
    original.GetTransform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});

    // The parent's scale and offset act on the kept local position: 10 + 2 * 1 = 12, 2 * 2 = 4 and
    // 2 * 3 = 6.
    const auto& local = Engine::Instantiate(original, &parent, Engine::ParentPose::KeepLocal).GetTransform();
    EXPECT_TRUE(Vector3::Approximately(local.GetLocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Vector3::Approximately(local.GetPosition(), {12, 4, 6}));

    // To keep the world pose the clone has to cancel its parent's scale of 2, with a local scale
    // of 0.5, so that the lossy scale comes out as 1.
    const auto& world = Engine::Instantiate(original, &parent, Engine::ParentPose::KeepWorld).GetTransform();
    EXPECT_TRUE(Vector3::Approximately(world.GetPosition(), {1, 2, 3}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(world.GetLossyScale(), {1, 1, 1}, 1e-5f));
    EXPECT_LT(Quaternion::Angle(world.GetRotation(), Quaternion::Euler(0, 30, 0)), 0.01f);

    // The position passed in is a world position even when there is a parent. The local one
    // follows by undoing the parent: (0 - 10) / 2 = -5 and 5 / 2 = 2.5.
    const auto& placed = Engine::Instantiate(original, Vector3{0, 5, 0}, Quaternion::Identity, &parent).GetTransform();
    EXPECT_TRUE(Vector3::Approximately(placed.GetPosition(), {0, 5, 0}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(placed.GetLocalPosition(), {-5, 2.5f, 0}, 1e-4f));

    // At the root: where the original stands, or with its local values as world values.
    SceneObject& nested = Engine::Instantiate(original, &parent, Engine::ParentPose::KeepLocal);
    // With neither parent nor mode given, the world pose is kept: `nested` stands at (12, 4, 6)
    // under its parent and the copy stands there at the root.
    const auto& asRoot = Engine::Instantiate(nested).GetTransform();
    EXPECT_EQ(asRoot.GetParent(), nullptr);
    EXPECT_TRUE(Vector3::Approximately(asRoot.GetPosition(), {12, 4, 6}, 1e-4f));
    // Here the local (1, 2, 3) is kept instead, and with no parent to act on it, it is the world
    // position as well.
    const auto& localAsRoot = Engine::Instantiate(nested, nullptr, Engine::ParentPose::KeepLocal).GetTransform();
    EXPECT_TRUE(Vector3::Approximately(localAsRoot.GetPosition(), {1, 2, 3}, 1e-4f));
}

// A clone given its name has it before its first callback, and its children keep theirs; without
// one it is "<name>(Clone)".
TEST_F(InstantiateTest, AGivenNameHoldsFromTheFirstCallback) {
    SceneObject& original = SceneObject::Create("Original");
    auto& probe = original.AddComponent<TestSupport::Probe>();
    original.CreateChild("Child");
    SceneObject& parent = SceneObject::Create("Parent");
    struct Case {
        std::string_view name;
        const char* expected;
    };
    for (const Case& c : {Case{"Label", "Label"}, Case{"", "Original(Clone)"}}) {
        SCOPED_TRACE(c.expected);
        TestSupport::TakeProbeJournal();
        auto& copy = Engine::Instantiate(probe, &parent, Engine::ParentPose::KeepLocal, c.name);
        EXPECT_EQ(copy.GetSceneObject().GetName(), c.expected);
        EXPECT_EQ(copy.GetSceneObject().GetChild(0).GetName(), "Child");
        EXPECT_EQ(&copy.GetSceneObject().GetTransform().GetParent()->GetSceneObject(), &parent);
        if (c.name.empty()) continue;
        EXPECT_EQ(TestSupport::TakeProbeJournal(), (std::vector<std::string>{"Label.Awake", "Label.OnEnable"}));
    }
}

// A clone that comes alive at once (an active original under an active parent) runs the callbacks
// that the same tree made by hand runs when it is activated: in execution order, then creation, the
// disabled one woken but not enabled, nothing on an inactive child; and the same components are
// enabled in the scene afterwards.
TEST_F(InstantiateTest, AClonesActivationIsThatOfTheSameTreeMadeByHand) {
    const auto author = [](SceneObject& root) {
        root.AddComponent<TestSupport::OrderedProbe<10>>();
        root.AddComponent<TestSupport::OrderedProbe<-10>>();
        SceneObject& child = root.CreateChild("Child");
        child.AddComponent<TestSupport::Probe>().SetEnabled(false);
        child.AddComponent<TestSupport::OrderedProbe<-20>>();
        SceneObject& hidden = root.CreateChild("Hidden");
        hidden.AddComponent<TestSupport::Probe>();
        hidden.SetActive(false);
        root.CreateChild("Empty").CreateChild("Grandchild").AddComponent<TestSupport::OrderedProbe<-10>>();
    };
    SceneObject& holder = SceneObject::Create("Holder");
    holder.SetActive(false);
    SceneObject& original = holder.CreateChild("Piece");
    author(original);
    SceneObject& made = holder.CreateChild("Piece");
    author(made);
    SceneObject& parent = SceneObject::Create("Parent");
    TestSupport::TakeProbeJournal();

    SceneObject& clone = Engine::Instantiate(original, &parent, Engine::ParentPose::KeepLocal);
    const std::vector<std::string> clonedCalls = TestSupport::TakeProbeJournal();
    made.SetName(clone.GetName());
    made.GetTransform().SetParent(&parent.GetTransform(), Engine::ParentPose::KeepLocal);
    const std::vector<std::string> madeCalls = TestSupport::TakeProbeJournal();

    EXPECT_EQ(clonedCalls, madeCalls);
    EXPECT_EQ(clonedCalls.size(), 9u);
    const std::vector<Component*> clonedParts = clone.GetComponentsInChildren<Component>(true);
    const std::vector<Component*> madeParts = made.GetComponentsInChildren<Component>(true);
    ASSERT_EQ(clonedParts.size(), madeParts.size());
    for (std::size_t i = 0; i < madeParts.size(); ++i) {
        SCOPED_TRACE(i);
        const Component& cloned = *clonedParts[i];
        const Component& byHand = *madeParts[i];
        EXPECT_EQ(typeid(cloned), typeid(byHand));
        EXPECT_EQ(cloned.IsEnabled(), byHand.IsEnabled());
        EXPECT_EQ(cloned.IsActiveAndEnabled(), byHand.IsActiveAndEnabled());
    }
}

// A handle to a copy, whatever type it is held as, leads to the same copy that a dynamic cast finds.
TEST_F(InstantiateTest, HandlesOfEveryTypeLeadToTheCopyAsADynamicCastFindsIt) {
    SceneObject& original = SceneObject::Create("Original");
    auto& target = original.CreateChild("Child").AddComponent<PressableItem>();
    auto& views = original.AddComponent<Views>();
    views.asItself = target;
    views.asItem = static_cast<Item&>(target);
    views.asComponent = static_cast<Component&>(target);
    views.asObject = static_cast<Engine::Object&>(target);
    views.asInterface = static_cast<IPressable&>(target);

    auto& copy = Engine::Instantiate(views);
    auto* copied = copy.GetSceneObject().GetChild(0).GetComponent<PressableItem>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, &target);
    Engine::Object* copiedObject = copied;
    EXPECT_EQ(copy.asItself.Get(), dynamic_cast<PressableItem*>(copiedObject));
    EXPECT_EQ(copy.asItem.Get(), dynamic_cast<Item*>(copiedObject));
    EXPECT_EQ(copy.asComponent.Get(), dynamic_cast<Component*>(copiedObject));
    EXPECT_EQ(copy.asObject.Get(), copiedObject);
    EXPECT_EQ(copy.asInterface.Get(), dynamic_cast<IPressable*>(copiedObject));
    EXPECT_EQ(copy.asItem->value, 0);
    EXPECT_EQ(copy.asInterface->Presses(), 2);
}

// However many handles a clone takes, and however many of them come and go while it copies, each
// one left leads into the copy where its original led into the original, and the others stay.
TEST_F(InstantiateTest, ManyHandlesAreRepointedAsFewAre) {
    SceneObject& external = SceneObject::Create("External");
    Item& outside = external.AddComponent<Item>();
    for (const std::size_t count : {std::size_t{3}, std::size_t{32}, std::size_t{33}, std::size_t{64},
                                    std::size_t{65}, std::size_t{700}}) {
        SCOPED_TRACE(count);
        SceneObject& original = SceneObject::Create("Original");
        SceneObject& child = original.CreateChild("Child");
        auto& crowd = original.AddComponent<Crowd>();
        for (std::size_t i = 0; i < count; ++i) {
            Item& item = child.AddComponent<Item>();
            item.value = static_cast<int>(i);
            crowd.items.emplace_back(i % 3 == 2 ? outside : item);
        }
        crowd.last = crowd.items.front();

        auto& copy = Engine::Instantiate(crowd);
        const std::vector<Item*> copies = copy.GetSceneObject().GetChild(0).GetComponents<Item>();
        ASSERT_EQ(copies.size(), count);
        ASSERT_EQ(copy.items.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(copy.items[i].Get(), i % 3 == 2 ? &outside : copies[i]);
            EXPECT_EQ(crowd.items[i].Get(), i % 3 == 2 ? &outside : child.GetComponents<Item>()[i]);
        }
        EXPECT_EQ(copy.last.Get(), copies.front());
        Engine::DestroyImmediate(&original);
        Engine::DestroyImmediate(&copy.GetSceneObject());
    }
}
