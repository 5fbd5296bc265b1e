#pragma once

#include <string_view>
#include <vector>

#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Elements/Fwd.h"
#include "DataViz/Visualization/Host/VisualizationBaseOf.h"
#include "DataViz/Visualization/Views/TableColumn.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Fwd.h"

namespace DataViz::Visualization::Views {

// The primary series as a world-space table: a header row, one selectable row per point (at most
// the configuration's maxRows, with a notice when rows were left out), and columns chosen by the
// data set and fitted to their texts. Cloned from an authored template that holds everything but
// the rows and cells, which it spawns from the template's inactive row and cell templates.
class TableView : public VisualizationBaseOf<TableConfig> {
public:
    using Column = TableColumn;

    static constexpr std::string_view MissingWiringMessage =
        "TableView requires VisualizationStage/TableTemplate wiring (content with header row, header/row/cell templates).";

    // Authored. Shell: the canvas's width sets the width the cells share; the background is only
    // part of the template.
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Elements::TableContentElement> content;
    // Element templates; the cell template's label also measures the texts.
    Engine::Ref<Elements::TableCellElement> headerCellTemplate;
    Engine::Ref<Elements::TableRowElement> rowTemplate;
    Engine::Ref<Elements::TableCellElement> cellTemplate;

    TableView() = default;
    // Out of line, where the parts' types are complete: a clone re-points its parts at its own.
    TableView(const TableView& other);

    // The header cells and rows of the last build; the templates stay.
    void Clear() override;

protected:
    // Raises Engine::InvalidOperationException with MissingWiringMessage without the content, its
    // header row or a template.
    void Build() override;

private:
    void DeactivateTemplates() const;
    void AddRows(const std::vector<Column>& columns, const Data::DataSeries& series, int shown);
    void AddNoticeRow(const std::vector<Column>& columns, int shown, int total);
};

}  // namespace DataViz::Visualization::Views
