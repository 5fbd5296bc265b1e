#include "DataViz/Data/Sources/CitizenReporterMapper.h"

#include <array>

#include "DataViz/Core/DataTags.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/CitizenSummaryDto.h"
#include "DataViz/Data/Sources/SummaryMapping.h"
#include "Engine/Json/JsonMapper.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;
using Mapping = SummaryMapping;

namespace {

constexpr std::array<std::string_view, 1> Tags = {DataTags::CitizenReporter};

struct Context {
    const CitizenSummaryDto& dto;
    std::string_view sourceLabel;
    const DataQueryFilters* filters;
    Mapping::CommonLocation common;
};

void AddCounts(DataPoint& point, const CitizenLocationCountDto& row) {
    point.SetExtra(DataKeys::Reports, Mapping::WholeNumber(row.reports));
    point.SetExtra(DataKeys::Participants, Mapping::WholeNumber(row.participants));
}

std::vector<DataPoint> BuildGroupedPoints(const Context& context, bool useParticipantValue,
                                          std::string_view idPrefix) {
    std::vector<DataPoint> points;
    const auto valueOf = [&](const CitizenLocationCountDto& row) {
        return static_cast<float>(useParticipantValue ? row.participants : row.reports);
    };
    const std::string groupBy = context.filters != nullptr ? Mapping::Trimmed(context.filters->groupBy) : "";
    if (Text::EqualsIgnoreCase(groupBy, "status")) {
        const auto& rows = context.dto.by_status;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CitizenLocationCountDto& row = rows[i];
            if (Text::IsBlank(row.status)) continue;
            const std::string status = Text::Trim(row.status);
            DataPoint& point = points.emplace_back(Mapping::GroupedPointId(idPrefix, "status", i, row.status),
                                                   DataFormat::TitleCase(status), valueOf(row));
            point.SetExtra(DataKeys::Status, status);
            AddCounts(point, row);
        }
        return points;
    }
    const auto& rows = context.dto.by_location;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CitizenLocationCountDto& row = rows[i];
        const std::string label = Mapping::LocationLabel(row.city, row.province, row.country);
        DataPoint& point = points.emplace_back(Mapping::GroupedPointId(idPrefix, "", i, label), label, valueOf(row));
        Mapping::AddLocationExtras(point, row.country, row.province, row.city);
        if (!Text::IsBlank(row.status)) point.SetExtra(DataKeys::Status, Text::Trim(row.status));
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
        point.SetExtra(DataKeys::Status, stage.id);
    }
    return points;
}

std::vector<DataPoint> BuildTrendPoints(const CitizenSummaryDto& dto) {
    std::vector<DataPoint> points;
    for (std::size_t i = 0; i < dto.trends.size(); ++i) {
        const CitizenTrendPointDto& row = dto.trends[i];
        DataPoint& point = points.emplace_back(Mapping::TrendPoint(row.period, i, static_cast<float>(row.reports)));
        point.SetExtra(DataKeys::Reports, Mapping::WholeNumber(row.reports));
        point.SetExtra(DataKeys::Participants, Mapping::WholeNumber(row.participants));
    }
    return points;
}

void Append(std::vector<DataSetPtr>& sets, const Context& context, const Mapping::SetTexts& texts,
            std::vector<DataPoint> points, std::initializer_list<DataAttribute> extra) {
    Mapping::StampLocation(points, context.filters, context.common, DataKeys::Status, &DataQueryFilters::status);
    const std::vector<DataAttribute> extras(extra);
    DataSetPtr set = Mapping::CreateDataSet(texts, Tags, CitizenReporterMapper::DataType, std::move(points),
                                            context.sourceLabel, context.filters, extras);
    if (set && !set->series.empty()) sets.push_back(std::move(set));
}

}  // namespace

std::vector<DataSetPtr> CitizenReporterMapper::FromSummaryJson(std::string_view json, std::string_view sourceLabel,
                                                               const DataQueryFilters* filters) {
    std::vector<DataSetPtr> sets;
    if (Text::IsBlank(json)) return sets;
    const auto read = Engine::Json::JsonMapper::Read<CitizenSummaryDto>(json);
    if (!read.ok) {
        Engine::Log::Warning("CitizenReporterMapper: failed to parse summary JSON. " + read.error);
        return sets;
    }
    if (!read.hasRecord) return sets;
    const CitizenSummaryDto& dto = read.value;
    const Context context{dto, sourceLabel, filters, Mapping::CommonLocation::Of(dto.by_location)};
    const std::string groupBy = filters != nullptr ? Mapping::TrimmedOr(filters->groupBy, "city") : "city";
    const std::string period = filters != nullptr ? Mapping::TrimmedOr(filters->period, "month") : "month";

    Append(sets, context,
           {GeographyId, "Citizen Reporter: Reports by Location",
            "Citizen reports by country, province, city, or status.", "Reports", "reports"},
           BuildGroupedPoints(context, false, "geo"),
           {{std::string(DataKeys::Participants), Mapping::WholeNumber(dto.participants)},
            {std::string(DataKeys::Reports), Mapping::WholeNumber(dto.total_reports)},
            {std::string(DataKeys::GroupBy), groupBy}});
    Append(sets, context,
           {ParticipantsId, "Citizen Reporter: Participants by Location",
            "Distinct participants by country, province, city, or status.", "Participants", "participants"},
           BuildGroupedPoints(context, true, "part"),
           {{std::string(DataKeys::Participants), Mapping::WholeNumber(dto.participants)}});
    Append(sets, context,
           {StatusId, "Citizen Reporter: Report Pipeline",
            "Counts of acknowledged, placed, and received citizen reports.", "Reports", "reports"},
           BuildPipelinePoints(dto),
           {{std::string(DataKeys::GroupBy), "status"},
            {std::string(DataKeys::Reports), Mapping::WholeNumber(dto.status ? dto.status->total : 0)}});
    Append(sets, context,
           {TrendsId, "Citizen Reporter: Trends", "Citizen reports and participants over time.", "Reports", "reports"},
           BuildTrendPoints(dto), {{std::string(DataKeys::Period), period}});
    return sets;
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
