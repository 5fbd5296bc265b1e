#pragma once

#include <cstddef>
#include <string_view>

#include "DataViz/Visualization/Elements/TableCellElement.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"

namespace DataViz::Visualization::Elements {

// A row of a table: its cells side by side, left to right.
class TableRowElement : public Engine::Component {
public:
    using RequiredComponents =
        Engine::ComponentList<Engine::RectTransform, Engine::HorizontalLayoutGroup, Engine::LayoutElement>;

    // Authored; filled in by the wiring when empty.
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayout;
    Engine::Ref<Engine::LayoutElement> layoutElement;
    // Where the cells go; the row's own transform when empty.
    Engine::Ref<Engine::Transform> cellParent;

    void EnsureWiring();
    // "Row" for an empty name.
    void Apply(std::string_view objectName);
    // An active clone of the template under the cell parent, keeping its local layout, its label
    // fitted; none for no template.
    TableCellElement* SpawnCell(const TableCellElement* cellTemplate);
    // The active cells; inactive templates stay.
    void ClearCells();
    // For a row cloned from a template: takes part in layout, and drops the inactive cell templates
    // that came along in the clone.
    void PrepareAsInstance();
    // For a row other rows are copied from: as an instance, but the cell templates go at once, so
    // the copies come without them.
    void PrepareAsPrototype();
    // The cell at index among the cells (the cell parent's children), or none.
    TableCellElement* CellAt(std::size_t index) const;

    Engine::RectTransform& Rect() const { return static_cast<Engine::RectTransform&>(GetTransform()); }
    Engine::Transform& CellParent() const;
    Engine::LayoutElement* Layout() const { return layoutElement.Get(); }

protected:
    void Awake() override { EnsureWiring(); }
    void OnValidate() override { EnsureWiring(); }

private:
    enum class Dropping { AtFrameEnd, Now };
    void Prepare(Dropping dropping);
};

}  // namespace DataViz::Visualization::Elements
