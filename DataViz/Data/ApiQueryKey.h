#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace DataViz::Data {

// A filter field a request may send; its text form is its query name.
enum class ApiQueryKey : std::int32_t {
    Country = 0, Province = 1, City = 2, Gender = 3, DateFrom = 4, DateTo = 5, GroupBy = 6,
    Period = 7, EventName = 8, Age = 9, AgeMin = 10, AgeMax = 11, Proximity = 12, Status = 13
};

// The query names in the order of the values, read both ways by EnumName and ParseEnum
// (DataViz/Core/EnumNames.h).
constexpr std::array<std::string_view, 14> EnumNamesOf(ApiQueryKey) {
    return {"country", "province", "city",    "gender",  "date_from", "date_to",            "group_by",
            "period",  "event_name", "age", "age_min", "age_max",   "proximity_distance", "status"};
}

// "country", "date_from", "proximity_distance", ...; "" for a number outside the enumeration.
std::string_view QueryName(ApiQueryKey key);

}  // namespace DataViz::Data
