/*
 * Finds a key's query name by using its number as an index into a table, so the table must stay in
 * the enumeration's order: EventName is 8 and entry 8 is "event_name".
 */
#include "DataViz/Data/ApiQueryKey.h"

#include <array>

namespace DataViz::Data {

std::string_view QueryName(ApiQueryKey key) {
    static constexpr std::array<std::string_view, 14> Names = {
        "country", "province", "city",    "gender", "date_from", "date_to", "group_by",
        "period",  "event_name", "age", "age_min", "age_max",   "proximity_distance", "status",
    };
    const auto index = static_cast<std::int32_t>(key);
    // A number cast from outside, such as -1 or 14, must not reach the array.
    if (index < 0 || index >= static_cast<std::int32_t>(Names.size())) return {};
    return Names[static_cast<std::size_t>(index)];
}

}  // namespace DataViz::Data
