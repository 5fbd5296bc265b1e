#include "DataViz/Data/Sources/Hooks/ApiQuery.h"

namespace DataViz::Data::Sources {

using K = ApiQueryKey;

const std::vector<ApiQueryKey>& ApiQuery::FoodSecurity() {
    static const std::vector<ApiQueryKey> Keys = {K::Country, K::Province, K::City,    K::Gender,
                                                  K::DateFrom, K::DateTo,  K::GroupBy, K::Period};
    return Keys;
}

const std::vector<ApiQueryKey>& ApiQuery::EventRollup() {
    static const std::vector<ApiQueryKey> Keys = {K::Country, K::Province, K::City,   K::DateFrom,
                                                  K::DateTo,  K::Period,   K::Age,    K::AgeMin,
                                                  K::AgeMax,  K::Proximity, K::EventName};
    return Keys;
}

const std::vector<ApiQueryKey>& ApiQuery::Filters() {
    static const std::vector<ApiQueryKey> Keys = {K::Country, K::Province, K::City,   K::Gender,
                                                  K::DateFrom, K::DateTo,  K::GroupBy};
    return Keys;
}

const std::vector<ApiQueryKey>& ApiQuery::CitizenReporter() {
    static const std::vector<ApiQueryKey> Keys = {K::Country, K::Province, K::City,    K::Status,
                                                  K::DateFrom, K::DateTo,  K::GroupBy, K::Period};
    return Keys;
}

const std::vector<ApiQueryKey>& ApiQuery::CitizenReporterFilters() {
    static const std::vector<ApiQueryKey> Keys = {K::Country, K::Province, K::City,   K::Status,
                                                  K::DateFrom, K::DateTo,  K::GroupBy};
    return Keys;
}

}  // namespace DataViz::Data::Sources
