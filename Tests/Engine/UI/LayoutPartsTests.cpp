#include <gtest/gtest.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutElement.h"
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

}  // namespace

// The parts are sorted out again as components come, each listed once: nothing of an earlier
// sorting lingers.
TEST_F(LayoutPartsTest, PartsFollowTheComponentsAsTheyCome) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Panel");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    const auto& empty = rect.GetLayoutParts();
    EXPECT_EQ(empty.group, nullptr);
    EXPECT_TRUE(empty.controllers.empty());
    EXPECT_EQ(empty.elements.size(), ElementCount(object));

    auto& group = object.AddComponent<Engine::VerticalLayoutGroup>();
    {
        const auto& parts = rect.GetLayoutParts();
        EXPECT_EQ(parts.group, &group);
        ASSERT_EQ(parts.controllers.size(), 1u);
        EXPECT_EQ(parts.controllers[0].component, &group);
        EXPECT_EQ(parts.elements.size(), ElementCount(object));
    }

    auto& fitter = object.AddComponent<Engine::ContentSizeFitter>();
    auto& element = object.AddComponent<Engine::LayoutElement>();
    const auto& parts = rect.GetLayoutParts();
    EXPECT_EQ(parts.group, &group);
    ASSERT_EQ(parts.controllers.size(), 2u);
    // The fitter sets its own rectangle before the group places the children.
    EXPECT_EQ(parts.controllers[0].component, &fitter);
    EXPECT_EQ(parts.controllers[1].component, &group);
    ASSERT_EQ(parts.layoutElements.size(), 1u);
    EXPECT_EQ(parts.layoutElements[0], &element);
    EXPECT_EQ(parts.elements.size(), ElementCount(object));
}
