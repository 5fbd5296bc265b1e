#include "DataViz/Scenes/TableTemplate.h"

#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/Visualization/Elements/TableCellElement.h"
#include "DataViz/Visualization/Elements/TableContentElement.h"
#include "DataViz/Visualization/Elements/TableRowElement.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/ScrollRect.h"

namespace DataViz::Scenes {

namespace {

using Engine::SceneObject;
using UI = UiAuthoring;
namespace Elements = Visualization::Elements;

constexpr float MetresPerPixel = 0.0025f;

// A row of cells: its height, the gap between cells and its colour.
Elements::TableRowElement& Row(SceneObject& row, float height, Engine::Color color) {
    auto& element = row.AddComponent<Elements::TableRowElement>();
    UI::Panel(row, color);
    row.GetComponent<Engine::LayoutElement>()->preferredHeight = height;
    row.GetComponent<Engine::HorizontalLayoutGroup>()->spacing = 4;
    return element;
}

// An inactive cell template with its "Label".
Elements::TableCellElement& Cell(SceneObject& row, const char* name, float fontSize, Engine::Color color,
                                 Engine::TextLabel::FontStyle style) {
    SceneObject& cell = row.CreateChild(name);
    auto& element = cell.AddComponent<Elements::TableCellElement>();
    UI::Text(cell, "Label", fontSize, color, style);
    cell.SetActive(false);
    return element;
}

}  // namespace

TableTemplate::Parts TableTemplate::Author(SceneObject* parent, float canvasWidth) {
    SceneObject& root = UI::TemplateRoot("TableTemplate", parent);
    auto& view = root.AddComponent<Visualization::Views::TableView>();
    Engine::Canvas& canvas = UI::WorldCanvas(root, {canvasWidth, 560}, MetresPerPixel);
    view.canvas = canvas;
    view.background = canvas.GetSceneObject().GetChild(0).GetComponent<Engine::Image>();

    SceneObject& content = canvas.GetSceneObject().CreateChild("Content");
    UI::Stretch(content, 28);
    view.content = content.AddComponent<Elements::TableContentElement>();

    SceneObject& header = content.CreateChild("HeaderRow");
    Row(header, 36, UI::RowColor);
    header.GetComponent<Engine::LayoutElement>()->flexibleHeight = 0;
    view.headerCellTemplate =
        Cell(header, "HeaderCellTemplate", 18, Engine::Color::White, Engine::TextLabel::FontStyle::Bold);

    SceneObject& scroll = content.CreateChild("RowsRoot");
    scroll.AddComponent<Engine::ScrollRect>();
    SceneObject& viewport = scroll.CreateChild("Viewport");
    UI::Stretch(viewport);
    SceneObject& rows = viewport.CreateChild("Content");
    UI::Rect(rows).SetSizeDelta({0, 0});

    SceneObject& row = rows.CreateChild("RowTemplate");
    view.rowTemplate = Row(row, 30, UI::CellColor);
    view.cellTemplate = Cell(row, "CellTemplate", 16, UI::TextColor, Engine::TextLabel::FontStyle::Normal);
    row.SetActive(false);
    return {view, rows};
}

}  // namespace DataViz::Scenes
