#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"

#include <algorithm>
#include <array>

#include "DataViz/Core/DataTags.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecuritySummaryDto.h"
#include "DataViz/Data/Sources/Json/JsonNumericMap.h"
#include "DataViz/Data/Sources/Hooks/SummaryMapping.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;
using Mapping = SummaryMapping;

namespace {

constexpr std::array<std::string_view, 2> Tags = {DataTags::FoodSecurity, DataTags::Demographics};

// The location and programme sets carry their rows' own locations.
constexpr bool NotStamped = false;

using LocationRows = std::vector<std::optional<LocationCountDto>>;

struct Context {
    const FoodSecuritySummaryDto& dto;
    const DataQueryFilters* filters;
    const LocationRows& locationRows;
    // The most extras stamping adds to a point of a stamped set.
    std::size_t stamped;
};

// The first of the root's, the distribution's and the households' location lists that has rows.
const LocationRows& LocationRowsOf(const FoodSecuritySummaryDto& dto) {
    static const LocationRows none;
    if (!dto.by_location.empty()) return dto.by_location;
    if (!dto.geographic_distribution.empty()) return dto.geographic_distribution;
    if (dto.households_requesting && !dto.households_requesting->by_location.empty())
        return dto.households_requesting->by_location;
    return none;
}

// The root's list when it has rows, else the households' list of the same meaning.
template <typename Row>
const std::vector<std::optional<Row>>& RowsOr(const std::vector<std::optional<Row>>& rows,
                                             const std::optional<HouseholdsResponseDto>& households,
                                             std::vector<std::optional<Row>> HouseholdsResponseDto::*fallback) {
    if (!rows.empty() || !households) return rows;
    return (*households).*fallback;
}

using GroupedPoints = Mapping::GroupedPoints;

// A grouped point of a row: valued by its requests, or by its households; its counts are its
// last two extras, and `stamped` more may follow.
auto AddGroupedPoint(std::size_t stamped = 0) {
    return [stamped](GroupedPoints& grouped, std::string id, std::string label, const auto& row,
                     std::size_t extras) -> DataPoint& {
        return grouped.Add(std::move(id), std::move(label), static_cast<float>(row.requests),
                           static_cast<float>(row.unique_households), extras + 2 + stamped);
    };
}

template <typename Row>
void AddCounts(DataPoint& point, const Row& row) {
    Mapping::AddExtra(point, DataKeys::UniqueHouseholds, Mapping::WholeNumber(row.unique_households));
    Mapping::AddExtra(point, DataKeys::Requests, Mapping::WholeNumber(row.requests));
}

GroupedPoints BuildLocationPoints(const Context& context) {
    return Mapping::LocationPoints(context.locationRows, 3, AddGroupedPoint(), AddCounts<LocationCountDto>);
}

GroupedPoints BuildGenderPoints(const Context& context) {
    GroupedPoints grouped;
    const auto& rows =
        RowsOr(context.dto.by_gender, context.dto.households_requesting, &HouseholdsResponseDto::by_gender);
    grouped.Reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i] || Text::IsBlank(rows[i]->gender)) continue;
        const GenderCountDto& row = *rows[i];
        DataPoint& point = AddGroupedPoint()(grouped, Mapping::GroupedPointId("", "gender", i, row.gender),
                                             DataFormat::TitleCase(row.gender), row, 1);
        Mapping::AddExtra(point, DataKeys::Gender, Text::Trim(row.gender));
        AddCounts(point, row);
    }
    return grouped;
}

// The status buckets, with room for `stamped` more extras on each point.
GroupedPoints BuildStatusPoints(const Context& context, std::size_t stamped = 0) {
    const auto& rows =
        RowsOr(context.dto.by_status, context.dto.households_requesting, &HouseholdsResponseDto::by_status);
    return Mapping::StatusPoints(
        rows, Mapping::StatusInId::Trimmed, [](const std::string& status) { return status; }, AddGroupedPoint(stamped),
        AddCounts<StatusBucketDto>);
}

GroupedPoints BuildGroupedPoints(const Context& context) {
    const std::string groupBy = Mapping::FilterOr(context.filters, &DataQueryFilters::groupBy, "");
    if (Text::EqualsIgnoreCase(groupBy, "gender")) return BuildGenderPoints(context);
    if (Text::EqualsIgnoreCase(groupBy, "status")) return BuildStatusPoints(context);
    return BuildLocationPoints(context);
}

std::vector<DataPoint> BuildPipelinePoints(const Context& context) {
    if (!context.dto.request_status) return {};
    const RequestStatusCountsDto& counts = *context.dto.request_status;
    const struct {
        std::string_view id;
        std::string_view label;
        std::int32_t value;
        std::string_view status;
    } stages[] = {
        {"awaiting_review", "Awaiting review", counts.awaiting_review, "RECEIVED"},
        {"placed", "Placed", counts.placed, "PLACED"},
        {"approved", "Approved", counts.approved, "PROCESSING"},
        {"declined", "Declined", counts.declined, "DECLINED"},
        {"dispatches_issued", "Dispatches issued", counts.dispatches_issued, "ONITSWAY"},
        {"deliveries_completed", "Deliveries completed", counts.deliveries_completed, "DELIVERED"},
        {"deliveries_pending", "Deliveries pending", counts.deliveries_pending, "PENDING"},
    };
    return Mapping::TablePoints(stages, 1 + context.stamped, [](DataPoint& point, const auto& stage) {
        Mapping::AddExtra(point, DataKeys::Status, stage.status);
    });
}

// The status buckets; when there are none, the "by_status" object's code/count pairs.
std::vector<DataPoint> BuildRawStatusPoints(const Context& context, std::string_view json) {
    GroupedPoints grouped = BuildStatusPoints(context, context.stamped);
    if (!grouped.Empty()) return std::move(grouped).ForSet("status", false);
    std::vector<DataPoint> points;
    for (const JsonNumericMap::Entry& entry : JsonNumericMap::ParseObject(json, "by_status")) {
        DataPoint& point = Mapping::AddPoint(points, entry.name, entry.name, entry.value, 1 + context.stamped);
        Mapping::AddExtra(point, DataKeys::Status, entry.name);
    }
    return points;
}

std::vector<DataPoint> BuildTrendPoints(const Context& context) {
    return Mapping::TrendPoints(
        context.dto.trends, 3 + context.stamped, [](const TrendPointDto& row) { return static_cast<float>(row.requests); },
        [](DataPoint& point, const TrendPointDto& row) {
            Mapping::AddExtra(point, DataKeys::UniqueHouseholds, Mapping::WholeNumber(row.unique_households));
            Mapping::AddExtra(point, DataKeys::Individuals, Mapping::WholeNumber(row.individuals));
        });
}

std::vector<DataPoint> BuildSupportedPoints(const Context& context) {
    const FoodSecuritySummaryDto& dto = context.dto;
    if (!dto.supported) return {};
    const struct {
        std::string_view id;
        std::string_view label;
        std::int32_t value;
        std::string_view key;
    } counts[] = {
        {"households", "Households", dto.supported->households, DataKeys::UniqueHouseholds},
        {"individuals", "Individuals", dto.supported->individuals, DataKeys::Individuals},
        {"children", "Children", dto.supported->children, DataKeys::Children},
    };
    return Mapping::TablePoints(counts, 1 + context.stamped, [](DataPoint& point, const auto& count) {
        Mapping::AddExtra(point, count.key, Mapping::Count(count.value));
    });
}

std::vector<DataPoint> BuildTurnaroundPoints(const Context& context,
                                             const std::vector<JsonNumericMap::Entry>& samples) {
    if (!context.dto.turnaround) return {};
    const TurnaroundMetricsDto& days = *context.dto.turnaround;
    const struct {
        std::string_view id;
        std::string_view label;
        float value;
    } stages[] = {
        {"request_to_process", "Request to process", days.avg_request_to_process_days},
        {"process_to_action", "Process to action", days.avg_process_to_action_days},
        {"action_to_delivery", "Action to delivery", days.avg_action_to_delivery_days},
        {"request_to_delivery", "Request to delivery", days.avg_request_to_delivery_days},
    };
    return Mapping::TablePoints(stages, 2 + context.stamped, [&samples](DataPoint& point, const auto& stage) {
        Mapping::AddExtra(point, DataKeys::Period, "days");
        const auto sample = std::find_if(samples.begin(), samples.end(), [&](const JsonNumericMap::Entry& entry) {
            return Text::EqualsIgnoreCase(entry.name, stage.id);
        });
        if (sample != samples.end() && sample->value > 0)
            Mapping::AddExtra(point, DataKeys::SampleSize, Mapping::RoundedCount(sample->value));
    });
}

std::vector<DataPoint> BuildSampleSizePoints(const Context& context,
                                             const std::vector<JsonNumericMap::Entry>& samples) {
    std::vector<DataPoint> points;
    for (const JsonNumericMap::Entry& sample : samples) {
        std::string label = "Sample";
        if (!sample.name.empty()) {
            std::string spaced = sample.name;
            std::replace(spaced.begin(), spaced.end(), '_', ' ');
            label = DataFormat::TitleCase(spaced);
        }
        DataPoint& point = Mapping::AddPoint(points, sample.name, std::move(label), sample.value, 1 + context.stamped);
        Mapping::AddExtra(point, DataKeys::SampleSize, Mapping::RoundedCount(sample.value));
    }
    return points;
}

void AddProgrammePoint(std::vector<DataPoint>& points, std::string_view country, std::string_view province,
                       std::string_view city, std::int32_t requests, std::int32_t households,
                       std::int32_t individuals) {
    std::string label = Mapping::LocationLabel(city, province, country);
    std::string id = "prog-" + std::to_string(points.size()) + "-" + label;
    DataPoint& point = Mapping::AddPoint(points, std::move(id), std::move(label), static_cast<float>(requests), 6);
    Mapping::AddLocationExtras(point, country, province, city);
    Mapping::AddExtra(point, DataKeys::Requests, Mapping::WholeNumber(requests));
    Mapping::AddExtra(point, DataKeys::UniqueHouseholds, Mapping::WholeNumber(households));
    Mapping::AddExtra(point, DataKeys::Individuals, Mapping::WholeNumber(individuals));
}

// One point per leaf of the nation, region, district tree: a level with children makes none.
std::vector<DataPoint> BuildProgrammePoints(const FoodSecuritySummaryDto& dto) {
    std::vector<DataPoint> points;
    for (const auto& nation : dto.programme_stats) {
        if (!nation) continue;
        if (nation->regions.empty()) {
            AddProgrammePoint(points, nation->country, "", "", nation->requests, nation->households,
                              nation->individuals);
            continue;
        }
        for (const auto& region : nation->regions) {
            if (!region) continue;
            if (region->districts.empty()) {
                AddProgrammePoint(points, nation->country, region->province, "", region->requests, region->households,
                                  region->individuals);
                continue;
            }
            for (const auto& district : region->districts) {
                if (!district) continue;
                AddProgrammePoint(points, nation->country, region->province, district->city, district->requests,
                                  district->households, district->individuals);
            }
        }
    }
    return points;
}

}  // namespace

std::vector<DataSetPtr> FoodSecurityMapper::FromSummaryJson(std::string_view json, std::string_view sourceLabel,
                                                            const DataQueryFilters* filters) {
    const auto read = Mapping::ReadSummary<FoodSecuritySummaryDto>(json, "FoodSecurityMapper");
    if (!read) return {};
    const FoodSecuritySummaryDto& dto = *read;
    const LocationRows& locationRows = LocationRowsOf(dto);
    Mapping::SetList sets(DataType, Tags, sourceLabel, filters, Mapping::CommonLocation::Of(locationRows),
                          DataKeys::Gender, &DataQueryFilters::gender);
    const Context context{dto, filters, locationRows, sets.StampedExtras()};
    const std::string groupBy = Mapping::FilterOr(filters, &DataQueryFilters::groupBy, "city");
    const std::string period = Mapping::FilterOr(filters, &DataQueryFilters::period, "month");
    const std::string households =
        Mapping::WholeNumber(dto.households_requesting ? dto.households_requesting->unique_households : 0);
    const std::vector<JsonNumericMap::Entry> samples = JsonNumericMap::ParseObject(json, "sample_sizes");
    // The requests and households sets show the same points.
    GroupedPoints grouped = BuildGroupedPoints(context);

    sets.Add({GeographyId, "Food Security: Requests by Location",
              "Food-support requests and unique households by country, province, city, status, or gender.", "Requests",
              "requests"},
             grouped.ForSet("geo", false),
             {Mapping::Extra(DataKeys::UniqueHouseholds, households), Mapping::Extra(DataKeys::GroupBy, groupBy)},
             NotStamped);
    sets.Add({HouseholdsId, "Food Security: Households by Location",
              "Unique households requesting food support, grouped by location, status, or gender.", "Households",
              "households"},
             std::move(grouped).ForSet("hh", true),
             {Mapping::Extra(DataKeys::UniqueHouseholds, households)}, NotStamped);
    sets.Add({StatusId, "Food Security: Request Status",
              "Pipeline counts for food-support requests: review, placement, approval, dispatch, and delivery.",
              "Requests", "requests"},
             BuildPipelinePoints(context), {Mapping::Extra(DataKeys::GroupBy, "status")});
    sets.Add({ByStatusId, "Food Security: Raw Status Codes", "Request counts by raw status code from the pipeline.",
              "Requests", "requests"},
             BuildRawStatusPoints(context, json), {Mapping::Extra(DataKeys::GroupBy, "status")});
    sets.Add({TrendsId, "Food Security: Monthly Trends",
              "Food-support requests, households, and people supported over time.", "Requests", "requests"},
             BuildTrendPoints(context), {Mapping::Extra(DataKeys::Period, period)});
    sets.Add({SupportedId, "Food Security: People Supported",
              "Unique households plus individuals and children reached by food support.", "People", "people"},
             BuildSupportedPoints(context), {});
    sets.Add({TurnaroundId, "Food Security: Turnaround",
              "Average days between request, processing, dispatch, and delivery.", "Average days", "days"},
             BuildTurnaroundPoints(context, samples), {});
    sets.Add({SampleSizesId, "Food Security: Sample Sizes",
              "How many requests had complete dates for each turnaround stage.", "Requests", "requests"},
             BuildSampleSizePoints(context, samples), {});
    sets.Add({ProgrammeId, "Food Security: Programme Stats",
              "National, regional, and district request, household, and individual counts.", "Requests", "requests"},
             BuildProgrammePoints(dto), {}, NotStamped);
    return sets.Take();
}

bool FoodSecurityMapper::IsFoodSecurityId(std::string_view id) {
    return !id.empty() && Text::StartsWithIgnoreCase(id, DataType);
}

const std::vector<std::pair<std::string, std::string>>& FoodSecurityMapper::Aspects() {
    static const std::vector<std::pair<std::string, std::string>> aspects = {
        {std::string(GeographyId), "Requests by location"},
        {std::string(HouseholdsId), "Households by location"},
        {std::string(StatusId), "Request pipeline"},
        {std::string(ByStatusId), "Raw status codes"},
        {std::string(SupportedId), "People supported"},
        {std::string(TurnaroundId), "Turnaround"},
        {std::string(SampleSizesId), "Sample sizes"},
        {std::string(TrendsId), "Trends"},
        {std::string(ProgrammeId), "Programme stats"},
    };
    return aspects;
}

}  // namespace DataViz::Data::Sources
