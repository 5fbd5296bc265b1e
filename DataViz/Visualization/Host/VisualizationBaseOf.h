#pragma once

#include <type_traits>

#include "DataViz/Visualization/Host/VisualizationBase.h"

namespace DataViz::Visualization::Views {

// The base of the views of one kind of configuration.
template <typename T>
class VisualizationBaseOf : public VisualizationBase {
    static_assert(std::is_base_of_v<VisualizationConfig, T>, "a view is made by a kind of VisualizationConfig");

protected:
    // The bound configuration as the view's own kind; none for any other.
    const T* TypedConfig() const { return dynamic_cast<const T*>(Config()); }
};

}  // namespace DataViz::Visualization::Views
