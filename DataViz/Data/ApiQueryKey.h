#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace DataViz::Data {

// A filter field a request may send; each has one query name (QueryName).
enum class ApiQueryKey : std::int32_t {
    Country = 0,
    Province = 1,
    City = 2,
    Gender = 3,
    DateFrom = 4,
    DateTo = 5,
    GroupBy = 6,
    Period = 7,
    EventName = 8,
    Age = 9,
    AgeMin = 10,
    AgeMax = 11,
    Proximity = 12,
    Status = 13,
};

// "country", "date_from", "proximity_distance", ...; "" for a number outside the enumeration.
std::string_view QueryName(ApiQueryKey key);
// The key whose query name equals the text exactly; none otherwise.
std::optional<ApiQueryKey> ParseQueryName(std::string_view name);

}  // namespace DataViz::Data
