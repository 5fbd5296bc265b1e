#pragma once

#include <string>
#include <string_view>

#include "DataViz/Visualization/Views/VisualizationBase.h"

namespace DataViz::Visualization::Views {

// What the host shows when the chosen configuration cannot show the data set: the reason why.
class UnavailableVisualizationView : public VisualizationBase {
public:
    static constexpr std::string_view DefaultReason = "This data cannot be visualized this way.";

    const std::string& Reason() const { return reason; }
    // A blank text keeps the default sentence.
    void SetReason(std::string_view text);

protected:
    // Builds nothing yet: the reason's 3D label waits for the chart labels.
    void Build() override {}

private:
    std::string reason{DefaultReason};
};

}  // namespace DataViz::Visualization::Views
