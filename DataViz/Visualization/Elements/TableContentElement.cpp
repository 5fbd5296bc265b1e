#include "DataViz/Visualization/Elements/TableContentElement.h"

#include <algorithm>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Visualization/Elements/ScrollWiring.h"
#include "DataViz/Visualization/Elements/TemplateInstance.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/LayoutRebuilder.h"

namespace DataViz::Visualization::Elements {

void TableContentElement::EnsureWiring() {
    *wired = true;
    Engine::SceneObject& object = GetSceneObject();
    if (!verticalLayout) verticalLayout = object.GetOrAddComponent<Engine::VerticalLayoutGroup>();
    ScrollWiring::StackDown(*verticalLayout);
    if (!headerRow) headerRow = GetComponentInChildren<TableRowElement>(true);
    WireScroll();
    WireRowsContent();
}

void TableContentElement::WireScroll() {
    // Only the child "RowsRoot" is searched. Without a scroll view there, the viewport and the
    // rows content keep whatever was authored.
    if (!scrollRect) {
        if (const Engine::SceneObject* holder = GetSceneObject().FindChild("RowsRoot"))
            scrollRect = holder->GetComponent<Engine::ScrollRect>();
    }
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) return;
    if (!scrollLayout) scrollLayout = scroll->GetSceneObject().GetOrAddComponent<Engine::LayoutElement>();
    Engine::LayoutElement& layout = *scrollLayout;
    layout.minHeight = 40;
    layout.flexibleWidth = 1;
    // The stack does not force its children to expand in height, so this flexible height is what
    // lets the scroll view take the space the header leaves.
    layout.flexibleHeight = 1;
    ScrollWiring::Wire(*scroll, viewport, rowsContent);
}

void TableContentElement::WireRowsContent() {
    Engine::RectTransform* rows = rowsContent.Get();
    if (rows == nullptr) return;
    Engine::SceneObject& object = rows->GetSceneObject();
    if (!rowsLayout) rowsLayout = object.GetOrAddComponent<Engine::VerticalLayoutGroup>();
    ScrollWiring::StackDown(*rowsLayout);
    // A negative spacing would make rows overlap: -4 becomes 0, while 6 stays.
    rowsLayout->spacing = std::max(rowsLayout->spacing.Get(), 0.0f);
    if (!rowsSizeFitter) rowsSizeFitter = object.GetOrAddComponent<Engine::ContentSizeFitter>();
    ScrollWiring::FitToTop(*rows, *rowsSizeFitter);
}

void TableContentElement::ClearDynamic() {
    EnsureWiring();
    // Removes the header's cells but not the row, so new header cells can be spawned into it.
    if (TableRowElement* header = headerRow.Get()) SceneObjectUtil::DestroyActiveChildren(&header->CellParent());
    SceneObjectUtil::DestroyActiveChildren(&RowsRoot());
    ResetScroll();
}

void TableContentElement::EnsureWiredOnce() {
    if (!*wired) EnsureWiring();
}

TableRowElement* TableContentElement::SpawnRow(const TableRowElement* rowTemplate, std::string_view name) {
    EnsureWiredOnce();
    TableRowElement* row = TemplateInstance::Spawn(rowTemplate, RowsRoot(), name);
    if (row == nullptr) return nullptr;
    row->PrepareAsInstance();
    row->Apply(name);
    return row;
}

TableRowElement* TableContentElement::SpawnRowPrototype(const TableRowElement* rowTemplate) {
    EnsureWiring();
    TableRowElement* row = TemplateInstance::SpawnPrototype(rowTemplate, RowsRoot());
    if (row != nullptr) row->PrepareAsPrototype();
    return row;
}

void TableContentElement::RefreshScroll() {
    EnsureWiring();
    // Needs all rows in place, since the content's height comes from them.
    ScrollWiring::Rebuild(rowsContent.Get(), viewport.Get(), scrollRect.Get());
    ResetScroll();
}

void TableContentElement::ResetScroll() { ScrollWiring::ScrollToTop(scrollRect.Get()); }

Engine::RectTransform& TableContentElement::RowsRoot() const {
    Engine::RectTransform* rows = rowsContent.Get();
    return rows != nullptr ? *rows : static_cast<Engine::RectTransform&>(GetTransform());
}

}  // namespace DataViz::Visualization::Elements
