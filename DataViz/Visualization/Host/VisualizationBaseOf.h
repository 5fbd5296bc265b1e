#pragma once

#include <type_traits>

#include "DataViz/Visualization/Host/Fwd.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"

namespace DataViz::Visualization::Views {

// The base of the views of one kind of configuration, over VisualizationBase or a base of several
// kinds derived from it.
template <typename T, typename Base>
class VisualizationBaseOf : public Base {
    static_assert(std::is_base_of_v<VisualizationConfig, T>, "a view is made by a kind of VisualizationConfig");
    static_assert(std::is_base_of_v<VisualizationBase, Base>, "a view's base is a VisualizationBase");

protected:
    // The bound configuration as the view's own kind; none for any other.
    const T* TypedConfig() const { return dynamic_cast<const T*>(this->Config()); }
};

}  // namespace DataViz::Visualization::Views
