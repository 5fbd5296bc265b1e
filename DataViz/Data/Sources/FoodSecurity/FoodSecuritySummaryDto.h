#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Json/FieldList.h"

// The food-security summary reply as the record mapper reads it. Field names are the JSON keys.
// Texts read as empty when absent; lists hold absent rows where the reply has null entries, so a
// row's index is its position in the reply.
namespace DataViz::Data::Sources {

struct DistrictStatsDto {
    std::string city;
    std::int32_t requests = 0;
    std::int32_t households = 0;
    std::int32_t individuals = 0;

    static void DescribeFields(Engine::Json::FieldList<DistrictStatsDto>& fields) {
        fields.Add("city", &DistrictStatsDto::city)
            .Add("requests", &DistrictStatsDto::requests)
            .Add("households", &DistrictStatsDto::households)
            .Add("individuals", &DistrictStatsDto::individuals);
    }
};

struct RegionalStatsDto {
    std::string province;
    std::int32_t requests = 0;
    std::int32_t households = 0;
    std::int32_t individuals = 0;
    std::vector<std::optional<DistrictStatsDto>> districts;

    static void DescribeFields(Engine::Json::FieldList<RegionalStatsDto>& fields) {
        fields.Add("province", &RegionalStatsDto::province)
            .Add("requests", &RegionalStatsDto::requests)
            .Add("households", &RegionalStatsDto::households)
            .Add("individuals", &RegionalStatsDto::individuals)
            .Add("districts", &RegionalStatsDto::districts);
    }
};

struct NationalStatsDto {
    std::string country;
    std::int32_t requests = 0;
    std::int32_t households = 0;
    std::int32_t individuals = 0;
    std::vector<std::optional<RegionalStatsDto>> regions;

    static void DescribeFields(Engine::Json::FieldList<NationalStatsDto>& fields) {
        fields.Add("country", &NationalStatsDto::country)
            .Add("requests", &NationalStatsDto::requests)
            .Add("households", &NationalStatsDto::households)
            .Add("individuals", &NationalStatsDto::individuals)
            .Add("regions", &NationalStatsDto::regions);
    }
};

struct LocationCountDto {
    std::string country;
    std::string province;
    std::string city;
    std::int32_t requests = 0;
    std::int32_t unique_households = 0;

    static void DescribeFields(Engine::Json::FieldList<LocationCountDto>& fields) {
        fields.Add("country", &LocationCountDto::country)
            .Add("province", &LocationCountDto::province)
            .Add("city", &LocationCountDto::city)
            .Add("requests", &LocationCountDto::requests)
            .Add("unique_households", &LocationCountDto::unique_households);
    }
};

struct GenderCountDto {
    std::string gender;
    std::int32_t requests = 0;
    std::int32_t unique_households = 0;

    static void DescribeFields(Engine::Json::FieldList<GenderCountDto>& fields) {
        fields.Add("gender", &GenderCountDto::gender)
            .Add("requests", &GenderCountDto::requests)
            .Add("unique_households", &GenderCountDto::unique_households);
    }
};

// One raw status code and its counts.
struct StatusBucketDto {
    std::string status;
    std::int32_t requests = 0;
    std::int32_t unique_households = 0;

    static void DescribeFields(Engine::Json::FieldList<StatusBucketDto>& fields) {
        fields.Add("status", &StatusBucketDto::status)
            .Add("requests", &StatusBucketDto::requests)
            .Add("unique_households", &StatusBucketDto::unique_households);
    }
};

// Households that asked for support; its lists stand in for the root's lists when those are empty.
struct HouseholdsResponseDto {
    std::int32_t unique_households = 0;
    std::vector<std::optional<LocationCountDto>> by_location;
    std::vector<std::optional<GenderCountDto>> by_gender;
    std::vector<std::optional<StatusBucketDto>> by_status;

    static void DescribeFields(Engine::Json::FieldList<HouseholdsResponseDto>& fields) {
        fields.Add("unique_households", &HouseholdsResponseDto::unique_households)
            .Add("by_location", &HouseholdsResponseDto::by_location)
            .Add("by_gender", &HouseholdsResponseDto::by_gender)
            .Add("by_status", &HouseholdsResponseDto::by_status);
    }
};

struct RequestStatusCountsDto {
    std::int32_t awaiting_review = 0;
    std::int32_t placed = 0;
    std::int32_t approved = 0;
    std::int32_t declined = 0;
    std::int32_t dispatches_issued = 0;
    std::int32_t deliveries_completed = 0;
    std::int32_t deliveries_pending = 0;

    static void DescribeFields(Engine::Json::FieldList<RequestStatusCountsDto>& fields) {
        fields.Add("awaiting_review", &RequestStatusCountsDto::awaiting_review)
            .Add("placed", &RequestStatusCountsDto::placed)
            .Add("approved", &RequestStatusCountsDto::approved)
            .Add("declined", &RequestStatusCountsDto::declined)
            .Add("dispatches_issued", &RequestStatusCountsDto::dispatches_issued)
            .Add("deliveries_completed", &RequestStatusCountsDto::deliveries_completed)
            .Add("deliveries_pending", &RequestStatusCountsDto::deliveries_pending);
    }
};

// Average stage durations in days.
struct TurnaroundMetricsDto {
    float avg_request_to_process_days = 0;
    float avg_process_to_action_days = 0;
    float avg_action_to_delivery_days = 0;
    float avg_request_to_delivery_days = 0;

    static void DescribeFields(Engine::Json::FieldList<TurnaroundMetricsDto>& fields) {
        fields.Add("avg_request_to_process_days", &TurnaroundMetricsDto::avg_request_to_process_days)
            .Add("avg_process_to_action_days", &TurnaroundMetricsDto::avg_process_to_action_days)
            .Add("avg_action_to_delivery_days", &TurnaroundMetricsDto::avg_action_to_delivery_days)
            .Add("avg_request_to_delivery_days", &TurnaroundMetricsDto::avg_request_to_delivery_days);
    }
};

struct SupportedCountsDto {
    std::int32_t households = 0;
    std::int32_t individuals = 0;
    std::int32_t children = 0;

    static void DescribeFields(Engine::Json::FieldList<SupportedCountsDto>& fields) {
        fields.Add("households", &SupportedCountsDto::households)
            .Add("individuals", &SupportedCountsDto::individuals)
            .Add("children", &SupportedCountsDto::children);
    }
};

struct TrendPointDto {
    std::string period;
    std::int32_t requests = 0;
    std::int32_t unique_households = 0;
    std::int32_t individuals = 0;

    static void DescribeFields(Engine::Json::FieldList<TrendPointDto>& fields) {
        fields.Add("period", &TrendPointDto::period)
            .Add("requests", &TrendPointDto::requests)
            .Add("unique_households", &TrendPointDto::unique_households)
            .Add("individuals", &TrendPointDto::individuals);
    }
};

// The document root. "by_status" may arrive as an object of code/count pairs instead of a list;
// then `by_status` stays empty and JsonNumericMap reads the pairs from the raw text, as it does
// "sample_sizes", which no record holds.
struct FoodSecuritySummaryDto {
    std::optional<HouseholdsResponseDto> households_requesting;
    std::optional<RequestStatusCountsDto> request_status;
    std::optional<TurnaroundMetricsDto> turnaround;
    std::vector<std::optional<LocationCountDto>> geographic_distribution;
    std::vector<std::optional<LocationCountDto>> by_location;
    std::vector<std::optional<GenderCountDto>> by_gender;
    std::vector<std::optional<StatusBucketDto>> by_status;
    std::optional<SupportedCountsDto> supported;
    std::vector<std::optional<TrendPointDto>> trends;
    std::vector<std::optional<NationalStatsDto>> programme_stats;

    static void DescribeFields(Engine::Json::FieldList<FoodSecuritySummaryDto>& fields) {
        fields.Add("households_requesting", &FoodSecuritySummaryDto::households_requesting)
            .Add("request_status", &FoodSecuritySummaryDto::request_status)
            .Add("turnaround", &FoodSecuritySummaryDto::turnaround)
            .Add("geographic_distribution", &FoodSecuritySummaryDto::geographic_distribution)
            .Add("by_location", &FoodSecuritySummaryDto::by_location)
            .Add("by_gender", &FoodSecuritySummaryDto::by_gender)
            .Add("by_status", &FoodSecuritySummaryDto::by_status)
            .Add("supported", &FoodSecuritySummaryDto::supported)
            .Add("trends", &FoodSecuritySummaryDto::trends)
            .Add("programme_stats", &FoodSecuritySummaryDto::programme_stats);
    }
};

}  // namespace DataViz::Data::Sources
