#include "DataViz/Data/Sources/CitizenReporterMapper.h"

#include <array>

#include "DataViz/Core/DataTags.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/CitizenSummaryDto.h"
#include "DataViz/Data/Sources/SummaryMapping.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;
using Mapping = SummaryMapping;

namespace {

constexpr std::array<std::string_view, 1> Tags = {DataTags::CitizenReporter};

struct Context {
    const CitizenSummaryDto& dto;
    const DataQueryFilters* filters;
};

// "reports" and "participants" of a location, status or trend row.
template <typename Row>
void AddCounts(DataPoint& point, const Row& row) {
    // Adds exactly two extras; the callers count them in the room they ask for, so a third one
    // here means raising those numbers too.
    Mapping::AddExtra(point, DataKeys::Reports, Mapping::WholeNumber(row.reports));
    Mapping::AddExtra(point, DataKeys::Participants, Mapping::WholeNumber(row.participants));
}

std::vector<DataPoint> BuildGroupedPoints(const Context& context, bool useParticipantValue,
                                          std::string_view idPrefix) {
    std::vector<DataPoint> points;
    const auto valueOf = [&](const CitizenLocationCountDto& row) {
        return static_cast<float>(useParticipantValue ? row.participants : row.reports);
    };
    if (Text::EqualsIgnoreCase(Mapping::FilterOr(context.filters, &DataQueryFilters::groupBy, ""), "status")) {
        const auto& rows = context.dto.by_status;
        points.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i] || Text::IsBlank(rows[i]->status)) continue;
            const CitizenLocationCountDto& row = *rows[i];
            const std::string status = Text::Trim(row.status);
            DataPoint& point = points.emplace_back(Mapping::GroupedPointId(idPrefix, "status", i, row.status),
                                                   DataFormat::TitleCase(status), valueOf(row));
            Mapping::AddExtra(point, DataKeys::Status, status);
            AddCounts(point, row);
        }
        return points;
    }
    const auto& rows = context.dto.by_location;
    points.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const CitizenLocationCountDto& row = *rows[i];
        const std::string label = Mapping::LocationLabel(row.city, row.province, row.country);
        DataPoint& point = points.emplace_back(Mapping::GroupedPointId(idPrefix, "", i, label), label, valueOf(row));
        Mapping::AddLocationExtras(point, row.country, row.province, row.city);
        if (!Text::IsBlank(row.status)) Mapping::AddExtra(point, DataKeys::Status, Text::Trim(row.status));
        AddCounts(point, row);
    }
    return points;
}

std::vector<DataPoint> BuildPipelinePoints(const CitizenSummaryDto& dto) {
    std::vector<DataPoint> points;
    if (!dto.status) return points;
    const struct {
        std::string_view id;
        std::string_view label;
        std::int32_t value;
    } stages[] = {
        {"acknowledged", "Acknowledged", dto.status->acknowledged},
        {"placed", "Placed", dto.status->placed},
        {"received", "Received", dto.status->received},
    };
    for (const auto& stage : stages) {
        DataPoint& point =
            points.emplace_back(std::string(stage.id), std::string(stage.label), static_cast<float>(stage.value));
        Mapping::AddExtra(point, DataKeys::Status, stage.id);
    }
    return points;
}

std::vector<DataPoint> BuildTrendPoints(const CitizenSummaryDto& dto) {
    std::vector<DataPoint> points;
    points.reserve(dto.trends.size());
    for (std::size_t i = 0; i < dto.trends.size(); ++i) {
        if (!dto.trends[i]) continue;
        const CitizenTrendPointDto& row = *dto.trends[i];
        DataPoint& point = points.emplace_back(Mapping::TrendPoint(row.period, i, static_cast<float>(row.reports)));
        AddCounts(point, row);
    }
    return points;
}

}  // namespace

std::vector<DataSetPtr> CitizenReporterMapper::FromSummaryJson(std::string_view json, std::string_view sourceLabel,
                                                               const DataQueryFilters* filters) {
    const auto read = Mapping::ReadSummary<CitizenSummaryDto>(json, "CitizenReporterMapper");
    if (!read) return {};
    const CitizenSummaryDto& dto = *read;
    const Context context{dto, filters};
    Mapping::SetList sets(DataType, Tags, sourceLabel, filters, Mapping::CommonLocation::Of(dto.by_location),
                          DataKeys::Status, &DataQueryFilters::status);

    sets.Add({GeographyId, "Citizen Reporter: Reports by Location",
              "Citizen reports by country, province, city, or status.", "Reports", "reports"},
             BuildGroupedPoints(context, false, "geo"),
             {Mapping::Extra(DataKeys::Participants, Mapping::WholeNumber(dto.participants)),
              Mapping::Extra(DataKeys::Reports, Mapping::WholeNumber(dto.total_reports)),
              Mapping::Extra(DataKeys::GroupBy, Mapping::FilterOr(filters, &DataQueryFilters::groupBy, "city"))});
    sets.Add({ParticipantsId, "Citizen Reporter: Participants by Location",
              "Distinct participants by country, province, city, or status.", "Participants", "participants"},
             BuildGroupedPoints(context, true, "part"),
             {Mapping::Extra(DataKeys::Participants, Mapping::WholeNumber(dto.participants))});
    sets.Add({StatusId, "Citizen Reporter: Report Pipeline",
              "Counts of acknowledged, placed, and received citizen reports.", "Reports", "reports"},
             BuildPipelinePoints(dto),
             {Mapping::Extra(DataKeys::GroupBy, "status"),
              Mapping::Extra(DataKeys::Reports, Mapping::WholeNumber(dto.status ? dto.status->total : 0))});
    sets.Add({TrendsId, "Citizen Reporter: Trends", "Citizen reports and participants over time.", "Reports", "reports"},
             BuildTrendPoints(dto),
             {Mapping::Extra(DataKeys::Period, Mapping::FilterOr(filters, &DataQueryFilters::period, "month"))});
    return sets.Take();
}

const std::vector<std::pair<std::string, std::string>>& CitizenReporterMapper::Aspects() {
    // Built once and shared by all callers. The ids are copied into strings because the entries
    // own their text.
    static const std::vector<std::pair<std::string, std::string>> aspects = {
        {std::string(GeographyId), "Reports by location"},
        {std::string(ParticipantsId), "Participants by location"},
        {std::string(StatusId), "Report pipeline"},
        {std::string(TrendsId), "Trends"},
    };
    return aspects;
}

}  // namespace DataViz::Data::Sources
