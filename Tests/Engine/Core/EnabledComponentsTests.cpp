#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::EnabledComponents;
using Engine::SceneObject;

namespace {

class Collider : public Engine::Component {
public:
    using EnabledLists = Engine::ComponentList<Collider>;
    // How many colliders were listed while this one's OnEnable and OnDisable ran.
    std::size_t listedInEnable = 0;
    std::size_t listedInDisable = 0;

protected:
    // A collider is listed before its OnEnable runs, so the count includes itself: the first one
    // enabled reads 1.
    void OnEnable() override { listedInEnable = EnabledComponents<Collider>::Count(); }
    // It is off the list before its OnDisable runs, so only the others are counted.
    void OnDisable() override { listedInDisable = EnabledComponents<Collider>::Count(); }
};
// Listed as a collider by inheritance, and in a list of its own.
class BoxCollider : public Collider {
public:
    using EnabledLists = Engine::ComponentList<Collider, BoxCollider>;
};

// Not a Component itself: the list holds interface pointers, so a reader needs no knowledge of the
// component type behind them.
class IRaycaster {
public:
    using EnabledLists = Engine::ComponentList<IRaycaster>;
    virtual ~IRaycaster() = default;
    virtual int Layer() const = 0;
};
class GraphicRaycaster : public Engine::Component, public IRaycaster {
public:
    int Layer() const override { return 5; }
};

class EnabledComponentsTest : public TestSupport::RuntimeFixture {
protected:
    // Keeps the order of the list, so one comparison with the expected names checks both
    // membership and order.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) names.push_back(collider->GetName());
        return names;
    }
    static std::vector<std::string> Colliders() { return Names(EnabledComponents<Collider>::All()); }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(EnabledComponentsTest, ListedWhileEnabledOnActiveObjectsInTheOrderEnabled) {
    Collider& a = SceneObject::Create("A").AddComponent<Collider>();
    Collider& b = SceneObject::Create("B").AddComponent<BoxCollider>();
    SceneObject& sleeping = SceneObject::Create("Sleeping");
    // Inactive before the collider is added, so that collider stays out of the list until a later
    // stage activates the object.
    sleeping.SetActive(false);
    sleeping.AddComponent<Collider>();
    Collider& c = SceneObject::Create("C").AddComponent<Collider>();
    EXPECT_EQ(Colliders(), (Strings{"A", "B", "C"}));
    EXPECT_EQ(a.listedInEnable, 1u);  // listed when its OnEnable runs

    struct Stage {
        const char* what;
        std::function<void()> act;
        Strings expected;
    };
    const std::vector<Stage> stages = {
        {"disabled", [&] { b.SetEnabled(false); }, {"A", "C"}},
        {"enabled again: now last", [&] { b.SetEnabled(true); }, {"A", "C", "B"}},
        {"its object deactivated", [&] { a.GetSceneObject().SetActive(false); }, {"C", "B"}},
        {"an inactive one activated", [&] { sleeping.SetActive(true); }, {"C", "B", "Sleeping"}},
        {"destroyed", [&] {
             // Destroy is deferred, so a frame has to run before the list is read.
             Engine::Destroy(&c.GetSceneObject());
             Step(1, 0.0);
         }, {"B", "Sleeping"}},
        {"cloned", [&] { Engine::Instantiate(b.GetSceneObject()); }, {"B", "Sleeping", "B(Clone)"}},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.what);
        // Read before the act, because every stage has to move the counter. A reader that kept a
        // copy of the list can then tell that it is stale.
        const auto changes = EnabledComponents<Collider>::Changes();
        stage.act();
        EXPECT_EQ(Colliders(), stage.expected);
        EXPECT_GT(EnabledComponents<Collider>::Changes(), changes);
    }
    // The list was A, C, B when A's object was deactivated; with A taken off, 2 remain.
    EXPECT_EQ(a.listedInDisable, 2u);  // already gone from the list when its OnDisable runs

    // A derived type's own list, and an interface's.
    const auto boxes = EnabledComponents<BoxCollider>::All();
    // B and its clone; the plain colliders are not in this list. It is an ASSERT because the next
    // line indexes the vector.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], &b);
    const auto colliderChanges = EnabledComponents<Collider>::Changes();
    GraphicRaycaster& raycaster = SceneObject::Create("Canvas").AddComponent<GraphicRaycaster>();
    EXPECT_EQ(EnabledComponents<Collider>::Changes(), colliderChanges);  // another list's change
    // The address converts to that of the object's IRaycaster part, which is the pointer the list
    // holds.
    ASSERT_EQ(EnabledComponents<IRaycaster>::All(), (std::vector<IRaycaster*>{&raycaster}));
    EXPECT_EQ(EnabledComponents<IRaycaster>::All()[0]->Layer(), 5);

    // An unload empties the lists.
    LoadScene([](Engine::Scene&) {});
    EXPECT_EQ(EnabledComponents<Collider>::Count(), 0u);
    EXPECT_EQ(EnabledComponents<IRaycaster>::Count(), 0u);
}

// Removals leave holes that are closed up later; the order must survive that.
TEST_F(EnabledComponentsTest, ManyRemovalsKeepTheOrder) {
    std::vector<Collider*> colliders;
    for (int i = 0; i < 100; ++i)
        colliders.push_back(&SceneObject::Create(std::to_string(i)).AddComponent<Collider>());
    Strings expected;
    for (int i = 0; i < 100; ++i) {
        // Takes out 0, 3, ... 99, which is 34 of the 100, and leaves 66 in creation order.
        if (i % 3 == 0)
            colliders[static_cast<std::size_t>(i)]->SetEnabled(false);
        else
            expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(Colliders(), expected);
    // These 34 come back at the end, not in their old places. Then 1, 4, ... 97 go, which leaves
    // 2, 5, ... 98 followed by 0, 3, ... 99: 33 + 34 = 67.
    for (int i = 0; i < 100; i += 3) colliders[static_cast<std::size_t>(i)]->SetEnabled(true);
    for (int i = 1; i < 100; i += 3) colliders[static_cast<std::size_t>(i)]->SetEnabled(false);
    expected.clear();
    for (int i = 2; i < 100; i += 3) expected.push_back(std::to_string(i));
    for (int i = 0; i < 100; i += 3) expected.push_back(std::to_string(i));
    EXPECT_EQ(Colliders(), expected);
    // The count must not include places that removals left empty.
    EXPECT_EQ(EnabledComponents<Collider>::Count(), expected.size());
}

// Removals from the end back, past a hole in the middle, and additions after them keep the order
// and leave every remaining component removable.
TEST_F(EnabledComponentsTest, RemovalsFromTheEndBackKeepTheOrder) {
    std::vector<Collider*> colliders;
    for (int i = 0; i < 20; ++i)
        colliders.push_back(&SceneObject::Create(std::to_string(i)).AddComponent<Collider>());
    colliders[3]->SetEnabled(false);
    for (int i = 19; i >= 10; --i) colliders[static_cast<std::size_t>(i)]->SetEnabled(false);
    colliders[15]->SetEnabled(true);
    colliders[4]->SetEnabled(false);
    colliders[0]->SetEnabled(false);
    Strings expected = {"1", "2"};
    for (int i = 5; i < 10; ++i) expected.push_back(std::to_string(i));
    expected.push_back("15");
    EXPECT_EQ(Colliders(), expected);
    EXPECT_EQ(EnabledComponents<Collider>::Count(), expected.size());
    for (int i = 9; i >= 5; --i) colliders[static_cast<std::size_t>(i)]->SetEnabled(false);
    colliders[2]->SetEnabled(false);
    EXPECT_EQ(Colliders(), (Strings{"1", "15"}));
    EXPECT_EQ(EnabledComponents<Collider>::Count(), 2u);
}
