#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Json/FieldList.h"

namespace DataViz::Data::Sources {

// The citizen-reports summary reply, read by the record mapper. Fields carry the JSON names. Texts
// read as empty when absent; lists hold absent rows where the reply has null entries, so a row's
// index is its position in the reply.

struct CitizenStatusCountsDto {
    std::int32_t acknowledged = 0;
    std::int32_t placed = 0;
    std::int32_t received = 0;
    std::int32_t total = 0;

    static void DescribeFields(Engine::Json::FieldList<CitizenStatusCountsDto>& fields) {
        fields.Add("acknowledged", &CitizenStatusCountsDto::acknowledged)
            .Add("placed", &CitizenStatusCountsDto::placed)
            .Add("received", &CitizenStatusCountsDto::received)
            .Add("total", &CitizenStatusCountsDto::total);
    }
};

// A row by location, or by report status (then `status` names the bucket).
struct CitizenLocationCountDto {
    std::string country;
    std::string province;
    std::string city;
    std::string status;
    std::int32_t reports = 0;
    std::int32_t participants = 0;

    static void DescribeFields(Engine::Json::FieldList<CitizenLocationCountDto>& fields) {
        fields.Add("country", &CitizenLocationCountDto::country)
            .Add("province", &CitizenLocationCountDto::province)
            .Add("city", &CitizenLocationCountDto::city)
            .Add("status", &CitizenLocationCountDto::status)
            .Add("reports", &CitizenLocationCountDto::reports)
            .Add("participants", &CitizenLocationCountDto::participants);
    }
};

struct CitizenTrendPointDto {
    std::string period;
    std::int32_t reports = 0;
    std::int32_t participants = 0;

    static void DescribeFields(Engine::Json::FieldList<CitizenTrendPointDto>& fields) {
        fields.Add("period", &CitizenTrendPointDto::period)
            .Add("reports", &CitizenTrendPointDto::reports)
            .Add("participants", &CitizenTrendPointDto::participants);
    }
};

struct CitizenSummaryDto {
    std::int32_t total_reports = 0;
    std::int32_t participants = 0;
    std::optional<CitizenStatusCountsDto> status;
    std::vector<std::optional<CitizenTrendPointDto>> trends;
    std::vector<std::optional<CitizenLocationCountDto>> by_location;
    std::vector<std::optional<CitizenLocationCountDto>> by_status;

    static void DescribeFields(Engine::Json::FieldList<CitizenSummaryDto>& fields) {
        fields.Add("total_reports", &CitizenSummaryDto::total_reports)
            .Add("participants", &CitizenSummaryDto::participants)
            .Add("status", &CitizenSummaryDto::status)
            .Add("trends", &CitizenSummaryDto::trends)
            .Add("by_location", &CitizenSummaryDto::by_location)
            .Add("by_status", &CitizenSummaryDto::by_status);
    }
};

}  // namespace DataViz::Data::Sources
