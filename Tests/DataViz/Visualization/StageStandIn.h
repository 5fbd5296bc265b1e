#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/SceneObject.h"

namespace VisualizationTesting {

// Stands in for the scene's stage while it lives, for the tests of the rooms below it: Resolve
// yields it, it hands out the templates it is given and records what it was asked; whatever a
// lower room does not need it answers with nothing.
class StageStandIn final : public DataViz::Visualization::IVisualizationStage {
public:
    explicit StageStandIn(Engine::SceneObject& object) : object_(object) {
        current() = this;
        previous_ = InstallResolver(&ResolveStandIn);
    }
    ~StageStandIn() override {
        InstallResolver(previous_);
        current() = nullptr;
    }
    StageStandIn(const StageStandIn&) = delete;
    StageStandIn& operator=(const StageStandIn&) = delete;

    const DataViz::Visualization::Views::TableView* tableTemplate = nullptr;
    const DataViz::Visualization::Views::SummaryView* summaryTemplate = nullptr;
    std::vector<std::string> asked;

    Engine::Transform& StageTransform() const override { return object_.GetTransform(); }
    Engine::Vector3 ContentSize() const override { return {1.2f, 0.85f, 0.5f}; }
    void AdoptMenu(Engine::SceneObject*) override { asked.push_back("AdoptMenu"); }
    void ClearPresentation() override { asked.push_back("ClearPresentation"); }
    DataViz::Interaction::SelectionPresenter* EnsureSelectionPresenter() override { return nullptr; }
    DataViz::Interaction::DrilldownPanel* EnsureDrilldownPanel() override { return nullptr; }
    DataViz::Interaction::DrilldownPanel* Drilldown() const override { return nullptr; }
    void SubmitRequest(const DataViz::Data::DataQueryFilters*, const std::string& dataId,
                       DataViz::Visualization::VisualizationKind) override {
        asked.push_back("SubmitRequest " + dataId);
    }
    std::optional<std::string> ActiveDrilldownBy() const override { return std::nullopt; }
    void SetDrilldownBy(const std::optional<std::string>&) override {}
    bool HasQueuedFilters() const override { return false; }
    const DataViz::Data::DataQueryFilters& QueuedFilters() const override { return filters_; }
    const std::string& QueuedDataId() const override { return dataId_; }
    DataViz::Visualization::VisualizationKind QueuedKind() const override { return {}; }
    DataViz::Visualization::VisualizationHost* BoundHost() const override { return nullptr; }
    DataViz::Visualization::VisualizationConfig* FindConfig(DataViz::Visualization::VisualizationKind) const override {
        return nullptr;
    }
    const DataViz::Visualization::Views::TableView* TableTemplate() const override {
        const_cast<StageStandIn*>(this)->asked.push_back("TableTemplate");
        return tableTemplate;
    }
    const DataViz::Visualization::Views::SummaryView* SummaryTemplate() const override {
        const_cast<StageStandIn*>(this)->asked.push_back("SummaryTemplate");
        return summaryTemplate;
    }
    DataViz::Visualization::Elements::VizHeaderElement* VizHeaderTemplate() const override { return nullptr; }
    DataViz::Visualization::Elements::VizHeaderElement* DrilldownHeaderTemplate() const override { return nullptr; }
    DataViz::Visualization::Elements::DrilldownModeElement* DrilldownModeTemplate() const override { return nullptr; }
    bool FollowPlayer() const override { return false; }
    void SetFollowPlayer(bool) override {}
    bool SkipAutoResetOnPlayerSpawn() const override { return false; }
    void ResetInFrontOfPlayer() override {}
    void ResetToOriginalPose() override {}

private:
    static StageStandIn*& current() {
        static StageStandIn* instance = nullptr;
        return instance;
    }
    static IVisualizationStage& ResolveStandIn() { return *current(); }

    Engine::SceneObject& object_;
    Resolver previous_ = nullptr;
    DataViz::Data::DataQueryFilters filters_;
    std::string dataId_;
};

}  // namespace VisualizationTesting
