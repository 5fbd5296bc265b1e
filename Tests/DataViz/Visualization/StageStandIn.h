#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Playground/State/IMenuPanel.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"

namespace VisualizationTesting {

// Stands in for the scene's stage while it lives, for the tests of the rooms below it: a component
// on the object that plays the stage, which Resolve yields; it hands out the frame, templates and
// configurations it is given and records what it was asked, and answers the rest with nothing.
// Adopting a menu binds the menu's first panel (inactive objects included), as the stage does, with
// no host or playground.
//
//   auto& standIn = stageObject.AddComponent<VisualizationTesting::StageStandIn>();
class StageStandIn final : public Engine::Component, public DataViz::Visualization::IVisualizationStage {
public:
    StageStandIn() { Install(); }
    StageStandIn(const StageStandIn& other)
        : Engine::Component(other), IVisualizationStage(other), contentSize(other.contentSize) {
        Install();
    }
    ~StageStandIn() override {
        if (current() == this) {
            InstallResolver(previous_);
            current() = nullptr;
        }
    }

    const DataViz::Visualization::Views::TableView* tableTemplate = nullptr;
    const DataViz::Visualization::Views::SummaryView* summaryTemplate = nullptr;
    DataViz::Visualization::Elements::VizHeaderElement* headerTemplate = nullptr;
    DataViz::Visualization::Elements::DrilldownModeElement* modeTemplate = nullptr;
    Engine::Vector3 contentSize{1.2f, 0.85f, 0.5f};
    // FindConfig's answers, first of a kind wins.
    std::vector<DataViz::Visualization::VisualizationConfig*> configs;
    std::optional<std::string> drilldownBy;
    DataViz::Interaction::DrilldownPanel* panel = nullptr;
    std::vector<std::string> asked;
    struct Adoption {
        Engine::Ref<Engine::SceneObject> menu;
        bool menuWasActive = false;
    };
    std::vector<Adoption> adoptions;
    bool followPlayer = false;
    bool skipAutoResetOnPlayerSpawn = false;

    Engine::Transform& StageTransform() const override { return GetTransform(); }
    Engine::Vector3 ContentSize() const override { return contentSize; }
    void AdoptMenu(Engine::SceneObject* menu) override {
        asked.push_back("AdoptMenu");
        adoptions.push_back({menu, menu != nullptr && menu->IsActiveInHierarchy()});
        if (menu == nullptr) return;
        const auto panels = menu->GetComponentsInChildren<DataViz::Playground::IMenuPanel>(true);
        if (!panels.empty()) panels.front()->Bind(nullptr, nullptr);
    }
    void ClearPresentation() override { asked.push_back("ClearPresentation"); }
    DataViz::Interaction::SelectionPresenter* EnsureSelectionPresenter() override { return nullptr; }
    DataViz::Interaction::DrilldownPanel* EnsureDrilldownPanel() override { return panel; }
    DataViz::Interaction::DrilldownPanel* Drilldown() const override { return panel; }
    void SubmitRequest(const DataViz::Data::DataQueryFilters*, const std::string& dataId,
                       DataViz::Visualization::VisualizationKind) override {
        asked.push_back("SubmitRequest " + dataId);
    }
    std::optional<std::string> ActiveDrilldownBy() const override { return drilldownBy; }
    void SetDrilldownBy(const std::optional<std::string>& value) override { drilldownBy = value.value_or(""); }
    bool HasQueuedFilters() const override { return false; }
    const DataViz::Data::DataQueryFilters& QueuedFilters() const override { return filters_; }
    const std::string& QueuedDataId() const override { return dataId_; }
    DataViz::Visualization::VisualizationKind QueuedKind() const override { return {}; }
    DataViz::Visualization::VisualizationHost* BoundHost() const override { return nullptr; }
    DataViz::Visualization::VisualizationConfig* FindConfig(DataViz::Visualization::VisualizationKind kind) const override {
        for (auto* config : configs)
            if (config != nullptr && config->Kind() == kind) return config;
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
    DataViz::Visualization::Elements::VizHeaderElement* VizHeaderTemplate() const override { return headerTemplate; }
    DataViz::Visualization::Elements::VizHeaderElement* DrilldownHeaderTemplate() const override { return nullptr; }
    DataViz::Visualization::Elements::DrilldownModeElement* DrilldownModeTemplate() const override { return modeTemplate; }
    bool FollowPlayer() const override { return followPlayer; }
    void SetFollowPlayer(bool follow) override {
        asked.push_back(follow ? "SetFollowPlayer on" : "SetFollowPlayer off");
        followPlayer = follow;
    }
    bool SkipAutoResetOnPlayerSpawn() const override { return skipAutoResetOnPlayerSpawn; }
    void ResetInFrontOfPlayer() override { asked.push_back("ResetInFrontOfPlayer"); }
    void ResetToOriginalPose() override { asked.push_back("ResetToOriginalPose"); }

private:
    void Install() {
        current() = this;
        previous_ = InstallResolver(&ResolveStandIn);
    }
    static StageStandIn*& current() {
        static StageStandIn* instance = nullptr;
        return instance;
    }
    static IVisualizationStage& ResolveStandIn() { return *current(); }

    Resolver previous_ = nullptr;
    DataViz::Data::DataQueryFilters filters_;
    std::string dataId_;
};

}  // namespace VisualizationTesting
