#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Component;
using Engine::SceneObject;

namespace {

class Numbered : public Component {
public:
    int number = 0;
};
class OtherPart : public Component {};
// Takes the plain transform's place, as a UI rectangle does.
class WiderTransform : public Engine::Transform {};

class HierarchyStorageTest : public TestSupport::RuntimeFixture {
protected:
    // The children's names in order, checking that each knows its place.
    static std::vector<std::string> Children(const SceneObject& parent) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < parent.GetChildCount(); ++i) {
            const SceneObject& child = parent.GetChild(i);
            EXPECT_EQ(child.GetSiblingIndex(), i) << child.GetName();
            EXPECT_EQ(child.GetParent(), &parent) << child.GetName();
            names.push_back(child.GetName());
        }
        EXPECT_THROW(parent.GetChild(parent.GetChildCount()), std::out_of_range);
        return names;
    }
    // Each component's type name and, for a Numbered one, its number, in order.
    static std::vector<std::string> Parts(const SceneObject& object) {
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            EXPECT_EQ(&component.GetSceneObject(), &object);
            const auto* numbered = dynamic_cast<const Numbered*>(&component);
            parts.push_back(numbered != nullptr ? std::to_string(numbered->number) : typeid(component).name());
        }
        EXPECT_EQ(&object.GetComponentAt(0), &object.GetTransform()) << "the transform comes first";
        EXPECT_THROW(object.GetComponentAt(object.GetComponentCount()), std::out_of_range);
        return parts;
    }
    static std::vector<std::string> Numbers(int from, int to) {
        std::vector<std::string> numbers;
        for (int i = from; i < to; ++i) numbers.push_back(std::to_string(i));
        return numbers;
    }
};

}  // namespace

// A leaf holds no list of children: the first child makes one, the last one to go frees it, and
// each step in between keeps the order and every sibling index.
TEST_F(HierarchyStorageTest, ChildrenKeepTheirOrderFromTheFirstAddedToTheLastRemoved) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& other = SceneObject::Create("Other");
    std::vector<SceneObject*> made;
    const auto make = [&](const std::string& name) { made.push_back(&parent.CreateChild(name)); };
    const auto move = [](SceneObject* object, SceneObject* to) {
        object->GetTransform().SetParent(to != nullptr ? &to->GetTransform() : nullptr, Engine::ParentPose::KeepLocal);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> parent;
        std::vector<std::string> other;
    };
    const std::vector<Change> steps = {
        {"a leaf", [] {}, {}, {}},
        {"the first child", [&] { make("0"); }, {"0"}, {}},
        {"the last child destroyed at once", [&] { Engine::DestroyImmediate(made[0]); }, {}, {}},
        {"a child after the list was freed", [&] { make("1"); }, {"1"}, {}},
        {"the only child moved away", [&] { move(made[1], &other); }, {}, {"1"}},
        {"and moved back", [&] { move(made[1], &parent); }, {"1"}, {}},
        {"many children",
         [&] {
             for (int i = 2; i < 40; ++i) make(std::to_string(i));
         },
         Numbers(1, 40),
         {}},
        {"the middle moved away, the end destroyed",
         [&] {
             for (int i = 10; i < 20; ++i) move(made[static_cast<std::size_t>(i)], &other);
             Engine::DestroyImmediate(made[39]);
             Engine::DestroyImmediate(made[1]);
         },
         [] {
             auto names = Numbers(2, 10);
             for (const auto& name : Numbers(20, 39)) names.push_back(name);
             return names;
         }(),
         Numbers(10, 20)},
        {"one put first, one added",
         [&] {
             made[30]->SetSiblingIndex(0);
             make("new");
         },
         [] {
             std::vector<std::string> names{"30"};
             for (const auto& name : Numbers(2, 10)) names.push_back(name);
             for (int i = 20; i < 39; ++i)
                 if (i != 30) names.push_back(std::to_string(i));
             names.push_back("new");
             return names;
         }(),
         Numbers(10, 20)},
        {"every child moved to the other",
         [&] {
             while (parent.GetChildCount() > 0) move(&parent.GetChild(0), &other);
         },
         {},
         [] {
             std::vector<std::string> names = Numbers(10, 20);
             names.push_back("30");
             for (const auto& name : Numbers(2, 10)) names.push_back(name);
             for (int i = 20; i < 39; ++i)
                 if (i != 30) names.push_back(std::to_string(i));
             names.push_back("new");
             return names;
         }()},
    };
    for (const Change& step : steps) {
        step.apply();
        EXPECT_EQ(Children(parent), step.parent) << step.what;
        EXPECT_EQ(Children(other), step.other) << step.what;
    }
    // Destroyed at the frame's end, they count until then.
    const std::size_t count = other.GetChildCount();
    for (std::size_t i = 0; i < count; i += 2) Engine::Destroy(&other.GetChild(i));
    EXPECT_EQ(other.GetChildCount(), count);
    Step(1, 0.0);
    EXPECT_EQ(other.GetChildCount(), count / 2);
    EXPECT_EQ(Children(other).front(), "11");
    const std::size_t roots = ActiveScene().GetRootCount();
    Engine::DestroyImmediate(&other);
    ASSERT_EQ(ActiveScene().GetRootCount(), roots - 1);
    EXPECT_EQ(&ActiveScene().GetRoot(roots - 2), &parent);
}

// A clone is sized from its original: with or without children, with few or many components, and
// it grows like any other object afterwards.
TEST_F(HierarchyStorageTest, AClonesChildrenAndComponentsComeInTheOriginalsOrder) {
    SceneObject& leaf = SceneObject::Create("Leaf");
    leaf.AddComponent<Numbered>().number = 1;
    leaf.AddComponent<OtherPart>();

    SceneObject& tree = SceneObject::Create("Tree");
    tree.AddComponent<WiderTransform>();
    for (int i = 0; i < 20; ++i) tree.AddComponent<Numbered>().number = i;
    for (int i = 0; i < 5; ++i) {
        SceneObject& child = tree.CreateChild("Child " + std::to_string(i));
        child.AddComponent<Numbered>().number = 100 + i;
        if (i == 2) child.CreateChild("Grandchild");
    }
    // Its list of children had holes when it was cloned.
    Engine::DestroyImmediate(&tree.GetChild(1));

    SceneObject& emptied = SceneObject::Create("Emptied");
    Engine::DestroyImmediate(&emptied.CreateChild("Gone"));

    for (SceneObject* original : {&leaf, &tree, &emptied}) {
        SceneObject& clone = Engine::Instantiate(*original);
        SceneObject& cloneOfClone = Engine::Instantiate(clone);
        for (SceneObject* copy : {&clone, &cloneOfClone}) {
            ASSERT_EQ(copy->GetChildCount(), original->GetChildCount()) << original->GetName();
            EXPECT_EQ(Parts(*copy), Parts(*original)) << original->GetName();
            for (std::size_t i = 0; i < original->GetChildCount(); ++i) {
                EXPECT_EQ(copy->GetChild(i).GetName(), original->GetChild(i).GetName());
                EXPECT_EQ(copy->GetChild(i).GetSiblingIndex(), i);
                EXPECT_EQ(Parts(copy->GetChild(i)), Parts(original->GetChild(i)));
                EXPECT_EQ(copy->GetChild(i).GetChildCount(), original->GetChild(i).GetChildCount());
            }
        }
        // Grown past the size it was made with.
        for (int i = 0; i < 3; ++i) {
            clone.AddComponent<Numbered>().number = 1000 + i;
            clone.CreateChild("Later " + std::to_string(i));
        }
        std::vector<std::string> parts = Parts(*original);
        for (int i = 0; i < 3; ++i) parts.push_back(std::to_string(1000 + i));
        EXPECT_EQ(Parts(clone), parts) << original->GetName();
        EXPECT_EQ(Children(clone).back(), "Later 2");
        EXPECT_EQ(clone.GetChildCount(), original->GetChildCount() + 3);
    }
    EXPECT_TRUE(dynamic_cast<WiderTransform*>(&tree.GetTransform()) != nullptr);
}

// Many components spill past what an object is made with; removing some from the middle, the start
// and the end keeps the rest in order, and searches see exactly what is left.
TEST_F(HierarchyStorageTest, ManyComponentsKeepTheirOrderThroughRemovalsAndATransformReplaced) {
    SceneObject& object = SceneObject::Create("Crowded");
    std::vector<Numbered*> added;
    for (int i = 0; i < 64; ++i) {
        added.push_back(&object.AddComponent<Numbered>());
        added.back()->number = i;
    }
    const auto versionBefore = object.GetComponentsVersion();
    for (int i : {0, 31, 32, 63}) Engine::DestroyImmediate(added[static_cast<std::size_t>(i)]);
    EXPECT_GT(object.GetComponentsVersion(), versionBefore);
    object.AddComponent<WiderTransform>();

    std::vector<std::string> expected{typeid(WiderTransform).name()};
    for (int i = 1; i < 63; ++i)
        if (i != 31 && i != 32) expected.push_back(std::to_string(i));
    EXPECT_EQ(Parts(object), expected);
    EXPECT_EQ(object.GetComponent<Numbered>()->number, 1);
    const std::vector<Numbered*> found = object.GetComponents<Numbered>();
    ASSERT_EQ(found.size(), expected.size() - 1);
    EXPECT_EQ(found.back()->number, 62);
    EXPECT_EQ(Parts(Engine::Instantiate(object)), expected);

    // Destroyed at the frame's end instead, they go the same way.
    for (Numbered* numbered : object.GetComponents<Numbered>())
        if (numbered->number % 2 == 0) Engine::Destroy(numbered);
    Step(1, 0.0);
    expected = {typeid(WiderTransform).name()};
    for (int i = 1; i < 63; i += 2)
        if (i != 31) expected.push_back(std::to_string(i));
    EXPECT_EQ(Parts(object), expected);
}
