#pragma once

#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Geometry/Fwd.h"
#include "DataViz/Visualization/Views/ChartViewBase.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization::Views {

// The primary series as a ring of extruded, selectable slices, each pushed out along its middle by
// the configuration's explodeAmount. A slice's label rests at LabelRadialFraction of the ring's
// width from the inner edge and moves to the middle of the ring while highlighted. No cartesian grid.
class PieChartView : public ChartViewBase<PieChartConfig> {
public:
    static constexpr float LabelRadialFraction = 0.8f;
    // About one mesh segment per this many degrees of arc, never fewer than MinSegments.
    static constexpr float DegreesPerSegment = 8.0f;
    static constexpr int MinSegments = 4;

protected:
    bool ShowCartesianGrid() const override { return false; }
    void BuildChart() override;

private:
    void CreateWorldSlice(const Geometry::SlicePrimitive& slice, const PieChartConfig& config);
    // The mesh segments of a slice of sweep degrees (a half goes to the even neighbour).
    static int SegmentsFor(float sweep);
    // The unit vector through the middle of the slice.
    static Engine::Vector3 SliceDirection(const Geometry::SlicePrimitive& slice);
};

}  // namespace DataViz::Visualization::Views
