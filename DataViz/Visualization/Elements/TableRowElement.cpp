#include "DataViz/Visualization/Elements/TableRowElement.h"

#include <string>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Visualization/Elements/TemplateInstance.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Visualization::Elements {

void TableRowElement::EnsureWiring() {
    Engine::SceneObject& object = GetSceneObject();
    if (!horizontalLayout) horizontalLayout = object.GetOrAddComponent<Engine::HorizontalLayoutGroup>();
    Engine::HorizontalLayoutGroup& row = *horizontalLayout;
    row.childAlignment = Engine::Alignment::MiddleLeft;
    row.childControlWidth = true;
    row.childControlHeight = true;
    // Cells keep the widths their own layout elements ask for, while their height is stretched to
    // that of the row.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = true;
    if (!layoutElement) layoutElement = object.GetOrAddComponent<Engine::LayoutElement>();
    if (!cellParent) cellParent = GetTransform();
    if (!background) background = object.GetComponent<Engine::Image>();
}

void TableRowElement::Apply(std::string_view objectName) {
    GetSceneObject().SetName(objectName.empty() ? std::string("Row") : std::string(objectName));
}

TableCellElement* TableRowElement::SpawnCell(const TableCellElement* cellTemplate) {
    EnsureWiring();
    TableCellElement* cell = TemplateInstance::Spawn(cellTemplate, CellParent());
    if (cell == nullptr) return nullptr;
    // Fitted whatever the template's label became since it was last fitted; rows copied from this
    // one take its fitted cells over.
    cell->FitLabel();
    cell->EnsureWiring();
    if (Engine::LayoutElement* layout = cell->Layout()) layout->ignoreLayout = false;
    return cell;
}

void TableRowElement::ClearCells() { SceneObjectUtil::DestroyActiveChildren(&CellParent()); }

void TableRowElement::PrepareAsInstance() { Prepare(Dropping::AtFrameEnd); }

void TableRowElement::PrepareAsPrototype() { Prepare(Dropping::Now); }

void TableRowElement::Prepare(Dropping dropping) {
    EnsureWiring();
    if (Engine::LayoutElement* layout = layoutElement.Get()) layout->ignoreLayout = false;
    Engine::SceneObject& object = GetSceneObject();
    for (std::size_t index = object.GetChildCount(); index-- > 0;) {
        Engine::SceneObject& child = object.GetChild(index);
        if (child.IsActiveSelf() || child.GetComponent<TableCellElement>() == nullptr) continue;
        if (dropping == Dropping::Now)
            Engine::DestroyImmediate(&child);
        else
            SceneObjectUtil::DestroySafe(&child);
    }
}

TableCellElement* TableRowElement::CellAt(std::size_t index) const {
    const Engine::Transform& parent = CellParent();
    return index < parent.GetChildCount() ? parent.GetChild(index).GetSceneObject().GetComponent<TableCellElement>() : nullptr;
}

Engine::Transform& TableRowElement::CellParent() const {
    Engine::Transform* parent = cellParent.Get();
    // Covers a row that is not wired yet, since ClearCells does not run the wiring.
    return parent != nullptr ? *parent : GetTransform();
}

}  // namespace DataViz::Visualization::Elements
