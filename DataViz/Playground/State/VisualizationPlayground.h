#pragma once

#include <string>
#include <string_view>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"

namespace DataViz::Playground {

// Decides what the host shows: the shown choice as positions in the host's data sets and
// configurations, and one pending selection that is applied as soon as the catalog has the data.
// Owns nothing: the data sets are the catalog's, the configurations and the view the host's.
class VisualizationPlayground : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Visualization::VisualizationHost> host;
    // Position of the shown data set in the host's available data sets.
    int dataSetIndex = 0;
    // Position of the shown configuration in the host's configurations.
    int visualizationIndex = 0;

    Visualization::VisualizationHost* Host() const { return host.Get(); }
    int DataSetIndex() const { return dataSetIndex; }
    int VisualizationIndex() const { return visualizationIndex; }

    // Moves the catalog subscription to the new host's catalog.
    void SetHost(Visualization::VisualizationHost* value);
    // Replaces any pending selection; applies nothing. With overrideData, that data set is shown
    // instead of the one with the id, without waiting for the catalog.
    void QueueSelection(std::string dataId, Visualization::VisualizationKind kind, Data::DataSetPtr overrideData = nullptr);
    // Tries the pending selection now.
    void ApplyPending();

    // Selection by position, for scene controls. Positions are clamped to the lists.
    void Apply();
    void Select(int dataIndexValue, int visualizationIndexValue);
    // Keeps the shown visualization when the host's list holds it.
    void SelectDataSet(int index);
    void SelectVisualization(int index);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // True once the selection is shown; false while the catalog loads (it stays pending) or when
    // it cannot be shown (it is dropped, and the host says so).
    bool TryApplyPending();
    bool RejectPending(Visualization::VisualizationHost& target);
    void DropPending();
    void ApplyInternal(const Visualization::VisualizationConfig* preferred);
    // The first configuration of the host's list of that kind.
    Visualization::VisualizationConfig* FindConfig(Visualization::VisualizationKind kind) const;
    // The position of the data set with that id (ignoring case); the current position when there
    // is none.
    int IndexOfData(std::string_view id) const;
    // The position of the target, or of a configuration of its kind and display name; -1 for none.
    static int IndexOf(const Visualization::VisualizationHost::ConfigList& configs,
                       const Visualization::VisualizationConfig* target);
    void Subscribe();
    void Unsubscribe();
    void OnCatalogChanged();

    Engine::Transient<std::string> pendingDataId;
    Engine::Transient<Visualization::VisualizationKind> pendingKind;
    Engine::Transient<Data::DataSetPtr> pendingOverride;
    Engine::Transient<bool> hasPendingSelection;
    Engine::Subscription catalogSubscription;
};

}  // namespace DataViz::Playground
