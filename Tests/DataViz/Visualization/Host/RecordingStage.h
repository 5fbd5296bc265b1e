#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Playground/State/IMenuPanel.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace VisualizationTesting {

// A stage for the rooms below the real one: it records what it is asked and answers from plain
// fields. While it lives, IVisualizationStage::Resolve yields it. Adopting a menu binds the first
// menu panel in it, inactive objects included, as the stage does (with no host or playground).
class RecordingStage final : public DataViz::Visualization::IVisualizationStage {
public:
    struct Adoption {
        Engine::Ref<Engine::SceneObject> menu;
        bool menuWasActive = false;
    };

    RecordingStage() {
        Instance() = this;
        InstallResolver([]() -> IVisualizationStage& { return *Instance(); });
    }
    ~RecordingStage() override {
        Instance() = nullptr;
        InstallResolver(nullptr);
    }
    RecordingStage(const RecordingStage&) = delete;
    RecordingStage& operator=(const RecordingStage&) = delete;

    std::vector<Adoption> adoptions;
    int clears = 0;

    Engine::Transform& StageTransform() const override {
        if (!stage) stage = &Engine::SceneObject::Create("Recording Stage");
        return stage->GetTransform();
    }
    void AdoptMenu(Engine::SceneObject* menuRoot) override {
        adoptions.push_back({menuRoot, menuRoot != nullptr && menuRoot->IsActiveInHierarchy()});
        if (menuRoot == nullptr) return;
        const auto panels = menuRoot->GetComponentsInChildren<DataViz::Playground::IMenuPanel>(true);
        if (!panels.empty()) panels.front()->Bind(nullptr, nullptr);
    }
    void ClearPresentation() override { ++clears; }
    void EnsureSelectionPresenter() override {}
    void SubmitRequest(const DataViz::Data::DataQueryFilters* filters, const std::string& dataId,
                       DataViz::Visualization::VisualizationKind kind) override {
        queuedFilters = filters != nullptr ? *filters : DataViz::Data::DataQueryFilters{};
        queuedDataId = dataId;
        queuedKind = kind;
    }
    std::optional<std::string> ActiveDrilldownBy() const override { return drilldownBy; }
    void SetDrilldownBy(const std::optional<std::string>& value) override { drilldownBy = value; }
    const DataViz::Data::DataQueryFilters& QueuedFilters() const override { return queuedFilters; }
    const std::string& QueuedDataId() const override { return queuedDataId; }
    DataViz::Visualization::VisualizationKind QueuedKind() const override { return queuedKind; }
    DataViz::Visualization::VisualizationHost* BoundHost() const override { return nullptr; }
    DataViz::Visualization::VisualizationConfig* FindConfig(DataViz::Visualization::VisualizationKind) const override {
        return nullptr;
    }

private:
    static RecordingStage*& Instance() {
        static RecordingStage* instance = nullptr;
        return instance;
    }

    mutable Engine::Ref<Engine::SceneObject> stage;
    std::optional<std::string> drilldownBy;
    DataViz::Data::DataQueryFilters queuedFilters;
    std::string queuedDataId;
    DataViz::Visualization::VisualizationKind queuedKind{};
};

}  // namespace VisualizationTesting
