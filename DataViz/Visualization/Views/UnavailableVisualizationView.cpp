#include "DataViz/Visualization/Views/UnavailableVisualizationView.h"

#include "Engine/Text/Text.h"

namespace DataViz::Visualization::Views {

// Only stores the text; a label already built keeps its old one until the next Build.
void UnavailableVisualizationView::SetReason(std::string_view text) {
    reason = Engine::Text::IsBlank(text) ? std::string(DefaultReason) : std::string(text);
}

}  // namespace DataViz::Visualization::Views
