#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"

namespace DataViz::Visualization {

// Owns what the stage presents: the catalog, the configurations on offer, the current data set,
// configuration and view, and one status line. The single place where views are made and
// destroyed: at most one view at a time, and never a view and a status together.
class VisualizationHost : public Engine::Component {
public:
    using DatasetList = Data::Sources::DataCatalog::DatasetList;
    using ConfigList = std::vector<Engine::Ref<VisualizationConfig>>;

    static constexpr std::string_view DefaultLoadingMessage = "Loading...";
    static constexpr std::string_view DefaultErrorMessage = "Unable to load data";
    static constexpr std::string_view UnavailableObjectName = "Unavailable Visualization";

    // Authored.
    Engine::Ref<Data::Sources::DataCatalog> catalog;
    // The choices offered, in order.
    ConfigList configs;

    Data::Sources::DataCatalog* Catalog() const { return catalog.Get(); }
    const ConfigList& Configs() const { return configs; }
    const Data::DataSetPtr& CurrentDataSet() const { return *currentData; }
    VisualizationConfig* CurrentConfig() const { return currentConfig->Get(); }
    Views::VisualizationBase* CurrentView() const { return currentView->Get(); }
    // A status is showing instead of a view (loading and errors alike).
    bool IsLoading() const { return *isLoading; }
    // Empty while no status shows.
    const std::string& LoadingMessage() const { return *loadingMessage; }
    // The catalog's data sets; none without a catalog.
    const DatasetList& AvailableDataSets() const;
    bool HasActivePresentation() const { return CurrentView() != nullptr || *isLoading; }
    // Where new views go: the view parent when set, else the host's own object.
    Engine::Transform* ViewParent() const;

    // Raised after every change of what is presented.
    Engine::Event<>& Changed() { return changed; }

    // The data set the next SetVisualization shows; nothing is rebuilt.
    void SetDataSet(Data::DataSetPtr data);
    // Replaces the view (and any status) with the configuration's view of the current data set, or
    // with the reason it cannot show it; nothing without a configuration or a data set. Raises
    // Changed in every case.
    void SetVisualization(VisualizationConfig* config);
    // A status in place of the view; a blank message becomes "Loading...".
    void ShowLoading(std::string_view message = {});
    // A status in place of the view; a blank message becomes "Unable to load data".
    void ShowMessage(std::string_view message);
    // Only while a status shows, and only when the text changes (Changed is raised then).
    void SetLoadingMessage(std::string_view message);
    // Forgets the status without raising Changed.
    void ClearLoading();
    // Destroys the view and forgets configuration, data set and status.
    void ClearPresentation();
    // The view's own Clear, then its object goes at the end of the frame. No event.
    void DestroyCurrentView();
    void SetViewParent(Engine::Transform* parent);
    // Takes over the other host's configurations, view, data set, configuration and status, as
    // they are, with newCatalog as the catalog; no event. Nothing for itself or none.
    void AdoptFrom(VisualizationHost* other, Data::Sources::DataCatalog* newCatalog);
    // Forgets the presentation without destroying anything, so that destroying this host leaves
    // a view another host adopted alone.
    void DetachForPromotion();

protected:
    void OnDestroy() override;

private:
    void ShowStatus(std::string_view message, std::string_view fallback);
    void ForgetPresentation();

    // A clone owns no view and presents nothing.
    Engine::Transient<Engine::Ref<Views::VisualizationBase>> currentView;
    Engine::Transient<Engine::Ref<VisualizationConfig>> currentConfig;
    Engine::Transient<Data::DataSetPtr> currentData;
    Engine::Transient<Engine::Ref<Engine::Transform>> viewParent;
    Engine::Transient<bool> isLoading;
    Engine::Transient<std::string> loadingMessage;
    Engine::Event<> changed;
};

}  // namespace DataViz::Visualization
