#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Elements/TableCellElement.h"
#include "DataViz/Visualization/Elements/TableContentElement.h"
#include "DataViz/Visualization/Elements/TableRowElement.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/PointerModule.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "Tests/DataViz/Visualization/SelectableLook.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Interaction::DataElementView;
using Elements::TableCellElement;
using Elements::TableRowElement;
using Engine::SceneObject;
using Strings = std::vector<std::string>;
using Views::TableView;

class TableViewTest : public TestSupport::RuntimeFixture {
protected:
    TableViewTest() {
        config.SetIdentity("Table");
        stage.GetTransform().SetPosition({0, 0, 2});
        stageFace.tableTemplate = &parts.view;
    }

    // The road the host takes: the configuration clones the stage's template.
    TableView& Show(const DataViz::Data::DataSetPtr& data) {
        auto* view = dynamic_cast<TableView*>(config.CreateView(&stage.GetTransform()));
        EXPECT_NE(view, nullptr);
        view->Bind(data, &config);
        return *view;
    }

    // The series has no unit, so the table has the two columns Label and Value unless a test adds
    // extras. A count of 0 still leaves one series; a test for none clears the list.
    static DataViz::Data::DataSetPtr Points(int count, const std::string& id = "citizen-reporter-trends") {
        auto set = std::make_shared<DataViz::Data::DataSet>();
        set->id = id;
        set->title = "Reports";
        auto& series = set->series.emplace_back();
        for (int i = 0; i < count; ++i) series.points.emplace_back("p" + std::to_string(i), "Month " + std::to_string(i), float(i));
        return set;
    }

    // The active objects under parent that are not about to go, in order.
    static std::vector<SceneObject*> Shown(const Engine::Transform& parent) {
        std::vector<SceneObject*> shown;
        for (std::size_t i = 0; i < parent.GetChildCount(); ++i) {
            SceneObject& child = parent.GetChild(i).GetSceneObject();
            // After a rebuild the old rows are still children until Step, marked for destruction,
            // and templates may lie switched off beside them. Without both checks they would be
            // counted as rows or cells.
            if (child.IsActiveSelf() && !child.IsDestroyRequested()) shown.push_back(&child);
        }
        return shown;
    }

    static Strings Names(const std::vector<SceneObject*>& objects) {
        Strings names;
        for (const SceneObject* object : objects) names.push_back(object->GetName());
        return names;
    }

    // A truncation notice counts as a row here, so a capped table has one entry more than its cap.
    static std::vector<SceneObject*> Rows(const TableView& view) { return Shown(view.content->RowsRoot()); }
    static std::vector<SceneObject*> HeaderCells(const TableView& view) { return Shown(view.content->HeaderRow()->CellParent()); }

    static const Engine::RectTransform& RectTransformOf(const SceneObject& object) { return *Engine::RectTransform::Of(object); }

    static std::string TextOf(const SceneObject& cell) { return cell.GetComponent<TableCellElement>()->Label()->text; }

    // Records the point of every selection announced while the subscription lives.
    static Engine::Subscription RecordSelections(std::vector<const DataViz::Data::DataPoint*>& into) {
        return DataElementView::AnySelected().Subscribe([&into](DataElementView& element) { into.push_back(element.Point()); });
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    TableConfig config;
    SceneObject& stage = SceneObject::Create("Stage");
    DataViz::Scenes::TableTemplate::Parts parts = DataViz::Scenes::TableTemplate::Author(&stage);
    VisualizationTesting::StageStandIn& stageFace = stage.AddComponent<VisualizationTesting::StageStandIn>();
};

TEST_F(TableViewTest, OneRowPerPointUpToTheCapThenANotice) {
    struct Case {
        int points, maxRows, rows;
        const char* notice;
    };
    // Exactly as many points as the cap allows give no notice, and neither does a table without
    // points; a cap of 0 hides all points and still says so.
    const std::vector<Case> cases = {
        {150, 100, 100, "Showing 100 of 150 rows"},
        {100, 100, 100, nullptr},
        {5, 0, 0, "Showing 0 of 5 rows"},
        // A negative cap is no rows, not a negative count.
        {5, -3, 0, "Showing 0 of 5 rows"},
        {0, 10, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, at most " + std::to_string(c.maxRows));
        config.maxRows = c.maxRows;
        TableView& view = Show(Points(c.points));
        const auto rows = Rows(view);
        const std::size_t notices = c.notice != nullptr ? 1 : 0;
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rows) + notices);
        if (c.rows > 0) {
            EXPECT_EQ(rows[0]->GetName(), "Month 0");
            EXPECT_NE(rows[0]->GetComponent<DataElementView>(), nullptr);
        }
        if (c.notice != nullptr) {
            const SceneObject& notice = *rows.back();
            EXPECT_EQ(notice.GetName(), "TruncationNotice");
            EXPECT_EQ(notice.GetComponent<DataElementView>(), nullptr) << "the notice is not selectable";
            const auto cells = Shown(notice.GetTransform());
            ASSERT_EQ(Names(cells), Strings{"TruncationNotice"});
            EXPECT_EQ(TextOf(*cells[0]), c.notice);
            // The notice is a single cell across the whole table. The strip for two columns is 720
            // - 56 - 4 = 660, so its preferred width has to be both columns' widths together.
            const auto* width = cells[0]->GetComponent<Engine::LayoutElement>();
            EXPECT_FLOAT_EQ(width->minWidth, 160);
            EXPECT_FLOAT_EQ(width->preferredWidth, 664 - 4) << "the columns' preferred widths fill the strip";
        }
        // Step carries out the destruction, so the next case starts without this view in the
        // scene.
        Engine::Destroy(&view.GetSceneObject());
        Step();
    }
}

TEST_F(TableViewTest, TheHeaderAndEachRowHoldACellPerColumn) {
    auto data = Points(3);
    data->series[0].unit = "reports";
    data->series[0].points[1].label = "";
    data->series[0].points[2].SetExtra("status", "open");
    TableView& view = Show(data);

    const SceneObject& header = view.content->HeaderRow()->GetSceneObject();
    EXPECT_EQ(header.GetName(), "Header");
    EXPECT_TRUE(header.IsActiveSelf());
    const auto headerCells = HeaderCells(view);
    EXPECT_EQ(Names(headerCells), (Strings{"HLabel", "HReports", "HStatus"}));
    EXPECT_EQ(TextOf(*headerCells[1]), "Reports");

    const auto rows = Rows(view);
    EXPECT_EQ(Names(rows), (Strings{"Month 0", "Row1", "Month 2"}));
    Strings texts;
    for (const SceneObject* cell : Shown(rows[2]->GetTransform())) texts.push_back(cell->GetName() + "=" + TextOf(*cell));
    EXPECT_EQ(texts, (Strings{"Label=Month 2", "Reports=2", "Status=Open"}));
    // The row template's own cell template did not come along, not even until the frame's end; and
    // nothing but the row template and the rows stands in the list.
    EXPECT_EQ(rows[2]->GetTransform().GetChildCount(), 3u);
    EXPECT_EQ(view.content->RowsRoot().GetChildCount(), 1u + 3u);
    Step();
    EXPECT_EQ(rows[2]->GetTransform().GetChildCount(), 3u);

    // The columns share the strip of a 720 wide canvas, each at least its minimum.
    float sum = 0;
    for (const SceneObject* cell : headerCells) {
        const auto* width = cell->GetComponent<Engine::LayoutElement>();
        EXPECT_GE(width->preferredWidth, width->minWidth);
        EXPECT_FLOAT_EQ(width->flexibleWidth, 0.01f);
        EXPECT_FALSE(width->ignoreLayout);
        sum += width->preferredWidth;
    }
    EXPECT_NEAR(sum, 720 - 56 - 2 * 4, 1e-3);
    // Laid out at once: the rows stand one below the other from the top of the list.
    EXPECT_FLOAT_EQ(rows[0]->GetComponent<Engine::RectTransform>()->GetSize().y, 30);
    EXPECT_LT(rows[1]->GetTransform().GetLocalPosition().y, rows[0]->GetTransform().GetLocalPosition().y);
    EXPECT_FLOAT_EQ(view.content->Scroll()->GetVerticalNormalizedPosition(), 1);
}

TEST_F(TableViewTest, AClickOnARowSelectsItsPoint) {
    TestSupport::UiScene ui;
    std::vector<const DataViz::Data::DataPoint*> selected;
    auto any = DataElementView::AnySelected().Subscribe([&selected](DataElementView& element) { selected.push_back(element.Point()); });
    const auto data = Points(3);
    TableView& view = Show(data);
    Engine::PointerModule pointer;
    ui.ClickOn(pointer, *Rows(view)[1]);
    // Addresses are compared, so the row must refer to the point inside the bound data set and not
    // to a copy. The local data keeps that point alive.
    EXPECT_EQ(selected, (std::vector<const DataViz::Data::DataPoint*>{&data->series[0].points[1]}));
}

// Each row owns its selection listener: one row left of many, among rows built after the others
// went, still selects its own point once.
TEST_F(TableViewTest, ARowLeftAloneStillSelectsItsOwnPoint) {
    TestSupport::UiScene ui;
    std::vector<const DataViz::Data::DataPoint*> selected;
    const Engine::Subscription any = RecordSelections(selected);
    const auto data = Points(4);
    TableView& view = Show(data);
    auto rows = Rows(view);
    ASSERT_EQ(rows.size(), 4u);
    SceneObject& kept = *rows[2];
    for (SceneObject* row : rows)
        if (row != &kept) Engine::DestroyImmediate(row);
    const auto other = Points(3, "other");
    TableView& second = Show(other);
    EXPECT_EQ(Names(Rows(second)), (Strings{"Month 0", "Month 1", "Month 2"}));
    Engine::DestroyImmediate(&second.GetSceneObject());

    Engine::PointerModule pointer;
    ui.ClickOn(pointer, kept);
    EXPECT_EQ(kept.GetName(), "Month 2");
    EXPECT_EQ(selected, (std::vector<const DataViz::Data::DataPoint*>{&data->series[0].points[2]}));
    EXPECT_EQ(DataElementView::Current(), kept.GetComponent<DataElementView>());
    DataElementView::ClearCurrent();
}

// Rows are copied from a prototype that has its element view and button already: each row is what
// attaching a fresh copy of the row template makes, with its own point, button and listener.
TEST_F(TableViewTest, ARowCopiedFromThePrototypeIsWhatAttachingAFreshCopyMakes) {
    TestSupport::UiScene ui;
    const auto data = Points(3);
    TableView& view = Show(data);
    const auto rows = Rows(view);
    ASSERT_EQ(rows.size(), 3u);
    TableRowElement& fresh =
        Engine::Instantiate(*view.rowTemplate, &view.content->RowsRoot().GetSceneObject(), Engine::ParentPose::KeepLocal);
    fresh.GetSceneObject().SetActive(true);
    DataElementView::AttachUi(&fresh.GetSceneObject(), data, &data->series[0], &data->series[0].points[1]);
    EXPECT_EQ(VisualizationTesting::SelectableLook(*rows[1]), VisualizationTesting::SelectableLook(fresh.GetSceneObject()));

    std::vector<const DataViz::Data::DataPoint*> selected;
    const Engine::Subscription any = RecordSelections(selected);
    for (const SceneObject* row : rows) {
        const auto* element = row->GetComponent<DataElementView>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->DataSet(), data);
        EXPECT_EQ(element->Series(), &data->series[0]);
        row->GetComponent<Engine::Button>()->onClick.Raise();
    }
    EXPECT_EQ(selected, (std::vector<const DataViz::Data::DataPoint*>{&data->series[0].points[0], &data->series[0].points[1],
                                                                      &data->series[0].points[2]}));
    DataElementView::ClearCurrent();
}

TEST_F(TableViewTest, EveryBuildReplacesTheLastAndTheTemplatesStay) {
    TableView& view = Show(Points(4));
    // These pointers stay valid only because destruction waits for Step. The loop below has to
    // read them before the Step further down, or it would touch objects that are gone.
    const auto first = Rows(view);
    view.Bind(Points(2), &config);
    for (const SceneObject* row : first) EXPECT_TRUE(row->IsDestroyRequested());
    EXPECT_EQ(Rows(view).size(), 2u);
    EXPECT_EQ(HeaderCells(view).size(), 2u);

    // Without a first series the table is empty.
    auto empty = Points(0);
    empty->series.clear();
    view.Bind(empty, &config);
    EXPECT_TRUE(Rows(view).empty());
    EXPECT_TRUE(HeaderCells(view).empty());

    Step();
    // The check has to follow Step: a template swept up by one of the clearings would be destroyed
    // by then and its reference would test false.
    ASSERT_TRUE(view.rowTemplate && view.cellTemplate && view.headerCellTemplate);
    EXPECT_FALSE(view.rowTemplate->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(view.headerCellTemplate->GetSceneObject().IsActiveSelf());
}

// The drill-down panel binds views too: one bound with another kind's configuration stops cleanly.
TEST_F(TableViewTest, AConfigurationOfAnotherKindBuildsNothing) {
    TableView& view = Show(Points(3));
    SummaryConfig other;
    other.SetIdentity("Summary");
    EXPECT_NO_THROW(view.Bind(Points(2), &other));
    EXPECT_TRUE(Rows(view).empty());
    EXPECT_TRUE(HeaderCells(view).empty());
}

TEST_F(TableViewTest, TemplatesAuthoredActiveSurviveTheClearing) {
    parts.view.rowTemplate->GetSceneObject().SetActive(true);
    parts.view.headerCellTemplate->GetSceneObject().SetActive(true);
    TableView& view = Show(Points(2));
    // The second Bind clears the first build. If it took a template that was authored active for
    // an old row or header cell, Step would destroy it and the assertions below would fail.
    view.Bind(Points(3), &config);
    Step();
    ASSERT_TRUE(view.rowTemplate);
    ASSERT_TRUE(view.headerCellTemplate);
    EXPECT_FALSE(view.rowTemplate->GetSceneObject().IsActiveSelf());
    view.Bind(Points(1), &config);
    EXPECT_EQ(Rows(view).size(), 1u);
}

TEST_F(TableViewTest, AViewWithoutItsWiringSaysWhatItNeeds) {
    const auto broken = [this](const std::string& part) {
        TableView& view = config.InstantiateTemplateOrView<TableView>(&stage.GetTransform(), &parts.view);
        if (part == "content") view.content = nullptr;
        if (part == "header row") Engine::DestroyImmediate(&view.content->HeaderRow()->GetSceneObject());
        if (part == "header cell") view.headerCellTemplate = nullptr;
        if (part == "row") view.rowTemplate = nullptr;
        if (part == "cell") view.cellTemplate = nullptr;
        return &view;
    };
    for (const char* part : {"content", "header row", "header cell", "row", "cell"}) {
        TableView* view = broken(part);
        try {
            view->Bind(Points(2), &config);
            ADD_FAILURE() << "no error without the " << part;
        } catch (const Engine::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(),
                         "TableView requires VisualizationStage/TableTemplate wiring (content with header row, header/row/cell "
                         "templates).")
                << part;
        }
    }

    // A stage without a table template: the kind makes the bare view, which reports the same.
    stageFace.tableTemplate = nullptr;
    auto* bare = dynamic_cast<TableView*>(config.CreateView(&stage.GetTransform()));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetName(), "Table");
    EXPECT_THROW(bare->Bind(Points(2), &config), Engine::InvalidOperationException);
}

TEST_F(TableViewTest, TheElementsWireTheirOwnParts) {
    TableView& view = Show(Points(2));
    Elements::TableContentElement& content = *view.content;
    EXPECT_EQ(content.HeaderRow(), view.content->GetComponentInChildren<TableRowElement>(true));
    const Engine::ScrollRect* scroll = content.Scroll();
    ASSERT_NE(scroll, nullptr);
    // The ScrollRect sits on the object named "RowsRoot", while the method RowsRoot() returns the
    // ScrollRect's content, the list that holds the rows. The two are easily confused when the
    // template changes.
    EXPECT_EQ(scroll->GetSceneObject().GetName(), "RowsRoot");
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_TRUE(scroll->vertical);
    EXPECT_EQ(scroll->movementType, Engine::ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->scrollSensitivity, 24);
    EXPECT_EQ(scroll->viewport->GetSceneObject().GetName(), "Viewport");
    EXPECT_EQ(scroll->content.Get(), &content.RowsRoot());
    const auto* scrollLayout = scroll->GetSceneObject().GetComponent<Engine::LayoutElement>();
    ASSERT_NE(scrollLayout, nullptr);
    EXPECT_FLOAT_EQ(scrollLayout->minHeight, 40);
    EXPECT_FLOAT_EQ(scrollLayout->flexibleHeight, 1);

    const Engine::RectTransform& rows = content.RowsRoot();
    // Anchored to both upper corners with the pivot on the top edge, the list is as wide as its
    // parent and grows downward when rows are added.
    EXPECT_EQ(rows.GetAnchorMin(), Engine::Vector2(0, 1));
    EXPECT_EQ(rows.GetAnchorMax(), Engine::Vector2(1, 1));
    EXPECT_EQ(rows.GetPivot(), Engine::Vector2(0.5f, 1));
    const auto* list = rows.GetSceneObject().GetComponent<Engine::VerticalLayoutGroup>();
    ASSERT_NE(list, nullptr);
    // The group sets the row heights but does not stretch them, so a short table does not spread
    // its rows over the viewport.
    EXPECT_TRUE(list->childControlHeight);
    EXPECT_FALSE(list->childForceExpandHeight);
    // 100 rows of 30 are taller than the viewport: the list is scrolled to the top.
    config.maxRows = 100;
    view.Bind(Points(100), &config);
    // 100 rows of 30 without gaps. The reference taken before the Bind is still good because a
    // rebuild replaces the rows, not the list.
    EXPECT_FLOAT_EQ(rows.GetSize().y, 3000);
    EXPECT_FLOAT_EQ(content.Scroll()->GetVerticalNormalizedPosition(), 1);

    // A cell's label fills it less its insets, sizes itself and cuts what does not fit.
    const auto* cell = Shown(Rows(view)[0]->GetTransform())[0]->GetComponent<TableCellElement>();
    const Engine::UiTextLabel& label = *cell->Label();
    EXPECT_EQ(label.GetRectTransform().GetOffsetMin(), Engine::Vector2(6, 2));
    EXPECT_EQ(label.GetRectTransform().GetOffsetMax(), Engine::Vector2(-6, -2));
    EXPECT_TRUE(label.enableAutoSizing);
    EXPECT_EQ(label.overflowMode, Engine::TextLabel::OverflowMode::Ellipsis);
}

// Rows are spawned by the hundred without wiring again each time: wiring undone between builds is
// done again by the next build, before its first row.
TEST_F(TableViewTest, EveryBuildWiresTheRowsListAgain) {
    TableView& view = Show(Points(3));
    Engine::RectTransform& rows = view.content->RowsRoot();
    rows.SetAnchors({0, 0}, {1, 0});
    rows.SetPivot({0.5f, 0});
    view.content->rowsLayout->childControlHeight = false;
    view.Bind(Points(5), &config);
    EXPECT_EQ(rows.GetAnchorMin(), Engine::Vector2(0, 1));
    EXPECT_EQ(rows.GetAnchorMax(), Engine::Vector2(1, 1));
    EXPECT_EQ(rows.GetPivot(), Engine::Vector2(0.5f, 1));
    EXPECT_TRUE(view.content->rowsLayout->childControlHeight);
    const auto shown = Rows(view);
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_FLOAT_EQ(RectTransformOf(*shown[i]).GetAnchoredPosition().y, -30.0f * static_cast<float>(i) - 15.0f) << i;
}

// The cells are copies of the templates: a template label fitted, then moved or let overflow, still
// gives fitted labels in the next build, header and rows alike.
TEST_F(TableViewTest, EveryBuildFitsTheCellsLabelsWhateverTheTemplatesLabelsBecame) {
    TableView& view = Show(Points(3));
    // The templates' own labels stay as authored: the columns are measured with them.
    for (const auto& [built, authored] : {std::pair{view.headerCellTemplate.Get(), parts.view.headerCellTemplate.Get()},
                                          std::pair{view.cellTemplate.Get(), parts.view.cellTemplate.Get()}}) {
        const auto* builtLabel = built->GetComponentInChildren<Engine::UiTextLabel>(true);
        const auto* authoredLabel = authored->GetComponentInChildren<Engine::UiTextLabel>(true);
        ASSERT_NE(builtLabel, nullptr);
        ASSERT_NE(authoredLabel, nullptr);
        EXPECT_EQ(builtLabel->enableAutoSizing, authoredLabel->enableAutoSizing);
        EXPECT_EQ(builtLabel->overflowMode, authoredLabel->overflowMode);
        EXPECT_EQ(builtLabel->GetRectTransform().GetOffsetMin(), authoredLabel->GetRectTransform().GetOffsetMin());
    }
    for (TableCellElement* cellTemplate : {view.headerCellTemplate.Get(), view.cellTemplate.Get()}) {
        // Validated, the template fits its own label first.
        cellTemplate->Validate();
        Engine::UiTextLabel& label = *cellTemplate->Label();
        label.GetRectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        label.GetRectTransform().SetOffsetMin({-40, -9});
        label.GetRectTransform().SetOffsetMax({40, 9});
        label.overflowMode = Engine::TextLabel::OverflowMode::Overflow;
        label.enableAutoSizing = false;
    }
    view.Bind(Points(3), &config);
    std::vector<SceneObject*> cells = HeaderCells(view);
    for (const SceneObject* row : Rows(view))
        for (SceneObject* cell : Shown(row->GetTransform())) cells.push_back(cell);
    ASSERT_GT(cells.size(), 3u);
    for (const SceneObject* cell : cells) {
        const Engine::UiTextLabel& label = *cell->GetComponent<TableCellElement>()->Label();
        const Engine::RectTransform& rect = label.GetRectTransform();
        EXPECT_EQ(rect.GetAnchorMin(), Engine::Vector2(0, 0)) << cell->GetName();
        EXPECT_EQ(rect.GetAnchorMax(), Engine::Vector2(1, 1)) << cell->GetName();
        EXPECT_EQ(rect.GetOffsetMin(), Engine::Vector2(6, 2)) << cell->GetName();
        EXPECT_EQ(rect.GetOffsetMax(), Engine::Vector2(-6, -2)) << cell->GetName();
        EXPECT_TRUE(label.enableAutoSizing) << cell->GetName();
        EXPECT_EQ(label.overflowMode, Engine::TextLabel::OverflowMode::Ellipsis) << cell->GetName();
    }
}

TEST_F(TableViewTest, ACellWithoutFontLimitsGetsThemFromItsFontSize) {
    SceneObject& cell = SceneObject::Create("Cell");
    auto& label = cell.CreateChild("Label").AddComponent<Engine::UiTextLabel>();
    label.fontSize = 30;
    label.fontSizeMax = 0;
    label.fontSizeMin = 0;
    auto& element = cell.AddComponent<TableCellElement>();
    EXPECT_EQ(element.Label(), &label);
    // Limits of 0 count as unset: the largest size becomes the label's own 30 and the smallest
    // becomes 10.
    EXPECT_FLOAT_EQ(label.fontSizeMax, 30);
    EXPECT_FLOAT_EQ(label.fontSizeMin, 10);
    label.fontSize = 12;
    label.fontSizeMax = 0.5f;
    element.Validate();
    // 0.5 counts as unset too. The font size of 12 is too small to serve as the largest size, so
    // 24 is used; the 30 above was over that and was kept.
    EXPECT_FLOAT_EQ(label.fontSizeMax, 24);

    // The preferred width comes first and the minimum second. A negative minimum becomes 0. The
    // test adds no LayoutElement itself, so the element has to provide one.
    element.ApplyWidth(30, -5);
    EXPECT_FLOAT_EQ(cell.GetComponent<Engine::LayoutElement>()->minWidth, 0);
    EXPECT_FLOAT_EQ(cell.GetComponent<Engine::LayoutElement>()->preferredWidth, 30);
    // A preferred width under the minimum is raised to it, here from 30 to 50.
    element.ApplyWidth(30, 50);
    EXPECT_FLOAT_EQ(cell.GetComponent<Engine::LayoutElement>()->preferredWidth, 50);
    element.Apply("Kenya");
    EXPECT_EQ(label.text, "Kenya");
}

}  // namespace
