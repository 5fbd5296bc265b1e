#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

class LayoutPartsTest : public TestSupport::RuntimeFixture {};

// How many of the object's components a layout measures.
std::size_t ElementCount(const Engine::SceneObject& object) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
        if (dynamic_cast<const Engine::ILayoutElement*>(&object.GetComponentAt(i)) != nullptr) ++count;
    return count;
}

// The parts as a sorting of every component gives them, as component places: elements, controllers
// (fitters first), layout elements, then the group.
std::vector<int> SortedPlaces(const Engine::SceneObject& object) {
    std::vector<int> elements, fitters, groups, layoutElements;
    int group = -1;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        const Engine::Component& component = object.GetComponentAt(i);
        const int place = static_cast<int>(i);
        if (dynamic_cast<const Engine::ILayoutElement*>(&component) != nullptr) elements.push_back(place);
        if (const auto* controller = dynamic_cast<const Engine::ILayoutController*>(&component))
            (controller->ControlsItself() ? fitters : groups).push_back(place);
        if (dynamic_cast<const Engine::LayoutElement*>(&component) != nullptr) layoutElements.push_back(place);
        if (group < 0 && dynamic_cast<const Engine::LayoutGroup*>(&component) != nullptr) group = place;
    }
    std::vector<int> places = elements;
    places.push_back(-2);
    places.insert(places.end(), fitters.begin(), fitters.end());
    places.insert(places.end(), groups.begin(), groups.end());
    places.push_back(-2);
    places.insert(places.end(), layoutElements.begin(), layoutElements.end());
    places.push_back(group);
    return places;
}

// The same of what the rectangle holds.
std::vector<int> HeldPlaces(const Engine::RectTransform& rect) {
    const Engine::SceneObject& object = rect.GetSceneObject();
    const auto placeOf = [&object](const Engine::Component* component) {
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
            if (&object.GetComponentAt(i) == component) return static_cast<int>(i);
        return -3;
    };
    const auto& parts = rect.GetLayoutParts();
    std::vector<int> places;
    for (const auto& entry : parts.Elements()) places.push_back(placeOf(entry.component));
    places.push_back(-2);
    for (const auto& entry : parts.Controllers()) places.push_back(placeOf(entry.component));
    places.push_back(-2);
    for (const auto* element : parts.LayoutElements()) places.push_back(placeOf(element));
    places.push_back(parts.Group() != nullptr ? placeOf(parts.Group()) : -1);
    return places;
}

}  // namespace

// The parts are sorted out again as components come, each listed once: nothing of an earlier
// sorting lingers.
TEST_F(LayoutPartsTest, PartsFollowTheComponentsAsTheyCome) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Panel");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    const auto& empty = rect.GetLayoutParts();
    EXPECT_EQ(empty.Group(), nullptr);
    EXPECT_TRUE(empty.Controllers().empty());
    EXPECT_EQ(empty.Elements().size(), ElementCount(object));

    auto& group = object.AddComponent<Engine::VerticalLayoutGroup>();
    {
        const auto& parts = rect.GetLayoutParts();
        EXPECT_EQ(parts.Group(), &group);
        ASSERT_EQ(parts.Controllers().size(), 1u);
        EXPECT_EQ(parts.Controllers()[0].component, &group);
        EXPECT_EQ(parts.Elements().size(), ElementCount(object));
    }

    auto& fitter = object.AddComponent<Engine::ContentSizeFitter>();
    auto& element = object.AddComponent<Engine::LayoutElement>();
    const auto& parts = rect.GetLayoutParts();
    EXPECT_EQ(parts.Group(), &group);
    ASSERT_EQ(parts.Controllers().size(), 2u);
    // The fitter sets its own rectangle before the group places the children.
    EXPECT_EQ(parts.Controllers()[0].component, &fitter);
    EXPECT_EQ(parts.Controllers()[1].component, &group);
    ASSERT_EQ(parts.LayoutElements().size(), 1u);
    EXPECT_EQ(parts.LayoutElements()[0], &element);
    EXPECT_EQ(parts.Elements().size(), ElementCount(object));
}

// A clone takes its parts from the places of its original's, and sorts them out itself whenever its
// components or the original's differ from what they were: either way it holds what sorting every
// component gives.
TEST_F(LayoutPartsTest, AClonesPartsAreWhatSortingItsComponentsGives) {
    struct Case {
        const char* name;
        // Before the clone is made, and to the clone before its parts are first asked for.
        std::function<void(Engine::SceneObject& original)> beforeCloning;
        std::function<void(Engine::SceneObject& clone)> beforeAsking;
    };
    const std::vector<Case> cases = {
        {"as sorted", {}, {}},
        {"a component added to the original since", [](Engine::SceneObject& o) { o.AddComponent<Engine::LayoutElement>(); }, {}},
        {"a component of the original destroyed since", [](Engine::SceneObject& o) { Engine::DestroyImmediate(o.GetComponent<Engine::Image>()); }, {}},
        {"a component added to the clone", {}, [](Engine::SceneObject& c) { c.AddComponent<Engine::LayoutElement>(); }},
        {"a component of the clone removed", {}, [](Engine::SceneObject& c) { Engine::DestroyImmediate(c.GetComponent<Engine::ContentSizeFitter>()); }},
        {"one removed and one added", {}, [](Engine::SceneObject& c) {
             Engine::DestroyImmediate(c.GetComponent<Engine::ContentSizeFitter>());
             c.AddComponent<Engine::Image>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& original = Engine::SceneObject::Create("Row");
        auto& rect = original.AddComponent<Engine::RectTransform>();
        original.AddComponent<Engine::Image>();
        original.AddComponent<Engine::VerticalLayoutGroup>();
        original.AddComponent<Engine::LayoutElement>();
        original.AddComponent<Engine::ContentSizeFitter>();
        EXPECT_EQ(HeldPlaces(rect), SortedPlaces(original));
        if (c.beforeCloning) c.beforeCloning(original);
        auto& clone = Engine::Instantiate(rect);
        if (c.beforeAsking) c.beforeAsking(clone.GetSceneObject());
        EXPECT_EQ(HeldPlaces(clone), SortedPlaces(clone.GetSceneObject()));
        // Asked again after a change, it follows the change.
        clone.GetSceneObject().AddComponent<Engine::LayoutElement>();
        EXPECT_EQ(HeldPlaces(clone), SortedPlaces(clone.GetSceneObject()));
        Engine::DestroyImmediate(&clone.GetSceneObject());
        Engine::DestroyImmediate(&original);
    }
}

// Objects whose lists outgrew their room give their heap blocks back when they end, in any order and
// among objects whose lists never did (a leak shows in the sanitized build), and their clones sort
// their own parts out.
TEST_F(LayoutPartsTest, ListsThatOutgrewTheirRoomAreGivenBackWhenTheirObjectEnds) {
    const auto make = [](const char* name, int layoutElements) -> Engine::RectTransform& {
        Engine::SceneObject& object = Engine::SceneObject::Create(name);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::VerticalLayoutGroup>();
        for (int i = 0; i < layoutElements; ++i) object.AddComponent<Engine::LayoutElement>();
        EXPECT_EQ(HeldPlaces(rect), SortedPlaces(object)) << name;
        return rect;
    };
    Engine::RectTransform& first = make("First", 4);
    Engine::RectTransform& small = make("Small", 1);
    Engine::RectTransform& second = make("Second", 5);
    auto& clone = Engine::Instantiate(second);
    EXPECT_EQ(HeldPlaces(clone), SortedPlaces(clone.GetSceneObject()));
    Engine::DestroyImmediate(&first.GetSceneObject());
    Engine::DestroyImmediate(&small.GetSceneObject());
    EXPECT_EQ(HeldPlaces(second), SortedPlaces(second.GetSceneObject()));
    Engine::DestroyImmediate(&second.GetSceneObject());
    EXPECT_EQ(HeldPlaces(clone), SortedPlaces(clone.GetSceneObject()));
    Engine::DestroyImmediate(&clone.GetSceneObject());
}

// Whatever order the components come in, and whether the parts fit the rectangle's own room or
// outgrow it (four slots: a row's group and layout element, as elements and as controller and
// layout element), the parts are what sorting every component gives.
TEST_F(LayoutPartsTest, PartsInAnyOrderAndAnyNumberAreWhatSortingGives) {
    using Add = std::function<void(Engine::SceneObject&)>;
    const Add group = [](Engine::SceneObject& o) { o.AddComponent<Engine::VerticalLayoutGroup>(); };
    const Add fitter = [](Engine::SceneObject& o) { o.AddComponent<Engine::ContentSizeFitter>(); };
    const Add element = [](Engine::SceneObject& o) { o.AddComponent<Engine::LayoutElement>(); };
    const Add image = [](Engine::SceneObject& o) { o.AddComponent<Engine::Image>(); };
    struct Case {
        const char* name;
        std::vector<Add> components;
    };
    const std::vector<Case> cases = {
        {"a cell: one slot", {element}},
        {"a row: four slots", {image, group, element}},
        {"a fitter after a group goes first: three slots", {group, fitter}},
        {"a fitter, a group and a layout element: five slots", {element, group, fitter}},
        {"layout elements only: six slots", {element, element, element}},
        {"everything twice", {group, fitter, element, image, element, group}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& object = Engine::SceneObject::Create("Object");
        auto& rect = object.AddComponent<Engine::RectTransform>();
        for (const Add& add : c.components) {
            add(object);
            EXPECT_EQ(HeldPlaces(rect), SortedPlaces(object));
        }
        auto& clone = Engine::Instantiate(rect);
        EXPECT_EQ(HeldPlaces(clone), SortedPlaces(clone.GetSceneObject()));
        Engine::DestroyImmediate(&clone.GetSceneObject());
        Engine::DestroyImmediate(&object);
    }
}

// A prototype prepared for copies (LayoutRebuilder::PrepareCopies) and never laid out hands its
// copies, at every depth, the parts sorting their components gives, also when something below it
// changed after it was prepared.
TEST_F(LayoutPartsTest, CopiesOfAPreparedPrototypeHoldWhatSortingGivesAtEveryDepth) {
    struct Case {
        const char* name;
        std::function<void(Engine::SceneObject& prototype)> afterPreparing;
    };
    const std::vector<Case> cases = {
        {"as prepared", {}},
        {"a label given a layout element since", [](Engine::SceneObject& p) { p.GetChild(1).AddComponent<Engine::LayoutElement>(); }},
        {"a nested group removed since",
         [](Engine::SceneObject& p) { Engine::DestroyImmediate(p.GetChild(0).GetComponent<Engine::VerticalLayoutGroup>()); }},
    };
    // Every rectangle of the tree, depth first.
    const std::function<void(const Engine::SceneObject&, std::vector<const Engine::RectTransform*>&)> rects =
        [&rects](const Engine::SceneObject& object, std::vector<const Engine::RectTransform*>& into) {
            into.push_back(Engine::RectTransform::Of(object));
            for (std::size_t i = 0; i < object.GetChildCount(); ++i) rects(object.GetChild(i), into);
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& prototype = Engine::SceneObject::Create("Card");
        auto& rect = prototype.AddComponent<Engine::RectTransform>();
        prototype.AddComponent<Engine::Image>();
        prototype.AddComponent<Engine::LayoutElement>();
        Engine::SceneObject& box = prototype.CreateChild("Box");
        box.AddComponent<Engine::RectTransform>();
        box.AddComponent<Engine::VerticalLayoutGroup>();
        box.AddComponent<Engine::ContentSizeFitter>();
        box.CreateChild("Inner").AddComponent<Engine::RectTransform>();
        box.GetChild(0).AddComponent<Engine::LayoutElement>();
        prototype.CreateChild("Label").AddComponent<Engine::RectTransform>();
        prototype.GetChild(1).AddComponent<Engine::Image>();
        Engine::LayoutRebuilder::PrepareCopies(rect);
        if (c.afterPreparing) c.afterPreparing(prototype);
        auto& copy = Engine::Instantiate(rect);
        std::vector<const Engine::RectTransform*> held;
        rects(copy.GetSceneObject(), held);
        ASSERT_EQ(held.size(), 4u);
        for (const Engine::RectTransform* below : held) {
            SCOPED_TRACE(below->GetSceneObject().GetName());
            EXPECT_EQ(HeldPlaces(*below), SortedPlaces(below->GetSceneObject()));
        }
        Engine::DestroyImmediate(&copy.GetSceneObject());
        Engine::DestroyImmediate(&prototype);
    }
}
