#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "DataViz/Visualization/Elements/SummaryCardElement.h"
#include "DataViz/Visualization/Elements/TableRowElement.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Engine::Component;
using Engine::SceneObject;

// The values a label, a cell or a card is seen with from outside, component by component.
void ExpectSameComponent(const Component& made, const Component& cloned) {
    ASSERT_EQ(typeid(made), typeid(cloned));
    EXPECT_EQ(made.IsEnabled(), cloned.IsEnabled());
    EXPECT_EQ(made.IsActiveAndEnabled(), cloned.IsActiveAndEnabled());
    if (const auto* transform = dynamic_cast<const Engine::Transform*>(&made)) {
        const auto& other = static_cast<const Engine::Transform&>(cloned);
        EXPECT_EQ(transform->GetLocalPosition(), other.GetLocalPosition());
        EXPECT_EQ(transform->GetLocalScale(), other.GetLocalScale());
        const Engine::Quaternion a = transform->GetLocalRotation();
        const Engine::Quaternion b = other.GetLocalRotation();
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
    }
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(&made)) {
        const auto& other = static_cast<const Engine::RectTransform&>(cloned);
        EXPECT_EQ(rect->GetAnchorMin(), other.GetAnchorMin());
        EXPECT_EQ(rect->GetAnchorMax(), other.GetAnchorMax());
        EXPECT_EQ(rect->GetPivot(), other.GetPivot());
        EXPECT_EQ(rect->GetSizeDelta(), other.GetSizeDelta());
        EXPECT_EQ(rect->GetAnchoredPosition(), other.GetAnchoredPosition());
    }
    if (const auto* graphic = dynamic_cast<const Engine::Graphic*>(&made)) {
        const auto& other = static_cast<const Engine::Graphic&>(cloned);
        EXPECT_EQ(graphic->color, other.color);
        EXPECT_EQ(graphic->raycastTarget, other.raycastTarget);
        EXPECT_EQ(graphic->DrawsOnCanvas(), other.DrawsOnCanvas());
    }
    if (const auto* label = dynamic_cast<const Engine::TextLabel*>(&made)) {
        const auto& other = static_cast<const Engine::TextLabel&>(cloned);
        EXPECT_EQ(label->text.Get(), other.text.Get());
        EXPECT_EQ(label->fontSize.Get(), other.fontSize.Get());
        EXPECT_EQ(label->fontStyle.Get(), other.fontStyle.Get());
        EXPECT_EQ(label->enableWordWrapping.Get(), other.enableWordWrapping.Get());
        EXPECT_EQ(label->horizontalAlignment, other.horizontalAlignment);
        EXPECT_EQ(label->verticalAlignment, other.verticalAlignment);
        EXPECT_EQ(label->enableAutoSizing, other.enableAutoSizing);
        EXPECT_EQ(label->fontSizeMin, other.fontSizeMin);
        EXPECT_EQ(label->fontSizeMax, other.fontSizeMax);
        // What is derived from the values, too.
        EXPECT_EQ(label->GetPreferredValues(), other.GetPreferredValues());
    }
}

// The same objects with the same names, states and components in the same order.
void ExpectSameTree(const SceneObject& made, const SceneObject& cloned) {
    SCOPED_TRACE(made.GetName());
    EXPECT_EQ(made.GetName(), cloned.GetName());
    EXPECT_EQ(made.IsActiveSelf(), cloned.IsActiveSelf());
    EXPECT_EQ(made.IsActiveInHierarchy(), cloned.IsActiveInHierarchy());
    EXPECT_EQ(made.GetLayer(), cloned.GetLayer());
    EXPECT_EQ(made.GetTag(), cloned.GetTag());
    ASSERT_EQ(made.GetComponentCount(), cloned.GetComponentCount());
    for (std::size_t i = 0; i < made.GetComponentCount(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameComponent(made.GetComponentAt(i), cloned.GetComponentAt(i));
        EXPECT_EQ(&cloned.GetComponentAt(i).GetSceneObject(), &cloned);
    }
    ASSERT_EQ(made.GetChildCount(), cloned.GetChildCount());
    for (std::size_t i = 0; i < made.GetChildCount(); ++i) ExpectSameTree(made.GetChild(i), cloned.GetChild(i));
}

// A piece the application clones from its template: how a scene authors the template under a stage,
// and where in it the piece is.
struct Case {
    const char* name;
    std::function<SceneObject&(SceneObject& stage)> author;
};

SceneObject& WorldLabel(SceneObject& stage) {
    return DataViz::Scenes::ChartStyleTemplate::Author(stage).WorldText->GetSceneObject();
}
SceneObject& TableRow(SceneObject& stage) {
    return DataViz::Scenes::TableTemplate::Author(&stage).view.rowTemplate->GetSceneObject();
}
SceneObject& SummaryCard(SceneObject& stage) {
    // The view finds its card template itself, when it first builds.
    auto& view = DataViz::Scenes::SummaryTemplate::Author(&stage);
    auto* card = view.GetComponentInChildren<DataViz::Visualization::Elements::SummaryCardElement>(true);
    if (card == nullptr) throw std::logic_error("the summary template has no card");
    return card->GetSceneObject();
}

// A probe on the piece and on each object below it, first among their components' callbacks.
void Probe(SceneObject& object) {
    object.AddComponent<TestSupport::OrderedProbe<-1000>>();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) Probe(object.GetChild(i));
}

class TemplateCloneTest : public TestSupport::RuntimeFixture {};

}  // namespace

// A labelled bar's label, a table row and a summary card as cloned from their templates (and
// activated, as the views do) are what the general path makes of a second template: the same
// objects, components in the same order with the same values and enabled states, and the same
// callbacks in the same order as they come alive.
TEST_F(TemplateCloneTest, AClonedPieceIsWhatTheGeneralPathMakes) {
    for (const Case& c : {Case{"world label", &WorldLabel}, Case{"table row", &TableRow}, Case{"summary card", &SummaryCard}}) {
        SCOPED_TRACE(c.name);
        SceneObject& original = c.author(SceneObject::Create("ClonedStage"));
        SceneObject& second = c.author(SceneObject::Create("MadeStage"));
        Probe(original);
        Probe(second);
        SceneObject& clonedHost = SceneObject::Create("Host");
        SceneObject& madeHost = SceneObject::Create("Host");
        TestSupport::TakeProbeJournal();

        SceneObject& clone = Engine::Instantiate(original, &clonedHost, Engine::ParentPose::KeepLocal);
        clone.SetActive(true);
        const std::vector<std::string> clonedCalls = TestSupport::TakeProbeJournal();

        // The general path: the second template itself is moved out and activated.
        second.SetName(clone.GetName());
        second.GetTransform().SetParent(&madeHost.GetTransform(), Engine::ParentPose::KeepLocal);
        second.SetActive(true);
        const std::vector<std::string> madeCalls = TestSupport::TakeProbeJournal();

        EXPECT_FALSE(madeCalls.empty());
        EXPECT_EQ(clonedCalls, madeCalls);
        ExpectSameTree(second, clone);
    }
}
