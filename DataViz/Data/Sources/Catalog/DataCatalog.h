#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"
#include "DataViz/Data/Sources/Api/DataSourceBase.h"
#include "DataViz/Data/Sources/Catalog/DatasetPictograph.h"
#include "DataViz/Data/Sources/Hooks/FilterOptions.h"
#include "Engine/Core/Component.h"
#include "Engine/Events/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"

namespace DataViz::Data::Sources {

class ApiDataSource;

// The scene's registry of loaded data: the sources to read, the current filters, the data sets of
// the last load merged by id, the last filter options, and a status for the user. Loads run as
// routines on the catalog; QueryAsync runs on its caller and leaves the catalog untouched.
class DataCatalog : public Engine::Component {
public:
    using DatasetList = std::vector<DataSetPtr>;
    using ListHandler = DataSourceBase::DataSetsCallback;
    using ErrorHandler = DataSourceBase::ErrorCallback;

    // Authored. The sources are shared assets; the catalog never destroys them.
    Engine::Ref<DataSourceBase> source;
    // Read after the primary source.
    std::vector<Engine::Ref<DataSourceBase>> additionalSources;
    // The query of the next load.
    DataQueryFilters filters;
    // Pictograph object for each dataset id. Datasets left off this list do not offer Pictograph.
    std::vector<DatasetPictograph> pictographs;

    DataCatalog() = default;
    // A clone starts with the authored values only.
    DataCatalog(const DataCatalog& other);

    DataSourceBase* Source() const { return source.Get(); }
    const std::vector<Engine::Ref<DataSourceBase>>& AdditionalSources() const { return additionalSources; }
    // The live list, in merge order; not to be changed by readers.
    const DatasetList& Datasets() const { return datasets; }
    const DataQueryFilters& Filters() const { return filters; }
    const Sources::FilterOptions& FilterOptions() const { return filterOptions; }
    bool IsLoading() const { return isLoading; }
    bool IsLoadingFilters() const { return isLoadingFilters; }
    const std::optional<std::string>& LastError() const { return lastError; }
    const std::optional<std::string>& StatusMessage() const { return statusMessage; }

    // Raised with the state already set: after a reload's synchronous part (also when not signed
    // in), at the end of its asynchronous part, and by ClearSessionData.
    Engine::Event<>& Changed() { return changed; }
    // Raised at the end of a filter-options refresh and by ClearSessionData, after Changed.
    Engine::Event<>& FilterOptionsChanged() { return filterOptionsChanged; }

    // Drops the loaded data and loads again from every source.
    void Reload();
    // Keeps the record as the current filters, then reloads.
    void SetFilters(DataQueryFilters value);
    void SetSource(DataSourceBase* newSource);
    // Ignored when unset, the primary source or already listed.
    void AddSource(DataSourceBase* extra);
    // Sets the primary source only when none is set, adds the extra one, then reloads.
    void EnsureSources(DataSourceBase* primary, DataSourceBase* extra);
    // Takes over another catalog's sources, filters, pictographs, data and status, stopping its loads;
    // reloads when the other one was loading, or was still to make its first load (AwaitsFirstLoad),
    // and this one is active. The other makes no first load of its own afterwards.
    void AdoptFrom(DataCatalog* other);
    // Its first frame is still to come, and it will load then: not loading, no data, a primary
    // source, signed in.
    bool AwaitsFirstLoad() const;
    // Stops both routines and clears both busy flags; no event.
    void StopLoads();
    // Forgets everything the signed-in session brought: data, options, status and the HTTP cache.
    void ClearSessionData();

    Engine::SceneObject* PictographFor(std::string_view datasetId) const;
    // The loaded set with that id, ignoring case; none for an empty id.
    DataSetPtr FindById(std::string_view id) const;
    // The primary source when it is an HTTP source, else the first additional one that is.
    ApiDataSource* FindApiSource() const;

    // One uncached query through the HTTP source, for the caller to run: the source's callbacks,
    // handed through. Without an HTTP source: onError, then onComplete with an empty list.
    Engine::Routine QueryAsync(DataQueryFilters query, ListHandler onComplete, ErrorHandler onError) const;
    // Restarts the filter-options refresh; nothing when inactive, disabled or signed out.
    void RefreshFilterOptions(DataQueryFilters query);

protected:
    void Start() override;
    void OnDisable() override;

private:
    Engine::Routine ReloadAsync(std::vector<Engine::Ref<DataSourceBase>> sources);
    Engine::Routine RefreshFiltersAsync(DataQueryFilters query);
    static Engine::Routine RunQuery(Engine::Ref<ApiDataSource> api, DataQueryFilters query, ListHandler onComplete,
                                    ErrorHandler onError);
    std::vector<Engine::Ref<DataSourceBase>> CollectSources() const;
    static bool HasAsyncSource(const std::vector<Engine::Ref<DataSourceBase>>& sources);
    void Merge(const DatasetList& incoming);
    void ReplaceApiDatasets(const DatasetList& incoming);
    int IndexOfId(std::string_view id) const;

    DatasetList datasets;
    Engine::RoutineHandle loadRoutine;
    Engine::RoutineHandle filterRoutine;
    Sources::FilterOptions filterOptions = Sources::FilterOptions::Empty();
    bool isLoading = false;
    bool isLoadingFilters = false;
    // Until Start has run, or another catalog took the first load over; a clone starts with it.
    bool firstLoadDue = true;
    std::optional<std::string> lastError;
    std::optional<std::string> statusMessage;
    Engine::Event<> changed;
    Engine::Event<> filterOptionsChanged;
};

}  // namespace DataViz::Data::Sources
