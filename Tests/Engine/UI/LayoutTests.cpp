#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Alignment;
using Engine::ContentSizeFitter;
using Engine::GridLayoutGroup;
using Engine::HorizontalLayoutGroup;
using Engine::LayoutElement;
using Engine::LayoutRebuilder;
using Engine::Rect;
using Engine::RectOffset;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::VerticalLayoutGroup;

namespace {

// A child's rectangle in its parent, measured from the parent's top-left corner (y down), as the
// layout groups place them.
Rect PlacedIn(const RectTransform& child) {
    // Both rectangles are relative to their own object's origin, so the child's local position is
    // added to bring its edges into the parent's space. Y is flipped by measuring down from the
    // parent's top. With centred pivots, a parent of 200x300 and a child of 80x50 at (-50, 120): x
    // is -50 - 40 + 100 = 10, y is 150 - (120 + 25) = 5.
    const Rect parent = child.GetParentRect();
    const Rect own = child.GetRect();
    const Vector2 at(child.GetLocalPosition());
    return {at.x + own.Min().x - parent.Min().x, parent.Max().y - (at.y + own.Max().y), own.width, own.height};
}

// With the defaults this is an active child of 20x20 without a layout element. The grid cases rely
// on that when they ask for a number of default children.
struct ChildSpec {
    // Layout element values (-1 unset); without any, no layout element.
    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
    // The size the child has before the layout. It survives on an axis the group does not control;
    // a controlled axis or a grid cell replaces it.
    Vector2 ownSize{20, 20};
    bool active = true;
    bool destroyed = false;
    bool ignored = false;
};

enum class Kind { Vertical, Horizontal, Grid };

// The cases fill this with designated initialisers, which must follow the order of declaration: a
// field moved here has to move in the cases too.
struct GroupSpec {
    const char* name;
    Kind kind;
    Vector2 parentSize;
    RectOffset padding;
    float spacing = 0;
    bool controlWidth = false, controlHeight = false, expandWidth = false, expandHeight = false;
    Alignment alignment = Alignment::UpperLeft;
    std::vector<ChildSpec> children;
    // One per child that takes part, in order: x, y from the parent's top-left, width, height.
    std::vector<Rect> expected;
    // Grid only.
    Vector2 cell{}, gridSpacing{};
    GridLayoutGroup::Corner corner = GridLayoutGroup::Corner::UpperLeft;
    GridLayoutGroup::StartAxis startAxis = GridLayoutGroup::StartAxis::Horizontal;
    int columns = 0;
};

// A controller that changes its siblings while its layout runs, as a scroll view may show or hide a
// bar when it learns its content's size.
class SiblingChanger final : public Engine::Component, public Engine::ILayoutController {
public:
    using RequiredComponents = Engine::ComponentList<RectTransform>;

    void SetLayoutHorizontal() override {
        if (change) change();
    }
    void SetLayoutVertical() override {}

    std::function<void()> change;
};

class LayoutTest : public TestSupport::RuntimeFixture {
protected:
    // Creates the parent, its group and its children from the spec and returns the parent's
    // rectangle without laying anything out. The children expected to take part are appended to
    // laidOut in sibling order, so that laidOut[i] pairs with spec.expected[i]. The caller passes
    // an empty vector.
    RectTransform& Build(const GroupSpec& spec, std::vector<RectTransform*>& laidOut) {
        SceneObject& parent = SceneObject::Create(spec.name);
        RectTransform& rect = parent.AddComponent<RectTransform>();
        rect.SetSizeDelta(spec.parentSize);
        if (spec.kind == Kind::Grid) {
            auto& grid = parent.AddComponent<GridLayoutGroup>();
            grid.padding = spec.padding;
            grid.childAlignment = spec.alignment;
            grid.cellSize = spec.cell;
            grid.spacing = spec.gridSpacing;
            grid.startCorner = spec.corner;
            grid.startAxis = spec.startAxis;
            grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            grid.constraintCount = spec.columns;
        } else {
            // Both group kinds are set up through their common base. The cast on one branch gives
            // the conditional expression that base as its type; the two derived types alone have
            // no common one.
            Engine::HorizontalOrVerticalLayoutGroup& group =
                spec.kind == Kind::Vertical ? static_cast<Engine::HorizontalOrVerticalLayoutGroup&>(parent.AddComponent<VerticalLayoutGroup>())
                                            : parent.AddComponent<HorizontalLayoutGroup>();
            group.padding = spec.padding;
            group.spacing = spec.spacing;
            group.childAlignment = spec.alignment;
            group.childControlWidth = spec.controlWidth;
            group.childControlHeight = spec.controlHeight;
            group.childForceExpandWidth = spec.expandWidth;
            group.childForceExpandHeight = spec.expandHeight;
        }
        for (std::size_t i = 0; i < spec.children.size(); ++i) {
            const ChildSpec& c = spec.children[i];
            SceneObject& child = parent.CreateChild("Child" + std::to_string(i));
            auto& childRect = child.AddComponent<RectTransform>();
            childRect.SetSizeDelta(c.ownSize);
            // Zero counts as set, because -1 is the mark for unset. An ignored child needs the
            // element even without sizes, since ignoreLayout lives on it.
            if (c.minWidth >= 0 || c.preferredWidth >= 0 || c.flexibleWidth >= 0 || c.minHeight >= 0 ||
                c.preferredHeight >= 0 || c.flexibleHeight >= 0 || c.ignored) {
                auto& element = child.AddComponent<LayoutElement>();
                element.minWidth = c.minWidth;
                element.preferredWidth = c.preferredWidth;
                element.flexibleWidth = c.flexibleWidth;
                element.minHeight = c.minHeight;
                element.preferredHeight = c.preferredHeight;
                element.flexibleHeight = c.flexibleHeight;
                element.ignoreLayout = c.ignored;
            }
            child.SetActive(c.active);
            // Destroy only marks the child: it is still among the parent's children when the
            // layout runs, which is what lets the case check that the group passes over it.
            if (c.destroyed) Engine::Destroy(&child);
            if (c.active && !c.destroyed && !c.ignored) laidOut.push_back(&childRect);
        }
        return rect;
    }
};

}  // namespace

// Padding reads left, right, top, bottom. In the first case the second child starts at 5 + 50 + 4
// = 59. With force expand, 300 - 10 - 4 = 286 is on offer and 80 is preferred, so each child gains
// half of 206: 153 and 133. In the narrow row 90 is left for widths between 50 and 150, four
// tenths of the way, giving 20 + 16 = 36 and 30 + 24 = 54. Flexible widths split the spare 200 as
// one to two.
TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    using G = GridLayoutGroup;
    // Aligned right, the row is 40 + 5 + 60 = 105 wide and ends at 200 - 7 = 193, so it starts at
    // 88. The skipped children leave no gap: the last one follows directly at 40. In the first
    // grid the second column starts at 2 + 50 + 10 = 62 and the second row at 4 + 30 + 5 = 39. In
    // the last grid a block of 40x40 is centred at 30; filling starts at its lower right, goes up,
    // then moves one column left.
    const GroupSpec cases[] = {
        {.name = "vertical: preferred sizes, padding and spacing",
         .kind = Kind::Vertical, .parentSize = {200, 300}, .padding = {10, 10, 5, 5}, .spacing = 4,
         .controlWidth = true, .controlHeight = true,
         .children = {{.preferredWidth = 80, .preferredHeight = 50}, {.preferredWidth = 120, .preferredHeight = 30}},
         .expected = {{10, 5, 80, 50}, {10, 59, 120, 30}}},
        {.name = "vertical: force expand shares the rest",
         .kind = Kind::Vertical, .parentSize = {200, 300}, .padding = {10, 10, 5, 5}, .spacing = 4,
         .controlWidth = true, .controlHeight = true, .expandWidth = true, .expandHeight = true,
         .children = {{.preferredWidth = 80, .preferredHeight = 50}, {.preferredWidth = 120, .preferredHeight = 30}},
         .expected = {{10, 5, 180, 153}, {10, 162, 180, 133}}},
        {.name = "horizontal: too narrow, between minimum and preferred",
         .kind = Kind::Horizontal, .parentSize = {100, 50}, .padding = {}, .spacing = 10, .controlWidth = true,
         .alignment = Alignment::MiddleCenter,
         .children = {{.minWidth = 20, .preferredWidth = 60}, {.minWidth = 30, .preferredWidth = 90}},
         .expected = {{0, 15, 36, 20}, {46, 15, 54, 20}}},
        {.name = "horizontal: flexible widths",
         .kind = Kind::Horizontal, .parentSize = {300, 40}, .padding = {}, .controlWidth = true, .controlHeight = true,
         .children = {{.preferredWidth = 50, .flexibleWidth = 1}, {.preferredWidth = 50, .flexibleWidth = 2}},
         .expected = {{0, 0, 50 + 200.0f / 3, 0}, {50 + 200.0f / 3, 0, 50 + 400.0f / 3, 0}}},
        {.name = "horizontal: own sizes aligned right inside the padding",
         .kind = Kind::Horizontal, .parentSize = {200, 40}, .padding = {3, 7, 0, 0}, .spacing = 5,
         .alignment = Alignment::UpperRight,
         .children = {{.ownSize = {40, 10}}, {.ownSize = {60, 10}}},
         .expected = {{88, 0, 40, 10}, {133, 0, 60, 10}}},
        {.name = "vertical: inactive, ignored and pending-destroy children take no space",
         .kind = Kind::Vertical, .parentSize = {100, 300}, .padding = {}, .controlWidth = true, .controlHeight = true,
         .children = {{.preferredWidth = 10, .preferredHeight = 40},
                      {.preferredWidth = 10, .preferredHeight = 40, .destroyed = true},
                      {.preferredWidth = 10, .preferredHeight = 40, .active = false},
                      {.preferredWidth = 10, .preferredHeight = 40, .ignored = true},
                      {.preferredWidth = 10, .preferredHeight = 40}},
         .expected = {{0, 0, 10, 40}, {0, 40, 10, 40}}},
        {.name = "grid: fixed columns, padding and spacing",
         .kind = Kind::Grid, .parentSize = {300, 200}, .padding = {2, 0, 4, 0},
         .children = std::vector<ChildSpec>(7),
         .expected = {{2, 4, 50, 30}, {62, 4, 50, 30}, {122, 4, 50, 30}, {2, 39, 50, 30}, {62, 39, 50, 30},
                      {122, 39, 50, 30}, {2, 74, 50, 30}},
         .cell = {50, 30}, .gridSpacing = {10, 5}, .columns = 3},
        {.name = "grid: from the lower right, by columns, centred",
         .kind = Kind::Grid, .parentSize = {100, 100}, .padding = {}, .alignment = Alignment::MiddleCenter,
         .children = std::vector<ChildSpec>(3),
         .expected = {{50, 50, 20, 20}, {50, 30, 20, 20}, {30, 50, 20, 20}},
         .cell = {20, 20}, .corner = G::Corner::LowerRight, .startAxis = G::StartAxis::Vertical, .columns = 2},
    };
    for (const GroupSpec& spec : cases) {
        SCOPED_TRACE(spec.name);
        std::vector<RectTransform*> laidOut;
        RectTransform& parent = Build(spec, laidOut);
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        // Stops the test here on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(laidOut.size(), spec.expected.size());
        for (std::size_t i = 0; i < laidOut.size(); ++i) {
            const Rect placed = PlacedIn(*laidOut[i]);
            const Rect& want = spec.expected[i];
            EXPECT_NEAR(placed.x, want.x, 1e-3f) << "child " << i;
            EXPECT_NEAR(placed.y, want.y, 1e-3f) << "child " << i;
            EXPECT_NEAR(placed.width, want.width, 1e-3f) << "child " << i;
            // A zero height in a case means that the height is not checked, as in the flexible
            // widths case, which gives its children no heights.
            if (want.height > 0) {
                EXPECT_NEAR(placed.height, want.height, 1e-3f) << "child " << i;
            }
        }
        // Removes the tree at once, so that the next case does not run beside the objects of this
        // one.
        Engine::DestroyImmediate(&parent.GetSceneObject());
    }
}

// A grid gives its cells their width before the heights whatever their anchors: a cell anchored at
// a point across takes it as its size, one stretched across as its size less its anchors' share of
// the grid's width; then every cell stands in the same place at the cell's size.
TEST_F(LayoutTest, AGridsCellsTakeTheirWidthWhateverTheirAnchors) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax;
    };
    const Case cases[] = {
        {"anchored at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"anchored at the left, stretched down", {0, 0}, {0, 1}},
        {"stretched across", {0, 0}, {1, 1}},
        {"stretched across a part", {0.2f, 0.5f}, {0.7f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& root = SceneObject::Create("Grid");
        auto& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({300, 200});
        auto& grid = root.AddComponent<GridLayoutGroup>();
        grid.cellSize = {50, 30};
        grid.spacing = {10, 5};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 2;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 3; ++i) {
            auto& cell = root.CreateChild("Cell" + std::to_string(i)).AddComponent<RectTransform>();
            cell.SetAnchors(c.anchorMin, c.anchorMax);
            cell.SetSizeDelta({7, 9});
            cells.push_back(&cell);
        }
        grid.SetLayoutHorizontal();
        for (const RectTransform* cell : cells) {
            EXPECT_NEAR(cell->GetSize().x, 50, 1e-4f);
            EXPECT_EQ(cell->GetAnchorMin(), c.anchorMin) << "the widths leave the anchors as they are";
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        const Rect expected[] = {{0, 0, 50, 30}, {60, 0, 50, 30}, {0, 35, 50, 30}};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Rect placed = PlacedIn(*cells[i]);
            EXPECT_NEAR(placed.x, expected[i].x, 1e-4f) << i;
            EXPECT_NEAR(placed.y, expected[i].y, 1e-4f) << i;
            EXPECT_NEAR(placed.width, expected[i].width, 1e-4f) << i;
            EXPECT_NEAR(placed.height, expected[i].height, 1e-4f) << i;
        }
        Engine::DestroyImmediate(&root);
    }
}

TEST_F(LayoutTest, FittersAndNestedGroupsSizeFromTheBottomUp) {
    // A column of two rows; each row a line of cells. The column fits its height to its rows.
    SceneObject& column = SceneObject::Create("Column");
    RectTransform& columnRect = column.AddComponent<RectTransform>();
    // Both anchors are one point, so the size delta is the size itself. The starting height of 10
    // is deliberately wrong: only the fitter can bring it to the expected 42.
    columnRect.SetAnchors({0, 1}, {0, 1});
    columnRect.SetSizeDelta({200, 10});
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.padding = {0, 0, 2, 3};
    vertical.spacing = 5;
    vertical.childControlWidth = vertical.childControlHeight = true;
    vertical.childForceExpandWidth = true;
    vertical.childForceExpandHeight = false;
    auto& fitter = column.AddComponent<ContentSizeFitter>();
    // Only the vertical axis is fitted, so the width stays at 200 for the rows to fill.
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int r = 0; r < 2; ++r) {
        SceneObject& row = column.CreateChild("Row" + std::to_string(r));
        auto& horizontal = row.AddComponent<HorizontalLayoutGroup>();
        horizontal.padding = {1, 1, 1, 1};
        horizontal.childControlWidth = horizontal.childControlHeight = true;
        horizontal.childForceExpandWidth = horizontal.childForceExpandHeight = false;
        // The first row's cells are 10 and 12 high, the second row's 10 and 16. The taller one
        // sets the row's height, and the padding of 1 on both sides adds 2.
        for (const float height : {10.0f, 12.0f + 4.0f * r}) {
            SceneObject& cell = row.CreateChild("Cell");
            auto& element = cell.AddComponent<LayoutElement>();
            element.preferredWidth = 30;
            element.preferredHeight = height;
            // The cast is unchecked and relies on the layout element having brought a
            // RectTransform with it.
            cells.push_back(&static_cast<RectTransform&>(cell.GetTransform()));
        }
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    // Rows want their tallest cell plus padding: 14 and 18.
    EXPECT_FLOAT_EQ(columnRect.GetSize().y, 2 + 14 + 5 + 18 + 3);
    EXPECT_EQ(columnRect.GetAnchorMin(), Vector2(0, 1)) << "the fitter keeps the anchors";
    const auto& row1 = static_cast<RectTransform&>(column.GetChild(1).GetTransform());
    EXPECT_FLOAT_EQ(PlacedIn(row1).y, 2 + 14 + 5);
    EXPECT_FLOAT_EQ(PlacedIn(row1).width, 200);
    // cells[3] is the second cell of the second row: it starts after the left padding and one cell
    // of 30, and has its own 16 of height.
    EXPECT_FLOAT_EQ(PlacedIn(*cells[3]).x, 1 + 30);
    EXPECT_FLOAT_EQ(PlacedIn(*cells[3]).height, 16);

    // Rebuilding again changes nothing.
    const Rect before = PlacedIn(*cells[3]);
    // The column now enters with its fitted height instead of 10, so this run would show a result
    // that depends on the starting size.
    LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    EXPECT_EQ(PlacedIn(*cells[3]), before);
}

// What hangs below a laid-out child without a layout of its own (a cell's stretched label and a
// mark pinned to the label's corner) stands in the child's final rectangle once the layout ends:
// for copies of a template placed in another size, and again when a width changes.
TEST_F(LayoutTest, WhatHangsBelowALaidOutChildStandsInItsFinalRectangle) {
    SceneObject& column = SceneObject::Create("Column");
    RectTransform& columnRect = column.AddComponent<RectTransform>();
    columnRect.SetAnchors({0, 1}, {0, 1});
    columnRect.SetSizeDelta({300, 10});
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.childControlWidth = vertical.childControlHeight = true;
    vertical.childForceExpandHeight = false;
    column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    SceneObject& rowTemplate = column.CreateChild("RowTemplate");
    auto& horizontal = rowTemplate.AddComponent<HorizontalLayoutGroup>();
    horizontal.childControlWidth = horizontal.childControlHeight = true;
    horizontal.childForceExpandWidth = false;
    rowTemplate.AddComponent<LayoutElement>().preferredHeight = 24;
    for (const float width : {40.0f, 70.0f}) {
        SceneObject& cell = rowTemplate.CreateChild("Cell");
        cell.AddComponent<LayoutElement>().preferredWidth = width;
        RectTransform& label = cell.CreateChild("Label").AddComponent<RectTransform>();
        label.SetAnchors({0, 0}, {1, 1});
        label.SetOffsetMin({2, 2});
        label.SetOffsetMax({-2, -2});
        RectTransform& mark = label.GetSceneObject().CreateChild("Mark").AddComponent<RectTransform>();
        mark.SetAnchors({1, 1}, {1, 1});
        mark.SetSizeDelta({4, 4});
    }
    rowTemplate.SetActive(false);
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(&Engine::Instantiate(rowTemplate, &column, Engine::ParentPose::KeepLocal));
        rows.back()->SetActive(true);
    }
    const auto rectOf = [](const SceneObject& object) -> const RectTransform& {
        return static_cast<const RectTransform&>(object.GetTransform());
    };
    const auto expectPlaced = [&](const char* when) {
        for (const SceneObject* row : rows) {
            for (std::size_t c = 0; c < row->GetChildCount(); ++c) {
                const SceneObject& cell = row->GetChild(c);
                const Rect cellRect = PlacedIn(rectOf(cell));
                const SceneObject& label = cell.GetChild(0);
                EXPECT_EQ(PlacedIn(rectOf(label)), Rect(2, 2, cellRect.width - 4, cellRect.height - 4)) << when;
                const Rect mark = PlacedIn(rectOf(label.GetChild(0)));
                EXPECT_EQ(mark, Rect(cellRect.width - 4 - 2, -2, 4, 4)) << when;
            }
        }
    };
    LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    EXPECT_FLOAT_EQ(columnRect.GetSize().y, 3 * 24);
    EXPECT_FLOAT_EQ(PlacedIn(rectOf(rows[0]->GetChild(1))).width, 70);
    expectPlaced("copies laid out");

    rows[1]->GetChild(1).GetComponent<LayoutElement>()->preferredWidth = 90;
    LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    EXPECT_FLOAT_EQ(PlacedIn(rectOf(rows[1]->GetChild(1))).width, 90);
    expectPlaced("a cell widened");
}

// One pass gives the final placement: a child that sizes itself (its own fitter) or has a negative
// size delta is placed by the size it ends with, so a second pass moves nothing.
TEST_F(LayoutTest, OnePassLaysOutWhatTheNextPassKeeps) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& first)> shape;
        float secondY;
    };
    const Case cases[] = {
        {"a child with its own fitter",
         [](SceneObject& first) {
             auto& fitter = first.AddComponent<ContentSizeFitter>();
             fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
             SceneObject& inner = first.CreateChild("Inner");
             first.AddComponent<VerticalLayoutGroup>().childControlHeight = true;
             inner.AddComponent<LayoutElement>().preferredHeight = 66.4f;
         },
         4 + 66.4f + 6},
        {"a child with a negative size delta",
         [](SceneObject& first) { static_cast<RectTransform&>(first.GetTransform()).SetSizeDelta({40, -50}); }, 4 + 0 + 6},
    };
    for (const Case& c : cases) {
        SceneObject& column = SceneObject::Create("Column");
        RectTransform& columnRect = column.AddComponent<RectTransform>();
        columnRect.SetSizeDelta({200, 400});
        auto& group = column.AddComponent<VerticalLayoutGroup>();
        group.padding = {0, 0, 4, 0};
        group.spacing = 6;
        group.childControlWidth = group.childControlHeight = false;
        group.childForceExpandWidth = group.childForceExpandHeight = false;
        // The column fits its height to its children as they end up.
        column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        SceneObject& first = column.CreateChild("First");
        first.AddComponent<RectTransform>().SetSizeDelta({40, 20});
        SceneObject& second = column.CreateChild("Second");
        auto& secondRect = second.AddComponent<RectTransform>();
        secondRect.SetSizeDelta({40, 20});
        c.shape(first);

        LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
        const Rect once = PlacedIn(secondRect);
        const Engine::Vector3 firstAt = first.GetTransform().GetLocalPosition();
        EXPECT_FLOAT_EQ(once.y, c.secondY) << c.what;
        EXPECT_FLOAT_EQ(columnRect.GetSize().y, c.secondY + 20) << c.what;
        LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
        EXPECT_EQ(PlacedIn(secondRect), once) << c.what;
        EXPECT_EQ(first.GetTransform().GetLocalPosition(), firstAt) << c.what;
        EXPECT_FLOAT_EQ(columnRect.GetSize().y, c.secondY + 20) << c.what;
        Step();
        EXPECT_EQ(PlacedIn(secondRect), once) << c.what << ", and the frame's layout";
    }
}

TEST_F(LayoutTest, CanvasesLayOutPendingChangesByTheEndOfTheFrame) {
    RectTransform* list = nullptr;
    // The callback stores the list's rectangle outside itself, for the steps after loading. The
    // list stretches over the canvas with no size delta, so it is 100 wide, as the items are later
    // expected to be.
    LoadScene([&](Engine::Scene& scene) {
        SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Engine::Canvas>().GetRectTransform().SetSizeDelta({100, 400});
        SceneObject& listObject = scene.CreateObject("List", &canvasObject);
        list = &listObject.AddComponent<RectTransform>();
        list->SetAnchors({0, 0}, {1, 1});
        list->SetSizeDelta({0, 0});
        auto& group = listObject.AddComponent<VerticalLayoutGroup>();
        group.childControlWidth = group.childControlHeight = true;
        group.childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i) {
            auto& element = scene.CreateObject("Item" + std::to_string(i), &listObject).AddComponent<LayoutElement>();
            element.preferredHeight = 30;
        }
    });
    // Looks the child up by its current index on every call, so a number means another object once
    // a child has left the list.
    const auto item = [&](std::size_t i) -> RectTransform& {
        return static_cast<RectTransform&>(list->GetSceneObject().GetChild(i).GetTransform());
    };
    // The first frame lays out the loaded scene without a forced rebuild: two items of 30 put the
    // third at 60.
    Step();
    EXPECT_FLOAT_EQ(PlacedIn(item(2)).y, 60);
    EXPECT_FLOAT_EQ(PlacedIn(item(2)).width, 100);

    // A change of a layout value, a new child, an activation: each is laid out by the frame's end.
    static_cast<LayoutElement*>(item(0).GetSceneObject().GetComponent<LayoutElement>())->preferredHeight = 50;
    Step();
    EXPECT_FLOAT_EQ(PlacedIn(item(2)).y, 80);
    SceneObject& added = list->GetSceneObject().CreateChild("Added");
    added.AddComponent<LayoutElement>().preferredHeight = 10;
    // Two changes are pending for one frame. Without the second item, the third follows the first
    // at 50, and the added child comes at 50 + 30 = 80.
    item(1).GetSceneObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(PlacedIn(item(2)).y, 50);
    EXPECT_FLOAT_EQ(PlacedIn(item(3)).y, 80);

    // A child whose destruction is pending already takes no space when the canvases are forced.
    Engine::Destroy(&item(0).GetSceneObject());
    Engine::Canvas::ForceUpdateCanvases();
    // The destroyed child is still at index 0, so the third item keeps index 2. With the second
    // inactive, it is now the first to take space.
    EXPECT_FLOAT_EQ(PlacedIn(item(2)).y, 0);
    // A laid-out value changed by hand is laid out again.
    item(2).SetSizeDelta({5, 5});
    Step();
    // The frame has removed the destroyed child, so the item resized above has moved from index 2
    // to 1. Its size of 5x5 was overwritten with the laid-out 100x30.
    EXPECT_FLOAT_EQ(PlacedIn(item(1)).height, 30);
    EXPECT_FLOAT_EQ(PlacedIn(item(1)).width, 100);
}

// Bad values sit on a group, on a grid nested in it and on an element, so a NaN or infinity from
// one could spread to its siblings or children through the sums of the layout.
TEST_F(LayoutTest, BadSizesAndSpacingsGiveFiniteRectsAndOneWarningEach) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SceneObject& column = SceneObject::Create("Column");
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.GetRectTransform().SetSizeDelta({100, 100});
    vertical.spacing = nan;
    vertical.padding = {-5, inf, 2, -1};
    vertical.childControlWidth = vertical.childControlHeight = true;
    SceneObject& grid = column.CreateChild("Grid");
    auto& cells = grid.AddComponent<GridLayoutGroup>();
    cells.cellSize = {inf, -10};
    cells.spacing = {nan, 3};
    cells.constraint = GridLayoutGroup::Constraint::Flexible;
    for (int i = 0; i < 3; ++i) grid.CreateChild("Cell").AddComponent<RectTransform>();
    auto& element = column.CreateChild("Element").AddComponent<LayoutElement>();
    element.preferredHeight = nan;
    element.minWidth = -inf;

    // Three passes tell a warning per component from a warning per pass, which would make nine.
    for (int pass = 0; pass < 3; ++pass) LayoutRebuilder::ForceRebuildLayoutImmediate(vertical.GetRectTransform());
    // World corners include the positions of the parents, so a bad value anywhere above a
    // rectangle shows up here too.
    for (const auto* rect : column.GetComponentsInChildren<RectTransform>()) {
        for (const Engine::Vector3& corner : rect->GetWorldCorners()) EXPECT_TRUE(corner.IsFinite()) << rect->GetName();
    }
    // The vertical group, the grid and the layout element warn once each.
    EXPECT_EQ(log.Warnings().size(), 3u) << log.AllText();
}

// Finite but huge values count as the safe values' limit: what they add up to stays finite.
TEST_F(LayoutTest, HugeValuesGiveFiniteRects) {
    const float max = std::numeric_limits<float>::max();
    SceneObject& column = SceneObject::Create("Column");
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.GetRectTransform().SetSizeDelta({1e20f, max});
    vertical.GetRectTransform().SetPivot({max, -max});
    vertical.spacing = max;
    vertical.padding = {max, max, max, max};
    vertical.childControlWidth = vertical.childControlHeight = true;
    vertical.childForceExpandWidth = vertical.childForceExpandHeight = true;
    column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    SceneObject& grid = column.CreateChild("Grid");
    auto& cells = grid.AddComponent<GridLayoutGroup>();
    cells.cellSize = {max, 1e20f};
    cells.spacing = {max, max};
    for (int i = 0; i < 5; ++i) grid.CreateChild("Cell").AddComponent<RectTransform>().SetAnchors({-max, -max}, {max, max});
    for (int i = 0; i < 4; ++i) {
        auto& element = column.CreateChild("Element").AddComponent<LayoutElement>();
        element.preferredHeight = max;
        element.minWidth = 1e20f;
        element.flexibleHeight = max;
    }

    for (int pass = 0; pass < 2; ++pass) LayoutRebuilder::ForceRebuildLayoutImmediate(vertical.GetRectTransform());
    for (const auto* rect : column.GetComponentsInChildren<RectTransform>()) {
        const Rect own = rect->GetRect();
        EXPECT_TRUE(std::isfinite(own.x) && std::isfinite(own.y) && std::isfinite(own.Max().x) && std::isfinite(own.Max().y))
            << rect->GetName();
        EXPECT_TRUE(rect->GetLocalPosition().IsFinite()) << rect->GetName();
        for (const Engine::Vector3& corner : rect->GetWorldCorners()) EXPECT_TRUE(corner.IsFinite()) << rect->GetName();
    }
}

// What a group found of its children is kept for the steps of one layout, and given up as soon as a
// child comes, goes or stops taking part in the middle of it: the heights are summed and placed
// over the children as they are then.
TEST_F(LayoutTest, ChildrenChangedWhileALayoutRunsAreLaidOutAsTheyAreThen) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& middle, SceneObject& parent)> change;
        // The last child's top, and the column's preferred height.
        float lastTop, height;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](SceneObject& middle, SceneObject&) { middle.SetActive(false); }, 10, 20},
        {"ignoring layout", [](SceneObject& middle, SceneObject&) { middle.GetComponent<LayoutElement>()->ignoreLayout = true; }, 10, 20},
        {"about to be destroyed", [](SceneObject& middle, SceneObject&) { Engine::Destroy(&middle); }, 10, 20},
        {"a child added", [](SceneObject&, SceneObject& parent) {
             parent.CreateChild("Added").AddComponent<LayoutElement>().preferredHeight = 10;
         }, 20, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& column = SceneObject::Create("Column");
        auto& vertical = column.AddComponent<VerticalLayoutGroup>();
        vertical.GetRectTransform().SetSizeDelta({100, 200});
        vertical.childControlWidth = vertical.childControlHeight = true;
        vertical.childForceExpandWidth = true;
        vertical.childForceExpandHeight = false;
        std::vector<SceneObject*> children;
        for (const char* name : {"First", "Middle", "Last"}) {
            SceneObject& child = column.CreateChild(name);
            child.AddComponent<LayoutElement>().preferredHeight = 10;
            children.push_back(&child);
        }
        auto& changer = children[0]->AddComponent<SiblingChanger>();
        changer.change = [&c, &changer, middle = children[1], &column] {
            c.change(*middle, column);
            changer.change = nullptr;
        };

        LayoutRebuilder::ForceRebuildLayoutImmediate(vertical.GetRectTransform());
        EXPECT_FLOAT_EQ(PlacedIn(*RectTransform::Of(*children[2])).y, c.lastTop);
        EXPECT_FLOAT_EQ(vertical.PreferredHeight(), c.height);
        EXPECT_EQ(vertical.LayoutChildCount(), vertical.LayoutChildren().size());
        Engine::DestroyImmediate(&column);
    }
}
