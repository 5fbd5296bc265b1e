#include "DataViz/Playground/State/VisualizationPlayground.h"

#include <utility>

#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Text/Text.h"

namespace DataViz::Playground {

using Visualization::VisualizationConfig;
using Visualization::VisualizationHost;
using Visualization::VisualizationKind;

void VisualizationPlayground::OnEnable() { Subscribe(); }

void VisualizationPlayground::OnDisable() { Unsubscribe(); }

void VisualizationPlayground::SetHost(VisualizationHost* value) {
    Unsubscribe();
    host.Reset(value);
    Subscribe();
}

void VisualizationPlayground::QueueSelection(std::string dataId, VisualizationKind kind, Data::DataSetPtr overrideData) {
    *pendingDataId = std::move(dataId);
    *pendingKind = kind;
    *pendingOverride = std::move(overrideData);
    *hasPendingSelection = true;
}

void VisualizationPlayground::ApplyPending() { TryApplyPending(); }

bool VisualizationPlayground::TryApplyPending() {
    VisualizationHost* target = host.Get();
    if (!*hasPendingSelection || target == nullptr) return false;

    Data::DataSetPtr data = *pendingOverride;
    if (!data) {
        const Data::Sources::DataCatalog* catalog = target->Catalog();
        if (catalog == nullptr) return RejectPending(*target);
        if (catalog->IsLoading()) return false;
        data = catalog->FindById(*pendingDataId);
        if (!data) {
            if (const auto* hook = Data::Sources::ApiHookRegistry::FindByDatasetId(*pendingDataId)) {
                data = catalog->FindById(hook->DefaultDatasetId());
            }
        }
        if (!data) return RejectPending(*target);
    }

    VisualizationConfig* config = FindConfig(*pendingKind);
    if (config == nullptr) return RejectPending(*target);

    // The host raises its Changed in here, while the selection still counts as pending.
    target->SetDataSet(data);
    target->SetVisualization(config);
    dataSetIndex = IndexOfData(data->id);
    visualizationIndex = IndexOf(target->Configs(), config);
    DropPending();
    return true;
}

bool VisualizationPlayground::RejectPending(VisualizationHost& target) {
    DropPending();
    target.ShowMessage(VisualizationHost::DefaultErrorMessage);
    return false;
}

void VisualizationPlayground::DropPending() {
    *hasPendingSelection = false;
    pendingOverride->reset();
}

void VisualizationPlayground::Apply() { ApplyInternal(nullptr); }

void VisualizationPlayground::Select(int dataIndexValue, int visualizationIndexValue) {
    dataSetIndex = dataIndexValue;
    visualizationIndex = visualizationIndexValue;
    ApplyInternal(nullptr);
}

void VisualizationPlayground::SelectDataSet(int index) {
    dataSetIndex = index;
    const VisualizationHost* target = host.Get();
    ApplyInternal(target != nullptr ? target->CurrentConfig() : nullptr);
}

void VisualizationPlayground::SelectVisualization(int index) {
    visualizationIndex = index;
    ApplyInternal(nullptr);
}

void VisualizationPlayground::ApplyInternal(const VisualizationConfig* preferred) {
    VisualizationHost* target = host.Get();
    if (target == nullptr) return;
    const auto& sets = target->AvailableDataSets();
    if (sets.empty()) return;

    dataSetIndex = Engine::Mathf::Clamp(dataSetIndex, 0, static_cast<int>(sets.size()) - 1);
    target->SetDataSet(sets[static_cast<std::size_t>(dataSetIndex)]);

    const auto& configs = target->Configs();
    if (configs.empty()) {
        target->SetVisualization(nullptr);
        return;
    }
    int position = preferred != nullptr ? IndexOf(configs, preferred) : -1;
    if (position < 0) position = Engine::Mathf::Clamp(visualizationIndex, 0, static_cast<int>(configs.size()) - 1);
    visualizationIndex = position;
    target->SetVisualization(configs[static_cast<std::size_t>(position)].Get());
}

VisualizationConfig* VisualizationPlayground::FindConfig(VisualizationKind kind) const {
    const VisualizationHost* target = host.Get();
    if (target == nullptr) return nullptr;
    for (const auto& entry : target->Configs()) {
        if (VisualizationConfig* config = entry.Get(); config != nullptr && config->Kind() == kind) return config;
    }
    return nullptr;
}

int VisualizationPlayground::IndexOfData(std::string_view id) const {
    const VisualizationHost* target = host.Get();
    if (target == nullptr || id.empty()) return dataSetIndex;
    const auto& sets = target->AvailableDataSets();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (sets[i] && Engine::Text::EqualsIgnoreCase(sets[i]->id, id)) return static_cast<int>(i);
    }
    return dataSetIndex;
}

int VisualizationPlayground::IndexOf(const VisualizationHost::ConfigList& configs, const VisualizationConfig* target) {
    if (target == nullptr) return -1;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const VisualizationConfig* entry = configs[i].Get();
        if (entry == target) return static_cast<int>(i);
        if (entry != nullptr && entry->Kind() == target->Kind() && entry->DisplayName() == target->DisplayName()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void VisualizationPlayground::Subscribe() {
    VisualizationHost* target = host.Get();
    Data::Sources::DataCatalog* catalog = target != nullptr ? target->Catalog() : nullptr;
    if (catalog == nullptr) return;
    // Replacing the handle removes the earlier handler, so it is never added twice.
    catalogSubscription = catalog->Changed().Subscribe(*this, [this] { OnCatalogChanged(); });
}

void VisualizationPlayground::Unsubscribe() { catalogSubscription.Unsubscribe(); }

void VisualizationPlayground::OnCatalogChanged() {
    if (IsActiveAndEnabled() && *hasPendingSelection) TryApplyPending();
}

}  // namespace DataViz::Playground
