#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Tools/DemoApi/DemoData.h"
#include "Tools/DemoApi/DemoDate.h"

namespace Tools::DemoApi {

enum class QueryKey {
    Country, Province, City, Gender, Status, DateFrom, DateTo, GroupBy, Period, EventName,
    Age, AgeMin, AgeMax, Proximity
};

// One complaint about a query value, written like a FastAPI validation error item.
struct ValidationIssue {
    std::string type;
    std::string msg;
    std::string key;
    std::string input;
};

// What an endpoint reads from its query: the keys it honours (others are ignored), its grouping
// choices and the period it uses when none is sent.
struct QuerySpec {
    std::vector<QueryKey> keys;
    std::vector<std::string> groupByChoices;
    Period defaultPeriod = Period::None;

    static const QuerySpec& FoodSecurity();
    static const QuerySpec& EventRollup();
    static const QuerySpec& Filters();
    static const QuerySpec& CitizenReporter();
    static const QuerySpec& CitizenReporterFilters();
};

// A parsed query. Texts are trimmed; an empty text, or a key the endpoint does not honour, means
// no filter. Text filters match ignoring ASCII case.
class DemoQuery {
public:
    using Params = std::multimap<std::string, std::string>;

    static DemoQuery Parse(const Params& params, const QuerySpec& spec);

    static bool SameText(const std::string& a, const std::string& b);

    bool Matches(const std::string& filter, const std::string& value) const {
        return filter.empty() || SameText(filter, value);
    }
    // The country, province and city filters against the place of a city of the table.
    bool MatchesCity(const LocationTable& table, int city) const;
    bool MatchesDay(std::chrono::sys_days day) const {
        return (!dateFrom || day >= *dateFrom) && (!dateTo || day <= *dateTo);
    }
    bool MatchesAge(int years) const {
        return (!age || years == *age) && (!ageMin || years >= *ageMin) && (!ageMax || years <= *ageMax);
    }
    bool MatchesDistance(double km) const { return !proximityKm || km <= *proximityKm; }

    std::vector<ValidationIssue> issues;

    std::string country;
    std::string province;
    std::string city;
    std::string gender;
    std::string status;
    std::string eventName;
    std::string groupBy;  // lower case, one of the endpoint's choices, or empty
    std::optional<std::chrono::sys_days> dateFrom;
    std::optional<std::chrono::sys_days> dateTo;
    Period period = Period::None;
    std::optional<int> age;
    std::optional<int> ageMin;
    std::optional<int> ageMax;
    std::optional<double> proximityKm;
};

}  // namespace Tools::DemoApi
