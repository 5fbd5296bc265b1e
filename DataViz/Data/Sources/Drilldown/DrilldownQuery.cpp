#include "DataViz/Data/Sources/Drilldown/DrilldownQuery.h"

#include <cstddef>

#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;

namespace {

bool IsSet(const std::optional<std::string>& text) { return text && !Text::IsBlank(*text); }

std::optional<std::string_view> View(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

// A choice's own query result, kept until its point is built.
struct QueryOutcome {
    std::vector<DataSetPtr> result;
    std::string error;

    // Handlers that only store what arrives; the routine decides afterwards.
    std::function<void(const std::vector<DataSetPtr>&)> StoreResult() {
        return [this](const std::vector<DataSetPtr>& sets) { result = sets; };
    }
    std::function<void(const std::string&)> StoreError() {
        return [this](const std::string& text) { error = text; };
    }
};

}  // namespace

const std::vector<ChoiceEntry>& DrilldownQuery::AgeBandChoices() {
    static const std::vector<ChoiceEntry> Choices = {
        {"Children (0-17)", "0-17"},
        {"Adults (18-64)", "18-64"},
        {"Seniors (65+)", "65-120"},
    };
    return Choices;
}

const std::vector<ChoiceEntry>& DrilldownQuery::ProximityChoices() {
    static const std::vector<ChoiceEntry> Choices = {
        {"Within 1 km", "1"},   {"Within 5 km", "5"},   {"Within 10 km", "10"},
        {"Within 25 km", "25"}, {"Within 50 km", "50"},
    };
    return Choices;
}

const std::vector<ChoiceEntry>& DrilldownQuery::PeriodChoices() {
    static const std::vector<ChoiceEntry> Choices = {
        {"Day", "day"},
        {"Week", "week"},
        {"Month", "month"},
    };
    return Choices;
}

std::optional<std::string> DrilldownQuery::FirstNonEmpty(
    std::initializer_list<std::optional<std::string_view>> values) {
    for (const auto& value : values) {
        if (value && !Text::IsBlank(*value)) return Text::Trim(*value);
    }
    return std::nullopt;
}

std::optional<std::string> DrilldownQuery::InferCityFromLabel(std::string_view label) {
    if (Text::IsBlank(label)) return std::nullopt;
    const std::size_t comma = label.find(',');
    // "Place, Country" names the place; a leading comma is no separator.
    if (comma != std::string_view::npos && comma > 0) return Text::Trim(label.substr(0, comma));
    return Text::Trim(label);
}

std::optional<std::string> DrilldownQuery::NormalizeStatusLabel(std::string_view label) {
    if (Text::IsBlank(label)) return std::nullopt;
    return Text::ToLowerInvariant(Text::Trim(label));
}

DataQueryFilters DrilldownQuery::ApplySegmentContext(const DataQueryFilters* baseFilters, const DataPoint* point,
                                                     std::optional<std::string_view> primaryGroupBy) {
    DataQueryFilters scoped = baseFilters ? baseFilters->Clone() : DataQueryFilters{};
    if (point == nullptr) return scoped;

    // The point's own extra wins over the filter.
    auto candidate = [&](std::string_view key, const std::optional<std::string>& own) {
        const std::optional<std::string> extra = point->GetExtra(key);
        return FirstNonEmpty({View(extra), View(own)});
    };
    std::optional<std::string> country = candidate(DataKeys::Country, scoped.country);
    std::optional<std::string> province = candidate(DataKeys::Province, scoped.province);
    std::optional<std::string> city = candidate(DataKeys::City, scoped.city);
    std::optional<std::string> gender = candidate(DataKeys::Gender, scoped.gender);
    std::optional<std::string> status = candidate(DataKeys::Status, scoped.status);
    std::optional<std::string> eventName = candidate(DataKeys::EventName, scoped.eventName);

    std::string grouping = "city";
    if (primaryGroupBy && !Text::IsBlank(*primaryGroupBy)) {
        grouping = Text::Trim(*primaryGroupBy);
    } else if (IsSet(scoped.groupBy)) {
        grouping = Text::Trim(*scoped.groupBy);
    }

    const std::string_view label = point->label;
    if (Text::EqualsIgnoreCase(grouping, "country")) {
        country = FirstNonEmpty({View(country), label});
    } else if (Text::EqualsIgnoreCase(grouping, "province")) {
        province = FirstNonEmpty({View(province), label});
    } else if (Text::EqualsIgnoreCase(grouping, "city")) {
        // A point of an event roll-up is labelled with its event, not with a place.
        if (!eventName) city = FirstNonEmpty({View(city), View(InferCityFromLabel(label))});
    } else if (Text::EqualsIgnoreCase(grouping, "gender")) {
        gender = FirstNonEmpty({View(gender), label});
    } else if (Text::EqualsIgnoreCase(grouping, "status")) {
        status = FirstNonEmpty({View(status), View(NormalizeStatusLabel(label))});
    }

    auto write = [](std::optional<std::string>& field, std::optional<std::string>& value) {
        if (value) field = std::move(value);
    };
    write(scoped.eventName, eventName);
    write(scoped.country, country);
    write(scoped.province, province);
    write(scoped.city, city);
    write(scoped.gender, gender);
    write(scoped.status, status);

    scoped.SanitizeLocationParents();
    scoped.drilldownBy.reset();
    return scoped;
}

void DrilldownQuery::Fail(const ErrorHandler& onError, const std::string& message) {
    if (onError) onError(message);
}

Engine::Routine DrilldownQuery::Load(DataCatalog* catalog, const DataQueryFilters* baseFilters,
                                     const DataPoint* selectedPoint, const DrilldownDimension* dimension,
                                     std::optional<std::string> preferredDatasetId, CompleteHandler onComplete,
                                     ErrorHandler onError) {
    const std::optional<std::string_view> groupBy = baseFilters ? View(baseFilters->groupBy) : std::nullopt;
    DataQueryFilters scoped = ApplySegmentContext(baseFilters, selectedPoint, groupBy);
    std::optional<DrilldownDimension> ownDimension;
    if (dimension) ownDimension = *dimension;
    return Run(Catalog(catalog), std::move(scoped), std::move(ownDimension), std::move(preferredDatasetId),
               std::move(onComplete), std::move(onError));
}

Engine::Routine DrilldownQuery::Run(Catalog catalog, DataQueryFilters scoped,
                                    std::optional<DrilldownDimension> dimension,
                                    std::optional<std::string> preferredDatasetId, CompleteHandler onComplete,
                                    ErrorHandler onError) {
    if (!catalog) {
        Fail(onError, "No data catalog.");
        co_return;
    }
    if (!dimension) {
        Fail(onError, "No drilldown dimension.");
        co_return;
    }
    switch (dimension->Strategy()) {
        case DrilldownStrategy::GroupBy:
            co_await LoadGroupBy(catalog, std::move(scoped), dimension->Id(), std::move(preferredDatasetId),
                                 std::move(onComplete), std::move(onError));
            break;
        case DrilldownStrategy::FilterSeries: {
            FilterOptions options = catalog->FilterOptions();
            co_await LoadFilterSeries(catalog, std::move(scoped), dimension->Id(), std::move(preferredDatasetId),
                                      std::move(options), std::move(onComplete), std::move(onError));
            break;
        }
        case DrilldownStrategy::Aspect:
            co_await LoadAspect(catalog, std::move(scoped), dimension->AspectDatasetId(), std::move(onComplete),
                                std::move(onError));
            break;
        default:
            Fail(onError, "Unsupported drilldown strategy.");
            break;
    }
}

Engine::Routine DrilldownQuery::LoadGroupBy(Catalog catalog, DataQueryFilters scoped, std::string groupBy,
                                            std::optional<std::string> preferredDatasetId,
                                            CompleteHandler onComplete, ErrorHandler onError) {
    scoped.groupBy = std::move(groupBy);
    return LoadPicked(std::move(catalog), std::move(scoped), std::move(preferredDatasetId),
                      "No drilldown series returned.", std::move(onComplete), std::move(onError));
}

Engine::Routine DrilldownQuery::LoadAspect(Catalog catalog, DataQueryFilters scoped,
                                           std::optional<std::string> aspectDatasetId, CompleteHandler onComplete,
                                           ErrorHandler onError) {
    return LoadPicked(std::move(catalog), std::move(scoped), std::move(aspectDatasetId),
                      "No drilldown aspect series returned.", std::move(onComplete), std::move(onError));
}

Engine::Routine DrilldownQuery::LoadPicked(Catalog catalog, DataQueryFilters query,
                                           std::optional<std::string> preferredDatasetId, std::string emptyMessage,
                                           CompleteHandler onComplete, ErrorHandler onError) {
    QueryOutcome outcome;
    if (!catalog) {
        outcome.error = "No data catalog.";
    } else {
        co_await catalog->QueryAsync(query, outcome.StoreResult(), outcome.StoreError());
    }
    // A query's own error always wins over this routine's message.
    if (!outcome.error.empty() && outcome.result.empty()) {
        Fail(onError, outcome.error);
        co_return;
    }
    DataSetPtr picked = PickDataset(outcome.result, preferredDatasetId);
    if (!picked) {
        Fail(onError, outcome.error.empty() ? emptyMessage : outcome.error);
        co_return;
    }
    if (onComplete) onComplete(picked);
}

Engine::Routine DrilldownQuery::LoadFilterSeries(Catalog catalog, DataQueryFilters scoped, std::string dimensionId,
                                                 std::optional<std::string> preferredDatasetId,
                                                 FilterOptions filterOptions, CompleteHandler onComplete,
                                                 ErrorHandler onError) {
    const std::vector<ChoiceEntry> choices = ResolveFilterChoices(dimensionId, &filterOptions);
    if (choices.empty()) {
        Fail(onError, "No filter values available for this drilldown.");
        co_return;
    }

    std::vector<DataPoint> points;
    std::string seriesName;
    std::string unit;
    std::string firstError;
    bool anySucceeded = false;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        DataQueryFilters filters = scoped.Clone();
        ApplyFilterChoice(&filters, dimensionId, choices[i].second);

        QueryOutcome outcome;
        if (!catalog) {
            outcome.error = "No data catalog.";
        } else {
            co_await catalog->QueryAsync(filters, outcome.StoreResult(), outcome.StoreError());
        }
        const DataSetPtr picked = PickDataset(outcome.result, preferredDatasetId);
        if (picked) anySucceeded = true;
        if (firstError.empty()) firstError = outcome.error;

        if (picked && !picked->series.empty()) {
            const DataSeries& first = picked->series.front();
            if (seriesName.empty()) seriesName = first.name;
            if (unit.empty()) unit = first.unit;
        }
        points.emplace_back("drill-" + dimensionId + "-" + std::to_string(i), choices[i].first,
                            ExtractPrimaryValue(picked.get(), scoped));
    }

    // A chart of zeros would pass a failed drill-down off as real data.
    if (!anySucceeded && !firstError.empty()) {
        Fail(onError, firstError);
        co_return;
    }

    auto result = std::make_shared<DataSet>();
    result->id = preferredDatasetId.value_or("drilldown") + "-by-" + dimensionId;
    result->title = "Drilldown by " + DataFormat::TitleCase(dimensionId);
    result->description = "Segment split by " + dimensionId + ".";
    DataSeries series;
    series.name = seriesName.empty() ? "Value" : seriesName;
    series.unit = unit;
    series.points = std::move(points);
    result->series.push_back(std::move(series));
    scoped.CopyToDataSet(result.get());
    if (onComplete) onComplete(result);
}

std::vector<ChoiceEntry> DrilldownQuery::ResolveFilterChoices(std::string_view dimensionId,
                                                              const FilterOptions* filterOptions) {
    if (Text::EqualsIgnoreCase(dimensionId, "age")) return AgeBandChoices();
    if (Text::EqualsIgnoreCase(dimensionId, "proximity")) return ProximityChoices();
    if (Text::EqualsIgnoreCase(dimensionId, "period")) return PeriodChoices();
    std::vector<ChoiceEntry> choices;
    if (Text::EqualsIgnoreCase(dimensionId, "city") && filterOptions != nullptr) {
        for (const std::string& city : filterOptions->cities) {
            if (Text::IsBlank(city)) continue;
            std::string trimmed = Text::Trim(city);
            choices.emplace_back(trimmed, trimmed);
        }
    }
    return choices;
}

void DrilldownQuery::ApplyFilterChoice(DataQueryFilters* filters, std::string_view dimensionId,
                                       std::string_view value) {
    if (filters == nullptr) return;
    if (Text::EqualsIgnoreCase(dimensionId, "age")) {
        ApplyAgeBand(value, filters);
    } else if (Text::EqualsIgnoreCase(dimensionId, "proximity")) {
        filters->proximityDistance = std::string(value);
    } else if (Text::EqualsIgnoreCase(dimensionId, "period")) {
        filters->period = std::string(value);
    } else if (Text::EqualsIgnoreCase(dimensionId, "city")) {
        filters->city = std::string(value);
    }
}

void DrilldownQuery::ApplyAgeBand(std::string_view band, DataQueryFilters* filters) {
    filters->age.reset();
    filters->ageMin.reset();
    filters->ageMax.reset();
    if (Text::IsBlank(band)) return;
    const std::size_t hyphen = band.find('-');
    if (hyphen == std::string_view::npos || hyphen == 0 || hyphen + 1 == band.size()) return;
    filters->ageMin = Text::Trim(band.substr(0, hyphen));
    filters->ageMax = Text::Trim(band.substr(hyphen + 1));
}

float DrilldownQuery::ExtractPrimaryValue(const DataSet* data, const DataQueryFilters& scoped) {
    if (data == nullptr || data->series.empty()) return 0.0f;
    const std::vector<DataPoint>& points = data->series.front().points;
    if (points.empty()) return 0.0f;
    if (IsSet(scoped.eventName)) {
        const std::string eventName = Text::Trim(*scoped.eventName);
        for (const DataPoint& point : points) {
            const std::optional<std::string> extra = point.GetExtra(DataKeys::EventName);
            if ((extra && Text::EqualsIgnoreCase(Text::Trim(*extra), eventName)) ||
                Text::EqualsIgnoreCase(Text::Trim(point.label), eventName)) {
                return point.value;
            }
        }
    }
    if (points.size() == 1) return points.front().value;
    float sum = 0.0f;
    for (const DataPoint& point : points) sum += point.value;
    return sum;
}

DataSetPtr DrilldownQuery::PickDataset(const std::vector<DataSetPtr>& datasets,
                                       const std::optional<std::string>& preferredId) {
    if (datasets.empty()) return nullptr;
    if (IsSet(preferredId)) {
        for (const DataSetPtr& data : datasets) {
            if (data && Text::EqualsIgnoreCase(data->id, *preferredId)) return data;
        }
    }
    return datasets.front();
}

}  // namespace DataViz::Data::Sources
