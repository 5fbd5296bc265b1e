#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace VisualizationTesting {

// The scene's stage as the rooms below it see it, for their tests: while it lives it is what
// IVisualizationStage::Resolve yields (the stage it replaced comes back when it goes). It holds the
// templates and the host a test gives it and records what it was asked.
class StageDouble : public DataViz::Visualization::IVisualizationStage {
public:
    using Kind = DataViz::Visualization::VisualizationKind;

    explicit StageDouble(Engine::SceneObject& object) : object(object) {
        replacedDouble = current;
        current = this;
        replacedResolver = InstallResolver(&Current);
    }
    ~StageDouble() override {
        InstallResolver(replacedResolver);
        current = replacedDouble;
    }
    StageDouble(const StageDouble&) = delete;
    StageDouble& operator=(const StageDouble&) = delete;

    // What a test sets.
    const DataViz::Visualization::Views::TableView* tableTemplate = nullptr;
    const DataViz::Visualization::Views::SummaryView* summaryTemplate = nullptr;
    DataViz::Visualization::VisualizationHost* host = nullptr;

    // What the stage was asked.
    std::vector<Engine::SceneObject*> adoptedMenus;
    int clears = 0;
    int presenterRequests = 0;
    int submissions = 0;

    Engine::Transform& StageTransform() const override { return object.GetTransform(); }
    void AdoptMenu(Engine::SceneObject* menuRoot) override { adoptedMenus.push_back(menuRoot); }
    void ClearPresentation() override {
        ++clears;
        drilldownBy.reset();
    }
    void EnsureSelectionPresenter() override { ++presenterRequests; }
    void SubmitRequest(const DataViz::Data::DataQueryFilters* filters, const std::string& dataId, Kind kind) override {
        ++submissions;
        queuedFilters = filters != nullptr ? filters->Clone() : DataViz::Data::DataQueryFilters{};
        queuedDataId = dataId;
        queuedKind = kind;
    }
    std::optional<std::string> ActiveDrilldownBy() const override { return drilldownBy; }
    void SetDrilldownBy(const std::optional<std::string>& value) override { drilldownBy = value; }
    const DataViz::Data::DataQueryFilters& QueuedFilters() const override { return queuedFilters; }
    const std::string& QueuedDataId() const override { return queuedDataId; }
    Kind QueuedKind() const override { return queuedKind; }
    DataViz::Visualization::VisualizationHost* BoundHost() const override { return host; }
    DataViz::Visualization::VisualizationConfig* FindConfig(Kind kind) const override {
        if (host == nullptr) return nullptr;
        for (const auto& config : host->Configs())
            if (auto* found = config.Get(); found != nullptr && found->Kind() == kind) return found;
        return nullptr;
    }
    const DataViz::Visualization::Views::TableView* TableTemplate() const override { return tableTemplate; }
    const DataViz::Visualization::Views::SummaryView* SummaryTemplate() const override { return summaryTemplate; }

private:
    static IVisualizationStage& Current() { return *current; }

    static inline StageDouble* current = nullptr;
    Engine::SceneObject& object;
    StageDouble* replacedDouble = nullptr;
    Resolver replacedResolver = nullptr;
    std::optional<std::string> drilldownBy;
    DataViz::Data::DataQueryFilters queuedFilters;
    std::string queuedDataId;
    Kind queuedKind = Kind::Line;
};

}  // namespace VisualizationTesting
