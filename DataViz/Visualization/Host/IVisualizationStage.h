#pragma once

#include <optional>
#include <string>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace DataViz::Visualization {

class VisualizationConfig;
class VisualizationHost;

// What the rooms below the stage may ask of it: the control panel hands over its menu and its
// requests, the drill-down side reads and sets the chosen dimension, the configurations take the
// stage's templates. The stage implements it; `Resolve` always yields one, building a stage in the
// scene when there is none.
class IVisualizationStage {
public:
    using Resolver = IVisualizationStage& (*)();

    virtual ~IVisualizationStage() = default;

    // The scene's stage. The stage's room installs the resolver once per process.
    static IVisualizationStage& Resolve();
    static void InstallResolver(Resolver resolver);
    // The resolver installed now (none before the stage's room installs one), so that a stand-in
    // can put it back.
    static Resolver InstalledResolver();

    virtual Engine::Transform& StageTransform() const = 0;

    // Moves the menu's data services onto the stage and binds its control panel.
    virtual void AdoptMenu(Engine::SceneObject* menuRoot) = 0;
    // Stops the request, forgets the queue and the drill-down choice, clears the view.
    virtual void ClearPresentation() = 0;
    virtual void EnsureSelectionPresenter() = 0;

    // One queued request; the latest wins.
    virtual void SubmitRequest(const Data::DataQueryFilters* filters, const std::string& dataId,
                               VisualizationKind kind) = 0;
    // The dimension chosen in the drill-down panel, else the queued one; none when neither is set.
    virtual std::optional<std::string> ActiveDrilldownBy() const = 0;
    virtual void SetDrilldownBy(const std::optional<std::string>& value) = 0;
    virtual const Data::DataQueryFilters& QueuedFilters() const = 0;
    virtual const std::string& QueuedDataId() const = 0;
    virtual VisualizationKind QueuedKind() const = 0;

    virtual VisualizationHost* BoundHost() const = 0;
    // The first configuration of the bound host of that kind.
    virtual VisualizationConfig* FindConfig(VisualizationKind kind) const = 0;
};

}  // namespace DataViz::Visualization
