#include "DataViz/Data/Sources/Catalog/DataCatalog.h"

#include <utility>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;

namespace {

constexpr std::string_view NotSignedIn = "Not signed in.";
constexpr std::string_view LoadingApiData = "Loading API data...";
constexpr std::string_view LoadedFromApi = "Loaded from API.";
constexpr std::string_view NoApiSource = "No API data source is available.";

bool IsSet(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

DataCatalog::DataCatalog(const DataCatalog& other)
    : Component(other),
      source(other.source),
      additionalSources(other.additionalSources),
      filters(other.filters),
      pictographs(other.pictographs) {}

void DataCatalog::Start() {
    // Only the primary source is tested: a catalog with additional sources only waits to be told.
    if (AwaitsFirstLoad()) Reload();
    firstLoadDue = false;
}

bool DataCatalog::AwaitsFirstLoad() const {
    return firstLoadDue && !isLoading && datasets.empty() && source && ApiAuthSession::IsAuthenticated();
}

void DataCatalog::OnDisable() { StopLoads(); }

void DataCatalog::Reload() {
    // The stopped load's results are never merged.
    loadRoutine.Stop();
    loadRoutine.Reset();

    datasets.clear();
    lastError.reset();
    statusMessage.reset();
    isLoading = false;

    std::vector<Engine::Ref<DataSourceBase>> sources = CollectSources();
    const bool async = HasAsyncSource(sources);
    if (async) {
        if (!ApiAuthSession::IsAuthenticated()) {
            // Nothing is read, the synchronous sources neither, and no request is sent.
            statusMessage = std::string(NotSignedIn);
            changed.Raise();
            return;
        }
        isLoading = true;
        statusMessage = std::string(LoadingApiData);
    }

    for (const auto& entry : sources) {
        if (entry && !entry->IsAsync()) Merge(entry->LoadAll(&filters));
    }

    changed.Raise();

    // An inactive catalog stays "loading" until it is stopped, cleared or reloaded while active.
    if (async && IsActiveAndEnabled()) loadRoutine = StartRoutine(ReloadAsync(std::move(sources)));
}

Engine::Routine DataCatalog::ReloadAsync(std::vector<Engine::Ref<DataSourceBase>> sources) {
    statusMessage = std::string(LoadingApiData);
    isLoading = true;

    for (const auto& entry : sources) {
        if (!entry || !entry->IsAsync()) continue;
        DatasetList result;
        std::string error;
        co_await entry->LoadAllAsync(filters, [&result](const DatasetList& sets) { result = sets; },
                                     [&error](const std::string& text) { error = text; });
        if (!error.empty()) lastError = error;
        // The source's own text wins over the callback's.
        if (const auto* api = dynamic_cast<const ApiDataSource*>(entry.Get()); api && IsSet(api->LastError())) {
            lastError = api->LastError();
        }
        ReplaceApiDatasets(result);
    }

    isLoading = false;
    loadRoutine.Reset();
    statusMessage = IsSet(lastError) ? lastError : std::optional<std::string>(std::string(LoadedFromApi));
    changed.Raise();
}

void DataCatalog::SetFilters(DataQueryFilters value) {
    filters = std::move(value);
    Reload();
}

void DataCatalog::SetSource(DataSourceBase* newSource) {
    source.Reset(newSource);
    Reload();
}

void DataCatalog::AddSource(DataSourceBase* extra) {
    if (!Engine::IsAlive(extra) || extra == source.Get()) return;
    for (const auto& entry : additionalSources) {
        if (entry.Get() == extra) return;
    }
    additionalSources.emplace_back(extra);
}

void DataCatalog::EnsureSources(DataSourceBase* primary, DataSourceBase* extra) {
    if (!source) source.Reset(primary);
    AddSource(extra);
    Reload();
}

void DataCatalog::AdoptFrom(DataCatalog* other) {
    if (!Engine::IsAlive(other) || other == this) return;
    // A first load the other was still to start at its first frame is taken over too, so it begins
    // now, before a panel bound to this catalog offers Go on data that has not started to load.
    const bool otherWasLoading = other->isLoading || other->AwaitsFirstLoad();
    other->StopLoads();
    other->firstLoadDue = false;

    source = other->source;
    additionalSources = other->additionalSources;
    filters = other->filters.Clone();
    pictographs = other->pictographs;
    // The same objects, not merged again.
    datasets = other->datasets;
    filterOptions = other->filterOptions;
    lastError = other->lastError;
    statusMessage = other->statusMessage;

    isLoading = false;
    isLoadingFilters = false;

    if (otherWasLoading && IsActiveAndEnabled()) Reload();
}

void DataCatalog::StopLoads() {
    loadRoutine.Stop();
    loadRoutine.Reset();
    filterRoutine.Stop();
    filterRoutine.Reset();
    isLoading = false;
    isLoadingFilters = false;
}

void DataCatalog::ClearSessionData() {
    StopLoads();
    datasets.clear();
    filterOptions = Sources::FilterOptions::Empty();
    lastError.reset();
    statusMessage.reset();
    if (ApiDataSource* api = FindApiSource()) api->ClearCache();
    changed.Raise();
    filterOptionsChanged.Raise();
}

Engine::SceneObject* DataCatalog::PictographFor(std::string_view datasetId) const {
    if (datasetId.empty()) return nullptr;
    for (const DatasetPictograph& entry : pictographs) {
        if (entry.iconTemplate && Text::EqualsIgnoreCase(entry.datasetId, datasetId)) return entry.iconTemplate.Get();
    }
    return nullptr;
}

DataSetPtr DataCatalog::FindById(std::string_view id) const {
    const int index = IndexOfId(id);
    return index < 0 ? nullptr : datasets[static_cast<std::size_t>(index)];
}

ApiDataSource* DataCatalog::FindApiSource() const {
    if (auto* api = dynamic_cast<ApiDataSource*>(source.Get())) return api;
    for (const auto& entry : additionalSources) {
        if (auto* api = dynamic_cast<ApiDataSource*>(entry.Get())) return api;
    }
    return nullptr;
}

Engine::Routine DataCatalog::QueryAsync(DataQueryFilters query, ListHandler onComplete, ErrorHandler onError) const {
    // The routine holds no pointer to the catalog: it may outlive it.
    return RunQuery(Engine::Ref<ApiDataSource>(FindApiSource()), std::move(query), std::move(onComplete),
                    std::move(onError));
}

Engine::Routine DataCatalog::RunQuery(Engine::Ref<ApiDataSource> api, DataQueryFilters query,
                                      ListHandler onComplete, ErrorHandler onError) {
    if (!api) {
        if (onError) onError(std::string(NoApiSource));
        if (onComplete) onComplete({});
        co_return;
    }
    co_await api->FetchAsync(std::move(query), std::move(onComplete), std::move(onError));
}

void DataCatalog::RefreshFilterOptions(DataQueryFilters query) {
    if (!IsActiveAndEnabled() || !ApiAuthSession::IsAuthenticated()) return;
    // The stopped refresh's result is dropped.
    filterRoutine.Stop();
    filterRoutine.Reset();
    filterRoutine = StartRoutine(RefreshFiltersAsync(std::move(query)));
}

Engine::Routine DataCatalog::RefreshFiltersAsync(DataQueryFilters query) {
    ApiDataSource* api = FindApiSource();
    if (api == nullptr) {
        filterOptions = Sources::FilterOptions::Empty();
        // A refresh stopped to start this one may have left the flag raised.
        isLoadingFilters = false;
        filterOptionsChanged.Raise();
        co_return;
    }

    isLoadingFilters = true;
    std::optional<Sources::FilterOptions> received;
    // Filter errors are neither shown nor kept as the load error.
    co_await api->LoadFilterOptionsAsync(std::move(query),
                                         [&received](const Sources::FilterOptions& options) { received = options; },
                                         [](const std::string&) {});

    Sources::FilterOptions options = received ? std::move(*received) : Sources::FilterOptions::Empty();
    if (options.group_by_options.empty()) options.group_by_options = DataQueryFilters::GroupByOptions();
    filterOptions = std::move(options);
    filterRoutine.Reset();
    isLoadingFilters = false;
    filterOptionsChanged.Raise();
}

std::vector<Engine::Ref<DataSourceBase>> DataCatalog::CollectSources() const {
    std::vector<Engine::Ref<DataSourceBase>> sources;
    if (source) sources.push_back(source);
    // An entry listed twice is read twice.
    for (const auto& entry : additionalSources) {
        if (entry && entry.Get() != source.Get()) sources.push_back(entry);
    }
    return sources;
}

bool DataCatalog::HasAsyncSource(const std::vector<Engine::Ref<DataSourceBase>>& sources) {
    for (const auto& entry : sources) {
        if (entry && entry->IsAsync()) return true;
    }
    return false;
}

void DataCatalog::Merge(const DatasetList& incoming) {
    for (const DataSetPtr& entry : incoming) {
        if (!entry) continue;
        entry->pictographTemplate.Reset(PictographFor(entry->id));
        const int index = IndexOfId(entry->id);
        if (index >= 0) {
            datasets[static_cast<std::size_t>(index)] = entry;
        } else {
            datasets.push_back(entry);
        }
    }
}

void DataCatalog::ReplaceApiDatasets(const DatasetList& incoming) {
    // An empty answer keeps what is held.
    if (incoming.empty()) return;
    for (std::size_t i = datasets.size(); i-- > 0;) {
        if (ApiHookRegistry::Owns(datasets[i].get())) datasets.erase(datasets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Merge(incoming);
}

int DataCatalog::IndexOfId(std::string_view id) const {
    if (id.empty()) return -1;
    for (std::size_t i = 0; i < datasets.size(); ++i) {
        if (Text::EqualsIgnoreCase(datasets[i]->id, id)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace DataViz::Data::Sources
