#include "DataViz/Visualization/Host/IVisualizationStage.h"

#include <stdexcept>
#include <utility>

namespace DataViz::Visualization {

namespace {
IVisualizationStage::Resolver installedResolver = nullptr;
}

IVisualizationStage& IVisualizationStage::Resolve() {
    if (installedResolver == nullptr) throw std::logic_error("No visualization stage can be resolved: the stage is not linked in.");
    return installedResolver();
}

IVisualizationStage::Resolver IVisualizationStage::InstallResolver(Resolver resolver) {
    return std::exchange(installedResolver, resolver);
}

}  // namespace DataViz::Visualization
