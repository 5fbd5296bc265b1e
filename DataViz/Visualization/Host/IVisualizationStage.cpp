#include "DataViz/Visualization/Host/IVisualizationStage.h"

#include <stdexcept>

namespace DataViz::Visualization {

namespace {
IVisualizationStage::Resolver installedResolver = nullptr;
}

IVisualizationStage& IVisualizationStage::Resolve() {
    if (installedResolver == nullptr) throw std::logic_error("No visualization stage can be resolved: the stage is not linked in.");
    return installedResolver();
}

void IVisualizationStage::InstallResolver(Resolver resolver) { installedResolver = resolver; }

IVisualizationStage::Resolver IVisualizationStage::InstalledResolver() { return installedResolver; }

}  // namespace DataViz::Visualization
