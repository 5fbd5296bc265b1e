#pragma once

#include <string>
#include <string_view>

#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Math/Color.h"

namespace DataViz::Visualization::Views {

// What the host shows when the chosen configuration cannot show the data set: the reason why, as
// one amber 3D label "UnavailableReason".
class UnavailableVisualizationView : public VisualizationBase {
public:
    static constexpr std::string_view DefaultReason = "This data cannot be visualized this way.";
    static constexpr std::string_view LabelName = "UnavailableReason";
    static constexpr float LabelWorldSize = 0.05f;
    static constexpr Engine::Color LabelColor{1, 0.78f, 0.42f, 1};

    const std::string& Reason() const { return reason; }
    // A blank text keeps the default sentence.
    void SetReason(std::string_view text);

protected:
    // The reason's label, at (1.2, 1.05, 0); bound with a chart configuration, in the middle of its
    // plot box three quarters of the way up, for the stage fits such a view by that box alone.
    void Build() override;

private:
    std::string reason{DefaultReason};
};

}  // namespace DataViz::Visualization::Views
