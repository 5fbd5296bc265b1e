#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::SceneObject;
using Engine::Vector2;

namespace {

// The cast is unchecked: call this only for a component whose object has a RectTransform as its
// transform.
Engine::RectTransform& RectOf(const Engine::Component& component) {
    return static_cast<Engine::RectTransform&>(component.GetTransform());
}

// A child of fixed size that counts how often a layout measured it: once per pass of its layout.
class CountingElement final : public Engine::Component, public Engine::ILayoutElement {
public:
    using RequiredComponents = Engine::ComponentList<Engine::RectTransform>;

    // Counts in the horizontal step alone; counting the vertical one as well would make two of a
    // single pass.
    void CalculateLayoutInputHorizontal() override { ++*passes; }
    // The sizes are constants, so this child never gives a reason for a new layout itself.
    float MinWidth() const override { return 10; }
    float PreferredWidth() const override { return 10; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 10; }
    float PreferredHeight() const override { return 10; }
    float FlexibleHeight() const override { return -1; }
    int Passes() const { return *passes; }

private:
    // The tests compare two readings and never rely on the absolute count, so the value a clone
    // starts with does not matter.
    Engine::Transient<int> passes;
};

// A canvas with one layout: a column of a counting child, a label, an element, a grid with a cell,
// and a row sized by a fitter.
class PendingLayoutTest : public TestSupport::RuntimeFixture {
protected:
    PendingLayoutTest() {
        canvas = &SceneObject::Create("Canvas").AddComponent<Engine::Canvas>();
        canvas->GetRectTransform().SetSizeDelta({400, 600});
        SceneObject& columnObject = canvas->GetSceneObject().CreateChild("Column");
        column = &columnObject.AddComponent<Engine::VerticalLayoutGroup>();
        // Stretched over the canvas with no size delta, the column takes its size from the canvas.
        // A change of the canvas's size therefore reaches the layout through the anchors.
        column->GetRectTransform().SetAnchors({0, 0}, {1, 1});
        column->GetRectTransform().SetSizeDelta({0, 0});
        column->childControlWidth = column->childControlHeight = true;
        column->childForceExpandHeight = false;
        // The order of the children matters: the clone test finds the counter at index 0 and the
        // label at 1, and the test of plain values expects the label directly below the counter.
        counter = &columnObject.CreateChild("Counter").AddComponent<CountingElement>();
        label = &columnObject.CreateChild("Label").AddComponent<Engine::UiTextLabel>();
        label->text = "Households";
        label->fontSize = 20;
        element = &columnObject.CreateChild("Element").AddComponent<Engine::LayoutElement>();
        element->preferredHeight = 30;
        SceneObject& gridObject = columnObject.CreateChild("Grid");
        grid = &gridObject.AddComponent<Engine::GridLayoutGroup>();
        grid->cellSize = {40, 40};
        gridObject.CreateChild("Cell").AddComponent<Engine::LayoutElement>();
        SceneObject& rowObject = columnObject.CreateChild("Row");
        rowObject.AddComponent<Engine::HorizontalLayoutGroup>();
        fitter = &rowObject.AddComponent<Engine::ContentSizeFitter>();
        // Uses up the layout caused by building the tree; otherwise the first PassesAfter would
        // count it.
        Step();
    }

    // The passes of the column's layout in the frame after change.
    int PassesAfter(const std::function<void()>& change) {
        // Needs a settled tree: a layout still pending from earlier would be counted as if this
        // change had caused it.
        const int before = counter->Passes();
        change();
        Step();
        return counter->Passes() - before;
    }

    Engine::Canvas* canvas = nullptr;
    Engine::VerticalLayoutGroup* column = nullptr;
    CountingElement* counter = nullptr;
    Engine::UiTextLabel* label = nullptr;
    Engine::LayoutElement* element = nullptr;
    Engine::GridLayoutGroup* grid = nullptr;
    Engine::ContentSizeFitter* fitter = nullptr;
};

}  // namespace

TEST_F(PendingLayoutTest, FramesWithoutAChangeLayNothingOutAndEachKindOfChangeLaysOutOnce) {
    // Idle frames first, to show that the fixture is settled and that a layout does not mark
    // itself as pending again.
    EXPECT_EQ(PassesAfter([] {}), 0);
    EXPECT_EQ(PassesAfter([] {}), 0);

    SceneObject& columnObject = column->GetSceneObject();
    struct Change {
        const char* name;
        std::function<void()> apply;
        // A destroyed child leaves its parent at the frame's end: that frame's removal lays out once more.
        int settlingFrames = 0;
    };
    // The changes run in order on one tree and build on each other: the destroyed child is the
    // "Added" one, still last at that point, the label is deactivated before it is activated, and
    // "Bare" is created before it is looked up by name. Insert or reorder with care.
    const std::vector<Change> changes = {
        {"a label's text", [&] { label->text = "Households requesting support"; }},
        {"a label's font size", [&] { label->fontSize = 24; }},
        {"a part of a label's margin", [&] { label->margin.x = 3; }},
        {"a group's spacing", [&] { column->spacing = 4; }},
        {"a side of a group's padding", [&] { column->padding.left = 4; }},
        {"a whole padding", [&] { column->padding = {1, 2, 3, 4}; }},
        {"a group's alignment", [&] { column->childAlignment = Engine::Alignment::MiddleCenter; }},
        {"an element's preferred height", [&] { element->preferredHeight = 50; }},
        {"an element ignoring layout", [&] { element->ignoreLayout = true; }},
        {"a part of a grid's cell size", [&] { grid->cellSize.x = 60; }},
        {"a fitter's mode", [&] { fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize; }},
        {"a child's own size", [&] { RectOf(*element).SetSizeDelta({70, 70}); }},
        {"the parent's size, through the anchors", [&] { canvas->GetRectTransform().SetSizeDelta({500, 600}); }},
        {"a new child", [&] { columnObject.CreateChild("Added").AddComponent<Engine::LayoutElement>().minHeight = 5; }},
        {"a deactivated child", [&] { label->GetSceneObject().SetActive(false); }},
        {"an activated child", [&] { label->GetSceneObject().SetActive(true); }},
        {"a child about to be destroyed", [&] { Engine::Destroy(&columnObject.GetChild(columnObject.GetChildCount() - 1)); }, 1},
        {"a child moved among its siblings", [&] { label->GetSceneObject().SetSiblingIndex(0); }},
        {"a disabled element", [&] { element->SetEnabled(false); }},
        {"a disabled text label", [&] { label->SetEnabled(false); }},
        {"a component added to a child", [&] { label->GetSceneObject().AddComponent<Engine::LayoutElement>().minWidth = 1; }},
        {"a bare rectangle child", [&] { columnObject.CreateChild("Bare").AddComponent<Engine::RectTransform>(); }},
        // Nothing on it hears its own deactivation: its parent is told.
        {"a bare child deactivated", [&] { columnObject.FindChild("Bare")->SetActive(false); }},
    };
    for (const Change& change : changes) {
        // Exactly one pass: 0 would mean an unnoticed change, 2 a layout done twice in the same
        // frame.
        EXPECT_EQ(PassesAfter(change.apply), 1) << change.name;
        // For the destroyed child this absorbs the extra pass of its removal. The idle frame after
        // it then shows that the change has left nothing pending.
        Step(change.settlingFrames);
        EXPECT_EQ(PassesAfter([] {}), 0) << "after " << change.name;
    }
}

TEST_F(PendingLayoutTest, AssigningTheValueAlreadyThereOrMovingALaidOutChildLaysNothingOut) {
    // The first four assign values equal to those the fixture left, such as a new string with the
    // same letters, so equality must be judged by content. The last two do change something, but
    // neither alters a size or position inside the column.
    const std::vector<std::pair<const char*, std::function<void()>>> unchanged = {
        {"the same text", [&] { label->text = std::string("Households"); }},
        {"the same spacing", [&] { column->spacing = 0.0f; }},
        {"the same padding", [&] { column->padding = Engine::RectOffset{}; }},
        {"the same size", [&] { RectOf(*element).SetSizeDelta(RectOf(*element).GetSizeDelta()); }},
        {"a label's colour, which no layout reads", [&] { label->color = Engine::Color::Red; }},
        {"the column's own place", [&] { column->GetRectTransform().SetAnchoredPosition({12, -3}); }},
    };
    for (const auto& [name, change] : unchanged) EXPECT_EQ(PassesAfter(change), 0) << name;
}

TEST_F(PendingLayoutTest, LayoutValuesReadAndAssignLikeTheirPlainValues) {
    // Written as the views write plain fields.
    const float spacing = column->spacing;
    column->spacing = spacing + 2.5f;
    // From 0, the two assignments give 2.5 and then 3, the spacing expected further down.
    column->spacing += 0.5f;
    const Engine::RectOffset padding = column->padding;
    // Writes one side through the wrapper; the other three must keep their zeros.
    column->padding.top = padding.top + 6;
    label->text = label->text + " total";
    const std::string& text = label->text;
    EXPECT_EQ(text, "Households total");
    EXPECT_TRUE(label->text == "Households total");
    EXPECT_FALSE(label->text.empty());
    EXPECT_EQ(label->text.find("total"), 11u);
    EXPECT_FLOAT_EQ(column->spacing, 3.0f);
    EXPECT_EQ(column->padding, (Engine::RectOffset{0, 0, 6, 0}));
    grid->spacing = {2, 3};
    // Converted explicitly, so that the comparison is between two plain vectors.
    EXPECT_EQ(Vector2(grid->spacing), Vector2(2, 3));
    // The label is the column's second child, so its top edge lies below the column's by the top
    // padding of 6, the counter's height of 10 and one spacing of 3.
    Step();
    // And the layout used them.
    EXPECT_FLOAT_EQ(label->GetRectTransform().GetLocalPosition().y + label->GetRectTransform().GetRect().Max().y,
                    column->GetRectTransform().GetRect().Max().y - 6 - 10 - 3);
}

TEST_F(PendingLayoutTest, AClonesValuesMarkTheClonesLayoutNotTheOriginals) {
    // The copy hangs under the same canvas, so one frame serves both columns and the two counters
    // can be compared after it.
    SceneObject& copy = Engine::Instantiate(column->GetSceneObject(), &canvas->GetSceneObject(), Engine::ParentPose::KeepLocal);
    Step();
    const CountingElement& copiedCounter = *copy.GetChild(0).GetComponent<CountingElement>();
    // Both counts are read after the frame that laid out the new copy, which keeps that work out
    // of the comparison.
    const int original = counter->Passes();
    const int copied = copiedCounter.Passes();
    // If the cloned text still reported to the label it was copied from, the original's counter
    // would move instead of the copy's.
    copy.GetChild(1).GetComponent<Engine::UiTextLabel>()->text = "Copied";
    Step();
    EXPECT_EQ(copiedCounter.Passes(), copied + 1);
    EXPECT_EQ(counter->Passes(), original);
    EXPECT_EQ(label->text, "Households");
}

TEST_F(PendingLayoutTest, ALayoutBelowALaidOutChildFollowsItInTheSameFrame) {
    // The column gives its child "Holder" (no group of its own) its width; the list inside stretches
    // over the holder and lays out its own child.
    SceneObject& holder = column->GetSceneObject().CreateChild("Holder");
    holder.AddComponent<Engine::LayoutElement>().preferredHeight = 100;
    SceneObject& listObject = holder.CreateChild("List");
    auto& list = listObject.AddComponent<Engine::VerticalLayoutGroup>();
    list.GetRectTransform().SetAnchors({0, 0}, {1, 1});
    list.GetRectTransform().SetSizeDelta({0, 0});
    // Needed for the list to set its item's width; otherwise the item would keep its own size and
    // the checks on it would say nothing.
    list.childControlWidth = true;
    auto& item = listObject.CreateChild("Item").AddComponent<Engine::LayoutElement>();
    Step();
    EXPECT_FLOAT_EQ(RectOf(item).GetSize().x, 400);

    // One frame has to carry the new width from the canvas through the column, the holder and the
    // stretched list to the item. Were the inner list laid out before the column had sized the
    // holder, the item would still be 400 wide.
    canvas->GetRectTransform().SetSizeDelta({250, 600});
    Step();
    EXPECT_FLOAT_EQ(list.GetRectTransform().GetSize().x, 250);
    EXPECT_FLOAT_EQ(RectOf(item).GetSize().x, 250);
}

TEST_F(PendingLayoutTest, AForcedLayoutLaysOutWhatChangedAtOnceAndNothingWhenNothingDid) {
    Engine::RectTransform& columnRect = column->GetRectTransform();
    const int before = counter->Passes();
    // Laid out in the last frame, nothing changed since.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    EXPECT_EQ(counter->Passes(), before);

    element->preferredHeight = 50;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    EXPECT_EQ(counter->Passes(), before + 1);
    EXPECT_FLOAT_EQ(RectOf(*element).GetSize().y, 50);
    const Vector2 gridAt(RectOf(*grid).GetLocalPosition());
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    EXPECT_EQ(counter->Passes(), before + 1);
    EXPECT_EQ(Vector2(RectOf(*grid).GetLocalPosition()), gridAt);
    // The forced layout took the mark: the frame lays nothing out again.
    EXPECT_EQ(PassesAfter([] {}), 0);

    // A rectangle without a group or a fitter has no layout of its own to force.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetRectTransform());
    EXPECT_EQ(counter->Passes(), before + 1);
}

TEST_F(PendingLayoutTest, ASettledRowIsPassedByUntilItIsMarkedOrResizedAndItsInsidesFollowItsPlace) {
    SceneObject& rowObject = column->GetSceneObject().CreateChild("Settled");
    auto& row = rowObject.AddComponent<Engine::HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = true;
    // As tall as its child: the column's surplus goes elsewhere, so a change above leaves its size.
    row.childForceExpandHeight = false;
    CountingElement& inner = rowObject.CreateChild("Inner").AddComponent<CountingElement>();
    Step();
    Engine::RectTransform& rowRect = row.GetRectTransform();
    const auto innerOffset = [&] { return Vector2(RectOf(inner).GetPosition()) - Vector2(rowRect.GetPosition()); };
    const Vector2 offset = innerOffset();
    const Vector2 innerSize = RectOf(inner).GetSize();
    EXPECT_FALSE(Engine::LayoutRebuilder::IsSettled(rowRect));

    // A change above moves the row: its child moves with it without being measured again.
    Engine::LayoutRebuilder::MarkSettled(rowRect);
    const float rowY = rowRect.GetPosition().y;
    int passes = inner.Passes();
    element->preferredHeight = 50;
    Step();
    EXPECT_TRUE(Engine::LayoutRebuilder::IsSettled(rowRect));
    EXPECT_EQ(inner.Passes(), passes);
    EXPECT_NE(rowRect.GetPosition().y, rowY);
    EXPECT_EQ(innerOffset(), offset);
    EXPECT_EQ(RectOf(inner).GetSize(), innerSize);

    // Resized, its insides are laid out again.
    EXPECT_FLOAT_EQ(innerSize.x, 400);
    canvas->GetRectTransform().SetSizeDelta({300, 600});
    Step();
    EXPECT_FALSE(Engine::LayoutRebuilder::IsSettled(rowRect));
    EXPECT_FLOAT_EQ(RectOf(inner).GetSize().x, 300);

    // A change inside unsettles it and the groups above it.
    Engine::LayoutRebuilder::MarkSettled(column->GetRectTransform());
    Engine::LayoutRebuilder::MarkSettled(rowRect);
    passes = inner.Passes();
    rowObject.CreateChild("Second").AddComponent<CountingElement>();
    EXPECT_FALSE(Engine::LayoutRebuilder::IsSettled(rowRect));
    EXPECT_FALSE(Engine::LayoutRebuilder::IsSettled(column->GetRectTransform()));
    Step();
    EXPECT_GT(inner.Passes(), passes);
    EXPECT_FLOAT_EQ(RectOf(inner).GetSize().x, 150);
}
