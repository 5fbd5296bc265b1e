#pragma once

#include <string_view>

#include "DataViz/Visualization/Elements/TableRowElement.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/VerticalLayoutGroup.h"

namespace DataViz::Visualization::Elements {

// The body of a table: the header row above a vertically scrolling list of rows.
class TableContentElement : public Engine::Component {
public:
    using RequiredComponents = Engine::ComponentList<Engine::RectTransform, Engine::VerticalLayoutGroup>;

    // Authored; filled in by the wiring when empty.
    Engine::Ref<Engine::VerticalLayoutGroup> verticalLayout;
    Engine::Ref<TableRowElement> headerRow;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Engine::RectTransform> rowsContent;
    Engine::Ref<Engine::VerticalLayoutGroup> rowsLayout;
    Engine::Ref<Engine::ContentSizeFitter> rowsSizeFitter;
    Engine::Ref<Engine::LayoutElement> scrollLayout;

    // Finds what is missing (the header row: the first row below; the scroll view: the one on the
    // child "RowsRoot", with its "Viewport" and "Content") and sets up the stack, the scroll view and
    // the rows list.
    void EnsureWiring();
    // Destroys the active header cells and rows (inactive templates stay) and scrolls to the top.
    void ClearDynamic();
    // An active clone of the template at the end of the rows named name ("Row" for an empty one),
    // prepared as an instance; none for no template.
    TableRowElement* SpawnRow(const TableRowElement* rowTemplate, std::string_view name);
    // An inactive clone of the template at the end of the rows, without its cell templates: the
    // rows of a build are copies of it with their cells in place. None for no template.
    TableRowElement* SpawnRowPrototype(const TableRowElement* rowTemplate);
    // Lays out the rows, the viewport and the scroll view now, then scrolls to the top.
    void RefreshScroll();
    void ResetScroll();

    TableRowElement* HeaderRow() const { return headerRow.Get(); }
    // The rows content, else this element's own rectangle.
    Engine::RectTransform& RowsRoot() const;
    Engine::ScrollRect* Scroll() const { return scrollRect.Get(); }

protected:
    void Awake() override { EnsureWiring(); }
    void OnValidate() override { EnsureWiring(); }

private:
    // Wired once before the first spawn: the wiring holds for the rest of the build (every build
    // wires again), and spawning comes by the thousand.
    void EnsureWiredOnce();

    Engine::Transient<bool> wired;
    void WireScroll();
    void WireRowsContent();
};

}  // namespace DataViz::Visualization::Elements
