#include "DataViz/Data/ApiQueryKey.h"

#include "DataViz/Core/EnumNames.h"

namespace DataViz::Data {

namespace {

constexpr EnumNames<ApiQueryKey, 14> Names{{
    "country", "province", "city", "gender", "date_from", "date_to", "group_by", "period", "event_name", "age",
    "age_min", "age_max", "proximity_distance", "status",
}};

}  // namespace

std::string_view QueryName(ApiQueryKey key) { return Names.Find(key).value_or(std::string_view()); }

std::optional<ApiQueryKey> ParseQueryName(std::string_view name) { return Names.Parse(name); }

}  // namespace DataViz::Data
