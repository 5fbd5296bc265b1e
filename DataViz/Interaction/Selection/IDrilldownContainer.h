#pragma once

namespace DataViz::Interaction {

// What holds drill-down content (the drill-down panel). A chart element inside it is selectable
// but never becomes the current selection, so a drill-down chart never drives the panel it is in.
class IDrilldownContainer {
public:
    virtual ~IDrilldownContainer() = default;
};

}  // namespace DataViz::Interaction
