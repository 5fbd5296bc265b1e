#include "DataViz/Visualization/Views/TableView.h"

#include <algorithm>
#include <string>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Elements/TableCellElement.h"
#include "DataViz/Visualization/Elements/TableContentElement.h"
#include "DataViz/Visualization/Elements/TableRowElement.h"
#include "DataViz/Visualization/Views/TableColumns.h"
#include "DataViz/Visualization/Views/TableLayout.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Visualization::Views {

namespace {

// The notice row is at least this wide, in canvas pixels.
constexpr float NoticeMinWidth = 160.0f;

void Deactivate(const Engine::Component* component) {
    if (Engine::IsAlive(component)) component->GetSceneObject().SetActive(false);
}

}  // namespace

TableView::TableView(const TableView& other) = default;

void TableView::Clear() {
    // An authored template left active must survive: clearing takes only active children.
    DeactivateTemplates();
    // Without table content there are no dynamic rows to remove, so the base class destroys the
    // children instead.
    if (Elements::TableContentElement* table = content.Get())
        table->ClearDynamic();
    else
        VisualizationBase::Clear();
}

void TableView::Build() {
    Elements::TableContentElement* table = content.Get();
    if (table != nullptr) table->EnsureWiring();
    if (table == nullptr || table->HeaderRow() == nullptr || !headerCellTemplate || !rowTemplate || !cellTemplate)
        throw Engine::InvalidOperationException(std::string(MissingWiringMessage));

    const Data::DataSeries* series = PrimarySeries();
    const TableConfig* config = TypedConfig();
    if (series == nullptr || config == nullptr) return;
    DeactivateTemplates();

    // A negative cap shows no rows.
    const int maxRows = std::max(config->maxRows, 0);
    std::vector<Column> columns = TableColumns::Build(BoundData().get(), series);
    TableLayout::AssignWidths(columns, series, maxRows, cellTemplate->GetComponentInChildren<Engine::UiTextLabel>(true),
                              TableLayout::StripWidth(canvas.Get(), static_cast<int>(columns.size())));

    Elements::TableRowElement& header = *table->HeaderRow();
    header.GetSceneObject().SetActive(true);
    header.GetSceneObject().SetName("Header");
    for (const Column& column : columns) {
        Elements::TableCellElement* cell = header.SpawnCell(headerCellTemplate.Get());
        cell->GetSceneObject().SetName("H" + column.Header);
        cell->Apply(column.Header);
        cell->ApplyWidth(column.PreferredWidth, column.MinWidth);
    }

    const int total = static_cast<int>(series->points.size());
    const int shown = std::min(maxRows, total);
    if (shown > 0) AddRows(columns, *series, shown);
    if (shown < total) AddNoticeRow(columns, shown, total);

    Engine::Canvas::ForceUpdateCanvases();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<Engine::RectTransform&>(table->GetTransform()));
    table->RefreshScroll();
}

// Each row is one copy of a prototype row that holds the columns' cells, named, sized and laid out:
// one copy a row rather than one for the row and one for each of its cells.
void TableView::AddRows(const std::vector<Column>& columns, const Data::DataSeries& series, int shown) {
    Elements::TableContentElement& table = *content.Get();
    Elements::TableRowElement* prototype = table.SpawnRowPrototype(rowTemplate.Get());
    for (const Column& column : columns) {
        Elements::TableCellElement* cell = prototype->SpawnCell(cellTemplate.Get());
        cell->GetSceneObject().SetName(column.Header);
        cell->ApplyWidth(column.PreferredWidth, column.MinWidth);
    }
    // Its element view and button come with every copy, which then only takes its data and its own
    // listener.
    Interaction::DataElementView::AttachUi(&prototype->GetSceneObject(), BoundData(), &series, nullptr);
    // Laid out once in the list, the prototype hands every copy its cells at their size with their
    // labels placed in them: the list's layout then finds nothing to move below a row.
    prototype->GetSceneObject().SetActive(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(table.RowsRoot());
    prototype->GetSceneObject().SetActive(false);
    for (int index = 0; index < shown; ++index) {
        const Data::DataPoint& point = series.points[static_cast<std::size_t>(index)];
        Elements::TableRowElement* row =
            table.SpawnRow(prototype, point.label.empty() ? "Row" + std::to_string(index) : point.label);
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (Elements::TableCellElement* cell = row->CellAt(c)) cell->Apply(columns[c].CellText(point));
        Interaction::DataElementView::AttachUi(&row->GetSceneObject(), BoundData(), &series, &point);
        // The cells' texts feed no layout: the row stands as the prototype was laid out.
        Engine::LayoutRebuilder::MarkSettled(static_cast<const Engine::RectTransform&>(row->GetTransform()));
    }
    Engine::DestroyImmediate(&prototype->GetSceneObject());
}

void TableView::DeactivateTemplates() const {
    Deactivate(headerCellTemplate.Get());
    Deactivate(rowTemplate.Get());
    Deactivate(cellTemplate.Get());
}

void TableView::AddNoticeRow(const std::vector<Column>& columns, int shown, int total) {
    Elements::TableContentElement* table = content.Get();
    if (table == nullptr || !rowTemplate || !cellTemplate || columns.empty()) return;
    float sum = 0;
    for (const Column& column : columns) sum += column.PreferredWidth;
    Elements::TableRowElement* row = table->SpawnRow(rowTemplate.Get(), "TruncationNotice");
    Elements::TableCellElement* cell = row->SpawnCell(cellTemplate.Get());
    cell->GetSceneObject().SetName("TruncationNotice");
    cell->Apply("Showing " + std::to_string(shown) + " of " + std::to_string(total) + " rows");
    cell->ApplyWidth(std::max(sum, NoticeMinWidth), NoticeMinWidth);
}

}  // namespace DataViz::Visualization::Views
