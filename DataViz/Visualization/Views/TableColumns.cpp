#include "DataViz/Visualization/Views/TableColumns.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "DataViz/Data/DataDetails.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"
#include "Engine/Text/Culture.h"
#include "Engine/Text/Text.h"

namespace DataViz::Visualization::Views {

namespace {

using Data::DataDetails;
using Data::DataFormat;
using Data::DataKeys;
using Data::DataPoint;
using Engine::Text::EqualsIgnoreCase;
using Engine::Text::IsBlank;
using Engine::Text::Trim;
namespace Sources = Data::Sources;

// The roll-up domains' set ids, read from their definitions once.
const Sources::EventRollupDefinition& Climate() {
    static const Sources::EventRollupDefinition definition = Sources::EventRollupDefinition::Climate();
    return definition;
}

const Sources::EventRollupDefinition& Deforestation() {
    static const Sources::EventRollupDefinition definition = Sources::EventRollupDefinition::Deforestation();
    return definition;
}

bool IdIn(std::string_view id, std::initializer_list<std::string_view> ids) {
    return std::any_of(ids.begin(), ids.end(), [id](std::string_view entry) { return EqualsIgnoreCase(id, entry); });
}

// The extra keys the columns show already, compared ignoring case.
class UsedKeys {
public:
    void Mark(std::string_view key) {
        if (!Has(key)) keys.emplace_back(key);
    }
    bool Has(std::string_view key) const {
        return std::any_of(keys.begin(), keys.end(), [key](const std::string& used) { return EqualsIgnoreCase(used, key); });
    }

private:
    std::vector<std::string> keys;
};

bool NearlyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

std::string ReplaceLineBreaks(std::string_view text) {
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n')
            joined += ", ";
        else
            joined += text[i];
    }
    return joined;
}

class Builder {
public:
    Builder(const Data::DataSet* data, const Data::DataSeries* series) : data(data), series(series) {}

    std::vector<TableColumn> Build() {
        using Food = Sources::FoodSecurityMapper;
        const Sources::EventRollupDefinition& climate = Climate();
        const Sources::EventRollupDefinition& deforestation = Deforestation();
        const std::string id = data != nullptr ? data->id : std::string();
        const bool nested = IdIn(id, {climate.healthId, deforestation.healthId, climate.vulnerabilityId,
                                      deforestation.vulnerabilityId, deforestation.landscapeId});
        const bool fixed = IdIn(id, {Food::SupportedId, Food::SampleSizesId});
        const bool occurrence = IdIn(id, {climate.eventsId, deforestation.eventsId});

        if (nested) {
            AddIfPresent(DataKeys::EventName, "Event");
            if (IdIn(id, {climate.healthId, deforestation.healthId}))
                AddIfPresent(DataKeys::HealthOutcome, "Health outcome");
            else if (IdIn(id, {climate.vulnerabilityId, deforestation.vulnerabilityId}))
                AddIfPresent(DataKeys::Vulnerability, "Vulnerability");
            else
                AddIfPresent(DataKeys::FeatureName, "Feature");
        } else {
            columns.push_back({"Label", [](const DataPoint& point) { return DataFormat::PointTitle(&point); }});
        }

        if (IdIn(id, {Food::TurnaroundId, deforestation.landscapeId})) {
            columns.push_back({"Value", [data = data, series = series](const DataPoint& point) {
                                   return ValueWithUnit(point, data, series);
                               }});
            used->Mark(DataKeys::Period);
            used->Mark(DataKeys::FeatureUnit);
        } else {
            const std::string unit = series != nullptr ? series->unit : std::string();
            columns.push_back({unit.empty() ? std::string("Value") : DataFormat::TitleCase(unit),
                               [](const DataPoint& point) { return DataFormat::Value(point.value, ""); }});
        }
        used->Mark(DataKeys::EventOccurrence);

        if (nested || fixed || occurrence) {
            for (std::string_view key : {DataKeys::Status, DataKeys::Period, DataKeys::UniqueHouseholds, DataKeys::Individuals,
                                         DataKeys::Children, DataKeys::Requests, DataKeys::SampleSize, DataKeys::EventName,
                                         DataKeys::HealthOutcome, DataKeys::Vulnerability, DataKeys::FeatureName,
                                         DataKeys::FeatureUnit, DataKeys::Represents})
                used->Mark(key);
        } else {
            AddExtraColumns();
        }

        if (!nested && !fixed) AddDetails();
        return std::move(columns);
    }

private:
    void AddExtraColumns() {
        if (DataDetails::SeriesHasLocation(series) && !LabelsAreLocations()) {
            columns.push_back({"Location", [data = data](const DataPoint& point) {
                                   return DataFormat::TitleCase(DataDetails::Location(&point, data));
                               }});
            for (std::string_view key : {std::string_view("location"), DataKeys::Country, DataKeys::Province, DataKeys::City})
                used->Mark(key);
        }
        AddIfUseful(DataKeys::Period, "Period");
        AddIfUseful(DataKeys::Gender, "Gender");
        AddIfUseful(DataKeys::Status, "Status");
        AddIfUsefulNumber(DataKeys::UniqueHouseholds, "Households");
        AddIfUsefulNumber(DataKeys::Individuals, "Individuals");
        AddIfUsefulNumber(DataKeys::Children, "Children");
        AddIfUsefulNumber(DataKeys::Requests, "Requests");
        AddIfUseful(DataKeys::EventName, "Event");
        AddIfUseful(DataKeys::HealthOutcome, "Health outcome");
        AddIfUseful(DataKeys::Vulnerability, "Vulnerability");
        AddIfUseful(DataKeys::Represents, "Represents");
        AddIfUseful("note", "Note");
    }

    void AddDetails() {
        if (series == nullptr) return;
        const DataDetails::UsedKeyTest isUsed = [used = used](std::string_view key) { return used->Has(key); };
        const auto remaining = [data = data, isUsed](const DataPoint& point) { return DataDetails::RemainingDetails(&point, data, isUsed); };
        const bool any = std::any_of(series->points.begin(), series->points.end(),
                                     [&isUsed](const DataPoint& point) { return DataDetails::HasRemainingDetails(&point, isUsed); });
        if (!any) return;
        columns.push_back({"Details", [remaining](const DataPoint& point) { return DataFormat::TitleCase(remaining(point)); }});
    }

    bool Present(std::string_view key) const { return DataDetails::SeriesHasKey(series, key); }

    void AddIfPresent(std::string_view key, std::string header) {
        if (!Present(key)) return;
        columns.push_back({std::move(header), [data = data, key](const DataPoint& point) {
                               const auto extra = DataDetails::Resolve(&point, data, key);
                               return extra ? DataFormat::TitleCase(*extra) : std::string();
                           }});
        used->Mark(key);
    }

    void AddIfUseful(std::string_view key, std::string header) {
        if (!Present(key)) return;
        if (DuplicatesLabel(key) || DuplicatesValue(key)) {
            used->Mark(key);
            return;
        }
        AddIfPresent(key, std::move(header));
    }

    void AddIfUsefulNumber(std::string_view key, std::string header) {
        if (!Present(key)) return;
        used->Mark(key);
        if (DuplicatesValue(key)) return;
        columns.push_back({std::move(header), [data = data, key](const DataPoint& point) {
                               return DataDetails::Resolve(&point, data, key).value_or(std::string());
                           }});
    }

    // Every point with the extra passes the test, and there is one.
    template <typename Test>
    bool EveryExtra(std::string_view key, Test&& test) const {
        bool any = false;
        for (const DataPoint& point : series->points) {
            const auto extra = DataDetails::Resolve(&point, data, key);
            if (!extra || IsBlank(*extra)) continue;
            any = true;
            if (!test(point, *extra)) return false;
        }
        return any;
    }

    bool DuplicatesLabel(std::string_view key) const {
        return EveryExtra(key, [](const DataPoint& point, const std::string& extra) {
            return EqualsIgnoreCase(Trim(extra), Trim(point.label)) ||
                   EqualsIgnoreCase(DataFormat::TitleCase(extra), DataFormat::PointTitle(&point));
        });
    }

    bool DuplicatesValue(std::string_view key) const {
        return EveryExtra(key, [](const DataPoint& point, const std::string& extra) {
            const auto number = Engine::Culture::Current().ParseNumber(extra, true);
            return number && NearlyEqual(static_cast<float>(*number), point.value);
        });
    }

    bool LabelsAreLocations() const {
        bool any = false;
        for (const DataPoint& point : series->points) {
            const std::string location = DataDetails::Location(&point, data);
            if (IsBlank(location)) continue;
            any = true;
            const std::string joined = Trim(ReplaceLineBreaks(location));
            if (!EqualsIgnoreCase(Trim(point.label), joined) &&
                !EqualsIgnoreCase(DataFormat::PointTitle(&point), DataFormat::TitleCase(joined)))
                return false;
        }
        return any;
    }

    static std::string ValueWithUnit(const DataPoint& point, const Data::DataSet* data, const Data::DataSeries* series) {
        std::string unit = Trim(DataDetails::Resolve(&point, data, DataKeys::FeatureUnit).value_or(std::string()));
        if (unit.empty() && EqualsIgnoreCase(Trim(DataDetails::Resolve(&point, data, DataKeys::Period).value_or(std::string())), "days"))
            unit = "days";
        if (unit.empty() && series != nullptr) unit = series->unit;
        return DataFormat::Value(point.value, unit);
    }

    const Data::DataSet* data;
    const Data::DataSeries* series;
    std::vector<TableColumn> columns;
    // Shared with the details column, which reads it once every column is chosen.
    std::shared_ptr<UsedKeys> used = std::make_shared<UsedKeys>();
};

}  // namespace

std::vector<TableColumn> TableColumns::Build(const Data::DataSet* data, const Data::DataSeries* series) {
    return Builder(data, series).Build();
}

}  // namespace DataViz::Visualization::Views
