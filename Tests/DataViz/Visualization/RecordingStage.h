#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Playground/State/IMenuPanel.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

namespace VisualizationTesting {

// Stands in for the scene's stage while it lives (IVisualizationStage::Resolve yields it; the
// resolver installed before comes back after). It records what the rooms below the stage ask of it
// and binds a menu as the stage does: the first host in the menu (else the one bound before) with
// the playground on its object, handed to the first IMenuPanel in the menu. Requests are only
// recorded; onSubmit may act on them (load a catalog, say) inside the call, as the stage may.
class RecordingStage final : public DataViz::Visualization::IVisualizationStage {
public:
    using Filters = DataViz::Data::DataQueryFilters;
    using Kind = DataViz::Visualization::VisualizationKind;
    struct Request {
        Filters filters;
        std::string dataId;
        Kind kind = Kind::Line;
    };

    RecordingStage() {
        current = this;
        previous = InstallResolver(&Current);
    }
    ~RecordingStage() override {
        InstallResolver(previous);
        current = nullptr;
    }
    RecordingStage(const RecordingStage&) = delete;
    RecordingStage& operator=(const RecordingStage&) = delete;

    Engine::Transform& StageTransform() const override {
        if (!object) object = &Engine::SceneObject::Create("RecordingStage");
        return object->GetTransform();
    }
    Engine::Vector3 ContentSize() const override { return {1.2f, 0.85f, 0.5f}; }

    void AdoptMenu(Engine::SceneObject* menuRoot) override {
        adoptedMenus.emplace_back(menuRoot);
        if (menuRoot == nullptr) return;
        auto* host = menuRoot->GetComponentInChildren<DataViz::Visualization::VisualizationHost>(true);
        if (host == nullptr) host = boundHost.Get();
        if (host == nullptr) return;
        boundHost = host;
        auto* playground = host->GetSceneObject().GetComponent<DataViz::Playground::VisualizationPlayground>();
        auto* panel = menuRoot->GetComponentInChildren<DataViz::Playground::IMenuPanel>(true);
        if (panel != nullptr && playground != nullptr) panel->Bind(host, playground);
    }
    void ClearPresentation() override {
        ++clears;
        queued = Request{};
        liveDrilldownBy.reset();
        hasQueued = false;
    }
    DataViz::Interaction::SelectionPresenter* EnsureSelectionPresenter() override {
        ++presenterEnsures;
        return nullptr;
    }
    DataViz::Interaction::DrilldownPanel* EnsureDrilldownPanel() override { return nullptr; }
    DataViz::Interaction::DrilldownPanel* Drilldown() const override { return nullptr; }

    void SubmitRequest(const Filters* filters, const std::string& dataId, Kind kind) override {
        queued = Request{filters != nullptr ? filters->Clone() : Filters{}, dataId, kind};
        if (liveDrilldownBy) queued.filters.drilldownBy = liveDrilldownBy;
        else liveDrilldownBy = queued.filters.drilldownBy.value_or("");
        requests.push_back(queued);
        hasQueued = true;
        if (onSubmit) onSubmit(queued);
    }
    std::optional<std::string> ActiveDrilldownBy() const override {
        return liveDrilldownBy ? liveDrilldownBy : queued.filters.drilldownBy;
    }
    void SetDrilldownBy(const std::optional<std::string>& value) override {
        liveDrilldownBy = value.value_or("");
        queued.filters.drilldownBy = liveDrilldownBy;
    }
    bool HasQueuedFilters() const override { return hasQueued; }
    const Filters& QueuedFilters() const override { return queued.filters; }
    const std::string& QueuedDataId() const override { return queued.dataId; }
    Kind QueuedKind() const override { return queued.kind; }

    DataViz::Visualization::VisualizationHost* BoundHost() const override { return boundHost.Get(); }
    DataViz::Visualization::VisualizationConfig* FindConfig(Kind kind) const override {
        if (!boundHost) return nullptr;
        for (const auto& config : boundHost->Configs())
            if (config && config->Kind() == kind) return config.Get();
        return nullptr;
    }
    const DataViz::Visualization::Views::TableView* TableTemplate() const override { return nullptr; }
    const DataViz::Visualization::Views::SummaryView* SummaryTemplate() const override { return nullptr; }
    DataViz::Visualization::Elements::VizHeaderElement* VizHeaderTemplate() const override { return nullptr; }
    DataViz::Visualization::Elements::VizHeaderElement* DrilldownHeaderTemplate() const override { return nullptr; }
    DataViz::Visualization::Elements::DrilldownModeElement* DrilldownModeTemplate() const override { return nullptr; }
    bool FollowPlayer() const override { return false; }
    void SetFollowPlayer(bool) override {}
    bool SkipAutoResetOnPlayerSpawn() const override { return false; }
    void ResetInFrontOfPlayer() override {}
    void ResetToOriginalPose() override {}

    std::vector<Engine::Ref<Engine::SceneObject>> adoptedMenus;
    std::vector<Request> requests;
    int clears = 0;
    int presenterEnsures = 0;
    std::function<void(const Request&)> onSubmit;
    Engine::Ref<DataViz::Visualization::VisualizationHost> boundHost;

private:
    static IVisualizationStage& Current() { return *current; }

    static inline RecordingStage* current = nullptr;
    Resolver previous = nullptr;
    Request queued;
    bool hasQueued = false;
    std::optional<std::string> liveDrilldownBy;
    mutable Engine::Ref<Engine::SceneObject> object;
};

}  // namespace VisualizationTesting
