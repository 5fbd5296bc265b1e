#include "DataViz/Scenes/ApplicationAssets.h"

#include <memory>
#include <string>

#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/FunnelChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Platform/AssetRegistry.h"

namespace DataViz::Scenes {

namespace {

using Visualization::VisualizationConfig;

// One configuration asset: its asset name and the name the menus show.
struct ConfigEntry {
    const char* assetName;
    const char* displayName;
    std::unique_ptr<VisualizationConfig> (*make)();
};

template <typename Config>
std::unique_ptr<VisualizationConfig> Make() {
    return std::make_unique<Config>();
}

// The order of the control panel's list: the bar chart first, the one it selects by default.
const ConfigEntry Entries[] = {
    {"BarChart", "Bar Chart", &Make<Visualization::BarChartConfig>},
    {"LineChart", "Line Chart", &Make<Visualization::LineChartConfig>},
    {"PieChart", "Pie Chart", &Make<Visualization::PieChartConfig>},
    {"FunnelChart", "Funnel Chart", &Make<Visualization::FunnelChartConfig>},
    {"Pictograph", "Pictograph", &Make<Visualization::PictographConfig>},
    {"Table", "Table", &Make<Visualization::TableConfig>},
    {"Summary", "Summary", &Make<Visualization::SummaryConfig>},
    {"EnvironmentChange", "Environment Change", &Make<Visualization::EnvironmentConfig>},
};

}  // namespace

void ApplicationAssets::Ensure(const ApplicationSettings& settings) {
    auto* source = Engine::AssetRegistry::Find<Data::Sources::ApiDataSource>(DataSourceName);
    if (source == nullptr) {
        source = &Engine::AssetRegistry::Create<Data::Sources::ApiDataSource>(std::string(DataSourceName));
        source->displayName = std::string(Data::Sources::ApiDataSource::SourceLabel);
    }
    source->baseUrl = settings.apiBaseUrl.empty() ? std::string(Data::Sources::ApiDataSource::DefaultBaseUrl())
                                                  : settings.apiBaseUrl;
    EnsureConfigurations();
    Action(TeleportStartName);
    Action(TeleportFinishName);
    Action(MenuToggleName);
}

void ApplicationAssets::EnsureConfigurations() {
    for (const ConfigEntry& entry : Entries) {
        if (Engine::AssetRegistry::Find<VisualizationConfig>(entry.assetName) != nullptr) continue;
        std::unique_ptr<VisualizationConfig> config = entry.make();
        config->SetName(entry.assetName);
        config->displayName = entry.displayName;
        Engine::AssetRegistry::Add(std::move(config));
    }
}

Data::Sources::ApiDataSource& ApplicationAssets::DataSource() {
    if (auto* source = Engine::AssetRegistry::Find<Data::Sources::ApiDataSource>(DataSourceName)) return *source;
    Ensure({});
    return *Engine::AssetRegistry::Find<Data::Sources::ApiDataSource>(DataSourceName);
}

std::vector<VisualizationConfig*> ApplicationAssets::Configurations() {
    EnsureConfigurations();
    std::vector<VisualizationConfig*> configs;
    for (const ConfigEntry& entry : Entries) configs.push_back(Engine::AssetRegistry::Find<VisualizationConfig>(entry.assetName));
    return configs;
}

Engine::InputActionReference& ApplicationAssets::Action(std::string_view name) {
    if (auto* action = Engine::AssetRegistry::Find<Engine::InputActionReference>(name)) return *action;
    const std::string_view path = name == MenuToggleName ? MenuTogglePath : TeleportPath;
    return Engine::AssetRegistry::Create<Engine::InputActionReference>(std::string(name),
                                                                        std::vector<std::string>{std::string(path)});
}

}  // namespace DataViz::Scenes
