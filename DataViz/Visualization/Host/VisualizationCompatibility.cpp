#include "DataViz/Visualization/Host/VisualizationCompatibility.h"

#include <algorithm>

#include "DataViz/Core/SceneCapabilities.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "Engine/Text/Text.h"

namespace DataViz::Visualization {

namespace {

// The records' lists always exist, so a series counts when it has a point.
bool HasSeriesWithPoints(const Data::DataSet& data) {
    return std::any_of(data.series.begin(), data.series.end(), [](const Data::DataSeries& series) { return !series.points.empty(); });
}

VisualizationCompatibility::Predicate TagOf(const Data::DataSet& data) {
    return [&data](std::string_view tag) { return data.HasTag(tag); };
}

VisualizationCompatibility::Predicate SceneCapability() { return [](std::string_view id) { return SceneCapabilities::Has(id); }; }

}  // namespace

bool VisualizationCompatibility::IsCompatible(const VisualizationConfig* config, const Data::DataSet* data) {
    if (config == nullptr || data == nullptr) return false;
    if (!HasSeriesWithPoints(*data)) return false;
    if (!HasAll(config->RequiredDataTags(), TagOf(*data))) return false;
    if (!HasAll(config->RequiredSceneCapabilities(), SceneCapability())) return false;
    return config->IsRuntimeCompatible(data);
}

std::string VisualizationCompatibility::Describe(const VisualizationConfig* config, const Data::DataSet* data) {
    if (config == nullptr) return "No visualization is selected.";
    if (data == nullptr) return config->DisplayName() + " has no data set to show.";
    const std::string title = Engine::Text::IsBlank(data->title) ? std::string("This data set") : data->title;
    if (data->series.empty()) return config->CannotShowText(title, "It has no graphable series.");
    if (auto tags = Missing(config->RequiredDataTags(), TagOf(*data)); !tags.empty())
        return config->CannotShowText(title, "This view is only available for data tagged: " + Join(tags) + ".");
    if (auto ids = Missing(config->RequiredSceneCapabilities(), SceneCapability()); !ids.empty())
        return config->CannotShowText(title, "This scene does not support: " + Join(ids) + ".");
    if (auto reason = config->RuntimeIncompatibilityReason(data, title); reason && !Engine::Text::IsBlank(*reason)) return *reason;
    return config->CannotShowText(title, "");
}

bool VisualizationCompatibility::HasAll(const std::vector<std::string>& required, const Predicate& satisfied) {
    return std::all_of(required.begin(), required.end(),
                       [&satisfied](const std::string& entry) { return Engine::Text::IsBlank(entry) || satisfied(entry); });
}

std::vector<std::string> VisualizationCompatibility::Missing(const std::vector<std::string>& required, const Predicate& satisfied) {
    std::vector<std::string> missing;
    for (const auto& entry : required)
        if (!Engine::Text::IsBlank(entry) && !satisfied(entry)) missing.push_back(entry);
    return missing;
}

std::string VisualizationCompatibility::Join(const std::vector<std::string>& entries) {
    std::string joined;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index > 0) joined += ", ";
        joined += entries[index];
    }
    return joined;
}

}  // namespace DataViz::Visualization
