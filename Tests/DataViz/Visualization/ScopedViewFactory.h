#pragma once

#include <utility>

#include "DataViz/Visualization/Host/VisualizationConfig.h"

namespace VisualizationTesting {

// Another factory for one kind's views while it lives; the one it replaced (the real view, as the
// program registered it) comes back when it goes.
class ScopedViewFactory {
public:
    using Kind = DataViz::Visualization::VisualizationKind;
    using Factory = DataViz::Visualization::VisualizationConfig::ViewFactory;

    ScopedViewFactory(Kind kind, Factory factory)
        : kind(kind), replaced(DataViz::Visualization::VisualizationConfig::SetViewFactory(kind, std::move(factory))) {}
    ~ScopedViewFactory() { DataViz::Visualization::VisualizationConfig::SetViewFactory(kind, std::move(replaced)); }
    ScopedViewFactory(const ScopedViewFactory&) = delete;
    ScopedViewFactory& operator=(const ScopedViewFactory&) = delete;

private:
    Kind kind;
    Factory replaced;
};

}  // namespace VisualizationTesting
