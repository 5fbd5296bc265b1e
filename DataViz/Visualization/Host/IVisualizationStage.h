#pragma once

#include <optional>
#include <string>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace DataViz::Interaction {
class DrilldownPanel;
class SelectionPresenter;
}  // namespace DataViz::Interaction

namespace DataViz::Visualization {

class VisualizationConfig;
class VisualizationHost;

namespace Elements {
class DrilldownModeElement;
class VizHeaderElement;
}  // namespace Elements

namespace Views {
class SummaryView;
class TableView;
}  // namespace Views

// What the rooms below the stage may ask of it: the control panel hands over its menu and its
// requests, the drill-down side reads and sets the chosen dimension and hangs beside the stage's
// frame, the configurations take the stage's templates, the player's menus place it. The stage
// implements it; `Resolve` always yields one, building a stage in the scene when there is none.
class IVisualizationStage {
public:
    using Resolver = IVisualizationStage& (*)();

    virtual ~IVisualizationStage() = default;

    // The scene's stage. The stage's room installs the resolver once per process; a test of a lower
    // room may stand in for the stage and put the one before back afterwards.
    static IVisualizationStage& Resolve();
    // Returns the resolver installed before.
    static Resolver InstallResolver(Resolver resolver);

    virtual Engine::Transform& StageTransform() const = 0;
    // The frame every view is fitted into, in stage metres (x and y; z is only a depth hint).
    virtual Engine::Vector3 ContentSize() const = 0;

    // Moves the menu's data services onto the stage and binds its control panel.
    virtual void AdoptMenu(Engine::SceneObject* menuRoot) = 0;
    // Stops the request, forgets the queue and the drill-down choice, clears the view.
    virtual void ClearPresentation() = 0;
    // The selection presenter on the stage, made when missing.
    virtual Interaction::SelectionPresenter* EnsureSelectionPresenter() = 0;
    // The drill-down panel below the stage, made hidden when missing.
    virtual Interaction::DrilldownPanel* EnsureDrilldownPanel() = 0;
    virtual Interaction::DrilldownPanel* Drilldown() const = 0;

    // One queued request; the latest wins.
    virtual void SubmitRequest(const Data::DataQueryFilters* filters, const std::string& dataId,
                               VisualizationKind kind) = 0;
    // The dimension chosen in the drill-down panel, else the queued one; none when neither is set.
    virtual std::optional<std::string> ActiveDrilldownBy() const = 0;
    virtual void SetDrilldownBy(const std::optional<std::string>& value) = 0;
    // The filters of the last request; none before the first one and after ClearPresentation (then
    // QueuedFilters reads as an empty record).
    virtual bool HasQueuedFilters() const = 0;
    virtual const Data::DataQueryFilters& QueuedFilters() const = 0;
    virtual const std::string& QueuedDataId() const = 0;
    virtual VisualizationKind QueuedKind() const = 0;

    virtual VisualizationHost* BoundHost() const = 0;
    // The first configuration of the bound host of that kind.
    virtual VisualizationConfig* FindConfig(VisualizationKind kind) const = 0;

    // The scene's templates (inactive), each none when the scene authored none.
    virtual const Views::TableView* TableTemplate() const = 0;
    virtual const Views::SummaryView* SummaryTemplate() const = 0;
    virtual Elements::VizHeaderElement* VizHeaderTemplate() const = 0;
    virtual Elements::VizHeaderElement* DrilldownHeaderTemplate() const = 0;
    virtual Elements::DrilldownModeElement* DrilldownModeTemplate() const = 0;

    // While set, the stage re-places itself in front of the player every frame.
    virtual bool FollowPlayer() const = 0;
    virtual void SetFollowPlayer(bool follow) = 0;
    // The spawn-facing alignment leaves the stage where it stands.
    virtual bool SkipAutoResetOnPlayerSpawn() const = 0;
    // Two metres in front of the player's head, level, lifted clear of the ground, at the authored
    // scale; the authored pose without a head.
    virtual void ResetInFrontOfPlayer() = 0;
    virtual void ResetToOriginalPose() = 0;
};

}  // namespace DataViz::Visualization
