/*
 * Flattens a domain's records into facts of city, day, gender and status, then makes one pass over
 * them to mark which names to offer as filter choices. The two entry points differ in how they
 * fill the facts and which lists they pass, while Build does the filtering for both. Facts hold
 * indexes into those lists and the location table, so they must belong to the same domain.
 */
#include "Tools/DemoApi/FilterOptionsReply.h"

namespace Tools::DemoApi {

using Json = nlohmann::ordered_json;

namespace {

struct OptionFact {
    int city = 0;
    std::chrono::sys_days day;
    int gender = -1;  // -1 where the domain has no gender
    int status = 0;
};

// Walks the names rather than the facts, so the choices keep the order of the list, and an index
// gives one entry however many facts marked it. The flags must be at least as long as the names.
Json Present(const std::vector<std::string>& names, const std::vector<bool>& present) {
    Json list = Json::array();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (present[i]) list.push_back(names[i]);
    }
    return list;
}

Json Build(const LocationTable& table, const std::vector<OptionFact>& facts, const std::vector<std::string>& genders,
           const std::vector<std::string>& statuses, const std::vector<std::string>& groupings, const DemoQuery& query) {
    std::vector<bool> countries(table.countries.size()), provinces(table.provinces.size()),
        cities(table.cities.size()), genderSeen(genders.size()), statusSeen(statuses.size());
    for (const OptionFact& fact : facts) {
        const DemoCity& city = table.cities[fact.city];
        const DemoProvince& province = table.provinces[city.province];
        bool day = query.MatchesDay(fact.day);
        bool gender = fact.gender < 0 || query.Matches(query.gender, genders[fact.gender]);
        bool status = query.Matches(query.status, statuses[fact.status]);
        bool inCountry = query.Matches(query.country, table.countries[province.country]);
        // Each level includes the one above it, so a province of the same name in another country
        // does not match.
        bool inProvince = inCountry && query.Matches(query.province, province.name);
        bool inCity = inProvince && query.Matches(query.city, city.name);
        if (!day) continue;
        if (gender && status) {
            // The city filter is not tested for these three lists, so choosing one city leaves the
            // others of its province listed.
            countries[province.country] = true;
            if (inCountry) provinces[city.province] = true;
            if (inProvince) cities[fact.city] = true;
        }
        // Gender leaves out its own filter, as status does below. The sign test also keeps -1 from
        // being used as an index.
        if (inCity && status && fact.gender >= 0) genderSeen[fact.gender] = true;
        if (inCity && gender) statusSeen[fact.status] = true;
    }
    std::vector<std::string> provinceNames, cityNames;
    for (const DemoProvince& province : table.provinces) provinceNames.push_back(province.name);
    for (const DemoCity& city : table.cities) cityNames.push_back(city.name);
    Json groupBy = Json::array({""});
    for (const std::string& grouping : groupings) groupBy.push_back(grouping);
    return Json{{"countries", Present(table.countries, countries)},
                {"provinces", Present(provinceNames, provinces)},
                {"cities", Present(cityNames, cities)},
                {"statuses", Present(statuses, statusSeen)},
                {"genders", Present(genders, genderSeen)},
                {"group_by_options", std::move(groupBy)}};
}

}  // namespace

Json FilterOptionsReply::ForFoodSecurity(const DemoData& data, const DemoQuery& query) {
    std::vector<OptionFact> facts;
    for (const FoodRequest& request : data.requests) {
        const Household& household = data.households[request.household];
        facts.push_back({household.city, request.day, household.gender, request.status});
    }
    return Build(data.locations, facts, DemoData::Genders(), DemoData::FoodStatusCodes(), QuerySpec::Filters().groupByChoices, query);
}

Json FilterOptionsReply::ForCitizenReporter(const DemoData& data, const DemoQuery& query) {
    std::vector<OptionFact> facts;
    for (const CitizenReport& report : data.reports) {
        // With -1 the fact passes the gender test in Build and marks no gender, so the empty
        // gender list passed below is never indexed.
        facts.push_back({data.participantCities[report.participant], report.day, -1, report.status});
    }
    return Build(data.locations, facts, {}, DemoData::CitizenStatuses(),
                 QuerySpec::CitizenReporterFilters().groupByChoices, query);
}

}  // namespace Tools::DemoApi
