#pragma once

#include <string>
#include <string_view>

#include "DataViz/Data/Fwd.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "Engine/Core/Component.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Fwd.h"

namespace DataViz::Visualization::Views {

// The base of every view: a component on its own object, bound to one data set and the
// configuration that made it, and built into child objects.
class VisualizationBase : public Engine::Component {
public:
    // The layer a view's colliders move to, where the project has it, so the player's body does
    // not bump into charts.
    static constexpr std::string_view NoPlayerCollisionLayerName = "NoCollideWithPlayer";

    // Set only by Bind.
    const Data::DataSetPtr& BoundData() const { return boundData; }
    const VisualizationConfig* Config() const { return config.Get(); }

    // Raised after the resize bars moved, turned or scaled the stage.
    Engine::Event<>& WorldPlacementChanged() { return worldPlacementChanged; }

    // The only way a view gets its data: clears what it built, then, with both a data set and a
    // configuration, puts itself at its parent's origin at the configuration's scale, builds, and
    // moves the colliders it built on the default or UI layer to NoPlayerCollisionLayerName.
    void Bind(Data::DataSetPtr data, const VisualizationConfig* viewConfig);
    // Destroys every child of the view's object (at the end of the frame).
    virtual void Clear();
    void ApplyWorldPlacement(Engine::Vector3 localPosition, Engine::Quaternion localRotation, Engine::Vector3 localScale);
    void NotifyWorldPlacementChanged();

protected:
    virtual void Build() = 0;

    // The bound data set's title; "Data" when none is bound.
    std::string HeaderText() const;
    std::string ContextCaption() const;
    static Engine::Color ColorAt(int index);
    // The bound data set's first series; none when nothing is bound or it has no series.
    const Data::DataSeries* PrimarySeries() const;

private:
    void ApplyNoPlayerCollisionLayer();

    Data::DataSetPtr boundData;
    Engine::Ref<const VisualizationConfig> config;
    Engine::Event<> worldPlacementChanged;
};

}  // namespace DataViz::Visualization::Views
