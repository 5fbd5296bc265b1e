#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"

#include <array>

#include "DataViz/Core/DataTags.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenSummaryDto.h"
#include "DataViz/Data/Sources/Hooks/SummaryMapping.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;
using Mapping = SummaryMapping;

namespace {

constexpr std::array<std::string_view, 1> Tags = {DataTags::CitizenReporter};

struct Context {
    const CitizenSummaryDto& dto;
    const DataQueryFilters* filters;
    // The most extras stamping adds to a point.
    std::size_t stamped;
};

using GroupedPoints = Mapping::GroupedPoints;

// "reports" and "participants" of a location, status or trend row.
template <typename Row>
void AddCounts(DataPoint& point, const Row& row) {
    Mapping::AddExtra(point, DataKeys::Reports, Mapping::WholeNumber(row.reports));
    Mapping::AddExtra(point, DataKeys::Participants, Mapping::WholeNumber(row.participants));
}

// The points of the reports and participants sets, valued by the reports; every point is stamped.
GroupedPoints BuildGroupedPoints(const Context& context) {
    const auto add = [&context](GroupedPoints& grouped, std::string id, std::string label,
                                const CitizenLocationCountDto& row, std::size_t extras) -> DataPoint& {
        return grouped.Add(std::move(id), std::move(label), static_cast<float>(row.reports),
                           static_cast<float>(row.participants), extras + 2 + context.stamped);
    };
    if (Text::EqualsIgnoreCase(Mapping::FilterOr(context.filters, &DataQueryFilters::groupBy, ""), "status")) {
        return Mapping::StatusPoints(context.dto.by_status, Mapping::StatusInId::AsSent, &DataFormat::TitleCase, add,
                                     AddCounts<CitizenLocationCountDto>);
    }
    // Room for a status after the location.
    return Mapping::LocationPoints(context.dto.by_location, 4, add, [](DataPoint& point, const CitizenLocationCountDto& row) {
        if (!Text::IsBlank(row.status)) Mapping::AddExtra(point, DataKeys::Status, Text::Trim(row.status));
        AddCounts(point, row);
    });
}

std::vector<DataPoint> BuildPipelinePoints(const Context& context) {
    const CitizenSummaryDto& dto = context.dto;
    if (!dto.status) return {};
    const struct {
        std::string_view id;
        std::string_view label;
        std::int32_t value;
    } stages[] = {
        {"acknowledged", "Acknowledged", dto.status->acknowledged},
        {"placed", "Placed", dto.status->placed},
        {"received", "Received", dto.status->received},
    };
    return Mapping::TablePoints(stages, 1 + context.stamped,
                                [](DataPoint& point, const auto& stage) { Mapping::AddExtra(point, DataKeys::Status, stage.id); });
}

std::vector<DataPoint> BuildTrendPoints(const Context& context) {
    return Mapping::TrendPoints(
        context.dto.trends, 3 + context.stamped,
        [](const CitizenTrendPointDto& row) { return static_cast<float>(row.reports); }, AddCounts<CitizenTrendPointDto>);
}

}  // namespace

std::vector<DataSetPtr> CitizenReporterMapper::FromSummaryJson(std::string_view json, std::string_view sourceLabel,
                                                               const DataQueryFilters* filters) {
    const auto read = Mapping::ReadSummary<CitizenSummaryDto>(json, "CitizenReporterMapper");
    if (!read) return {};
    const CitizenSummaryDto& dto = *read;
    Mapping::SetList sets(DataType, Tags, sourceLabel, filters, Mapping::CommonLocation::Of(dto.by_location),
                          DataKeys::Status, &DataQueryFilters::status);
    const Context context{dto, filters, sets.StampedExtras()};
    // The reports and participants sets show the same points.
    GroupedPoints grouped = BuildGroupedPoints(context);

    sets.Add({GeographyId, "Citizen Reporter: Reports by Location",
              "Citizen reports by country, province, city, or status.", "Reports", "reports"},
             grouped.ForSet("geo", false),
             {Mapping::Extra(DataKeys::Participants, Mapping::WholeNumber(dto.participants)),
              Mapping::Extra(DataKeys::Reports, Mapping::WholeNumber(dto.total_reports)),
              Mapping::Extra(DataKeys::GroupBy, Mapping::FilterOr(filters, &DataQueryFilters::groupBy, "city"))});
    sets.Add({ParticipantsId, "Citizen Reporter: Participants by Location",
              "Distinct participants by country, province, city, or status.", "Participants", "participants"},
             std::move(grouped).ForSet("part", true),
             {Mapping::Extra(DataKeys::Participants, Mapping::WholeNumber(dto.participants))});
    sets.Add({StatusId, "Citizen Reporter: Report Pipeline",
              "Counts of acknowledged, placed, and received citizen reports.", "Reports", "reports"},
             BuildPipelinePoints(context),
             {Mapping::Extra(DataKeys::GroupBy, "status"),
              Mapping::Extra(DataKeys::Reports, Mapping::WholeNumber(dto.status ? dto.status->total : 0))});
    sets.Add({TrendsId, "Citizen Reporter: Trends", "Citizen reports and participants over time.", "Reports", "reports"},
             BuildTrendPoints(context),
             {Mapping::Extra(DataKeys::Period, Mapping::FilterOr(filters, &DataQueryFilters::period, "month"))});
    return sets.Take();
}

const std::vector<std::pair<std::string, std::string>>& CitizenReporterMapper::Aspects() {
    static const std::vector<std::pair<std::string, std::string>> aspects = {
        {std::string(GeographyId), "Reports by location"},
        {std::string(ParticipantsId), "Participants by location"},
        {std::string(StatusId), "Report pipeline"},
        {std::string(TrendsId), "Trends"},
    };
    return aspects;
}

}  // namespace DataViz::Data::Sources
