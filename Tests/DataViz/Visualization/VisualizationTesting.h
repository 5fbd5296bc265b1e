#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Host/IEnvironmentTargetRegistry.h"

namespace VisualizationTesting {

// A data set with one series per entry of pointsPerSeries, each with that many points.
inline DataViz::Data::DataSetPtr MakeSet(std::string id, std::string title, std::vector<std::string> tags = {},
                                          std::initializer_list<int> pointsPerSeries = {1}) {
    auto set = std::make_shared<DataViz::Data::DataSet>();
    set->id = std::move(id);
    set->title = std::move(title);
    set->tags = std::move(tags);
    for (int count : pointsPerSeries) {
        auto& series = set->series.emplace_back();
        series.name = "Series " + std::to_string(set->series.size());
        for (int i = 0; i < count; ++i) series.points.emplace_back("p" + std::to_string(i), "P" + std::to_string(i), float(i + 1));
    }
    return set;
}

// A data set with one series per list of values; point i of a series is ("p<i>", "P<i>", value).
inline DataViz::Data::DataSetPtr MakeValues(const std::vector<std::vector<float>>& seriesValues,
                                             std::string id = "food-security-trends") {
    auto set = MakeSet(std::move(id), "Values", {}, {});
    for (const auto& values : seriesValues) {
        auto& series = set->series.emplace_back();
        series.name = "Series " + std::to_string(set->series.size());
        for (const float value : values) {
            const std::string index = std::to_string(series.points.size());
            series.points.emplace_back("p" + index, "P" + index, value);
        }
    }
    return set;
}

// Stands in for the scene's environment targets while it lives: one target per data tag, which
// matches a data set carrying that tag. Blank tags stand for targets without a tag.
class StandInTargets final : public DataViz::Visualization::IEnvironmentTargetRegistry {
public:
    explicit StandInTargets(std::vector<std::string> targetTags = {}) : tags(std::move(targetTags)) { Install(this); }
    ~StandInTargets() override { Install(nullptr); }
    StandInTargets(const StandInTargets&) = delete;
    StandInTargets& operator=(const StandInTargets&) = delete;

    bool HasTargets() const override { return !tags.empty(); }
    bool HasMatch(const DataViz::Data::DataSet* data) const override {
        for (const auto& tag : tags)
            if (data != nullptr && data->HasTag(tag)) return true;
        return false;
    }
    std::vector<std::string> AvailableDataTags() const override {
        std::vector<std::string> available;
        for (const auto& tag : tags)
            if (!tag.empty()) available.push_back(tag);
        return available;
    }

    std::vector<std::string> tags;
};

}  // namespace VisualizationTesting
