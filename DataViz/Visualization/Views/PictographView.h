#pragma once

#include <vector>

#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Geometry/PictographColumn.h"
#include "DataViz/Visualization/Geometry/PictographIcon.h"
#include "DataViz/Visualization/Host/VisualizationBaseOf.h"
#include "Engine/Core/Fwd.h"
#include "Engine/Core/Transient.h"

namespace DataViz::Visualization::Views {

// The primary series as columns of selectable icons cloned from the data set's pictograph template,
// a title label under each column while labels are on, and a legend of what one icon stands for.
// Not a cartesian chart: no axes or grid.
class PictographView : public VisualizationBaseOf<PictographConfig> {
public:
    static constexpr float LegendY = -0.32f;

protected:
    void Build() override;

private:
    // The template's clone at the icon's place, activated (templates are kept inactive) and keeping
    // its authored look; none without a template.
    Engine::SceneObject* CreateIcon(const Geometry::PictographIcon& icon);

    // Refilled by every build; a clone starts with none.
    Engine::Transient<std::vector<Geometry::PictographIcon>> icons;
    Engine::Transient<std::vector<Geometry::PictographColumn>> columns;
};

}  // namespace DataViz::Visualization::Views
