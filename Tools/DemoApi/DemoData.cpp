/*
 * Builds the synthetic data set in memory, with pseudo-random draws from fixed seeds, so repeated
 * runs of the same code give the same records. Generate() first lays out the places and turns
 * their weights into a list, then fills food requests, citizen reports, climate records and
 * deforestation records in turn. Records refer to cities, statuses, events and the like by
 * position in a table, so the order of those tables is part of the data. The four generators each
 * have their own seed: a changed draw in one alters what follows in that one and leaves the others
 * as they were.
 */
#include "Tools/DemoApi/DemoData.h"

#include "Tools/DemoApi/SplitMix64.h"

namespace Tools::DemoApi {

using namespace std::chrono;

namespace {

constexpr int HouseholdCount = 900;
constexpr int ParticipantCount = 400;
constexpr int CitizenReportCount = 1800;
constexpr int ClimateRecordCount = 2400;
constexpr int DeforestationRecordCount = 1800;

// The first number of a province is its position in countries, that of a city its position in
// provinces; the last number of a city is its weight. Kumasi has 5, which is Ashanti, which has 2,
// which is GH. Inserting a row in the middle means renumbering the rows that point past it.
LocationTable BuildLocations() {
    LocationTable table;
    table.countries = {"CA", "KE", "GH"};
    table.provinces = {{"Ontario", 0},       {"British Columbia", 0}, {"Nairobi County", 1},
                       {"Mombasa County", 1}, {"Greater Accra", 2},    {"Ashanti", 2}};
    table.cities = {{"Toronto", 0, 5},   {"North York", 0, 3}, {"Ottawa", 0, 2},  {"Vancouver", 1, 3},
                    {"Victoria", 1, 1},  {"Nairobi", 2, 4},    {"Westlands", 2, 2}, {"Mombasa", 3, 2},
                    {"Likoni", 3, 1},    {"Accra", 4, 3},      {"Tema", 4, 1},    {"Kumasi", 5, 2}};
    return table;
}

// Keeps the order of table.cities, so a position drawn from these weights is also a city's
// position. They need not add up to 100: they total 29, which gives Toronto 5 parts in 29.
std::vector<int> CityWeights(const LocationTable& table) {
    std::vector<int> weights;
    for (const DemoCity& city : table.cities) weights.push_back(city.weight);
    return weights;
}

sys_days AnyDay(SplitMix64& random) {
    // The difference leaves out one end, hence the 1: the range has 1095 days between its ends and
    // 1096 days in all.
    int span = static_cast<int>((DemoData::LastDay() - DemoData::FirstDay()).count()) + 1;
    return DemoData::FirstDay() + days{random.Below(span)};
}

void GenerateFood(DemoData& data, const std::vector<int>& cityWeights) {
    SplitMix64 random(0xF00D5EC0ull);
    for (int h = 0; h < HouseholdCount; ++h) {
        Household household;
        household.city = random.Weighted(cityWeights);
        household.gender = random.Weighted({55, 42, 3});
        household.size = random.Between(1, 7);
        // Drawn after the size, which bounds it.
        household.children = random.Below(household.size);
        data.households.push_back(household);
        int requestCount = random.Between(1, 6);
        for (int r = 0; r < requestCount; ++r) {
            FoodRequest request;
            // The household's position in data.households, which holds because that list starts
            // empty and gains one entry per turn of the outer loop.
            request.household = h;
            request.day = AnyDay(random);
            // RECEIVED, PLACED, PROCESSING, DECLINED, ONITSWAY, DELIVERED, PENDING
            request.status = random.Weighted({12, 10, 10, 12, 8, 40, 8});
            request.requestToProcess = random.Between(5, 60);
            request.processToAction = random.Between(5, 40);
            request.actionToDelivery = random.Between(10, 90);
            data.requests.push_back(request);
        }
    }
}

void GenerateCitizen(DemoData& data, const std::vector<int>& cityWeights) {
    SplitMix64 random(0xC1712E5ull);
    // Every participant gets a city before the first report is drawn, so each report's participant
    // has an entry here.
    for (int p = 0; p < ParticipantCount; ++p) data.participantCities.push_back(random.Weighted(cityWeights));
    for (int r = 0; r < CitizenReportCount; ++r) {
        CitizenReport report;
        report.participant = random.Below(ParticipantCount);
        report.day = AnyDay(random);
        report.status = random.Weighted({40, 25, 35});  // acknowledged, placed, received
        data.reports.push_back(report);
    }
}

// Draws the fields both rollup domains share. The domain's events and vulnerabilities must be
// filled in first, and event must be a valid position in events, because the health outcome is
// picked from that event's own list.
RollupRecord CommonRecord(SplitMix64& random, const RollupDomain& domain, int event,
                          const std::vector<int>& cityWeights) {
    RollupRecord record;
    record.event = event;
    record.city = random.Weighted(cityWeights);
    record.day = AnyDay(random);
    record.age = random.Below(96);
    record.distanceTenthsKm = random.Between(1, 600);
    // When this draw fails, healthOutcome keeps the value a new RollupRecord has.
    if (random.Chance(60)) {
        record.healthOutcome = random.Below(static_cast<int>(domain.events[event].healthOutcomes.size()));
    }
    for (std::size_t v = 0; v < domain.vulnerabilities.size(); ++v) {
        // One bit per vulnerability, by position in the domain's list, each drawn independently:
        // the first and third together give 1 + 4 = 5, and none gives no bits.
        if (random.Chance(25)) record.vulnerabilities |= 1u << v;
    }
    return record;
}

void GenerateClimate(RollupDomain& domain, const std::vector<int>& cityWeights) {
    domain.events = {
        {"wild fire smoke", {"respiratory distress", "eye irritation", "asthma attack"}},
        {"heat wave", {"heat exhaustion", "heat stroke", "dehydration"}},
        {"flooding", {"injury", "waterborne illness", "mental distress"}},
        {"extreme cold", {"hypothermia", "frostbite", "respiratory infection"}},
    };
    domain.vulnerabilities = {"elderly residents", "children under five", "outdoor workers", "homes damaged"};
    SplitMix64 random(0xC11A7Eull);
    for (int r = 0; r < ClimateRecordCount; ++r) {
        // One weight per entry of domain.events, in the same order; a new event needs a weight
        // here to be drawn.
        int event = random.Weighted({25, 30, 25, 20});
        domain.records.push_back(CommonRecord(random, domain, event, cityWeights));
    }
}

void GenerateDeforestation(RollupDomain& domain, const std::vector<int>& cityWeights) {
    const std::vector<std::string> outcomes = {"respiratory illness", "heat stress", "malaria"};
    domain.events = {
        {"deforested conditions", outcomes},
        {"forested conditions", outcomes},
        {"restoration and intervention", outcomes},
    };
    domain.vulnerabilities = {"smallholder farmers", "indigenous communities", "households without clean water"};
    domain.features = {
        {"trees", "trees", "canopy cover", true},
        {"stumps", "stumps", "cleared trees", true},
        {"water", "hectares", "surface water", false},
        {"soil", "hectares", "exposed soil", false},
    };
    // Per condition: trees, stumps (whole units), water, soil (tenths of a hectare), as low-high ranges.
    const int ranges[3][4][2] = {
        {{0, 10}, {10, 80}, {0, 10}, {10, 100}},
        {{20, 200}, {0, 5}, {0, 30}, {0, 10}},
        {{5, 60}, {0, 20}, {0, 20}, {5, 40}},
    };
    SplitMix64 random(0xDEF0E57ull);
    for (int r = 0; r < DeforestationRecordCount; ++r) {
        int event = random.Weighted({45, 35, 20});
        RollupRecord record = CommonRecord(random, domain, event, cityWeights);
        for (std::size_t f = 0; f < domain.features.size(); ++f) {
            // The rows of ranges follow domain.events and the columns follow domain.features, so a
            // new event or feature needs its own row or column, or this reads past the array.
            int value = random.Between(ranges[event][f][0], ranges[event][f][1]);
            // Stored in tenths for both kinds: 12 trees become 120, while 12 for water is already
            // 1.2 hectares and stays 12.
            record.featureTenths.push_back(domain.features[f].wholeNumber ? value * 10 : value);
        }
        domain.records.push_back(record);
    }
}

}  // namespace

const std::vector<std::string>& DemoData::Genders() {
    static const std::vector<std::string> genders = {"female", "male", "other"};
    return genders;
}

// The order must match the status weights in GenerateFood, which store a position: 5 is DELIVERED,
// with weight 40.
const std::vector<FoodStatus>& DemoData::FoodStatuses() {
    static const std::vector<FoodStatus> statuses = {
        {"RECEIVED", "awaiting_review", 0},   {"PLACED", "placed", 0},
        {"PROCESSING", "approved", 1},        {"DECLINED", "declined", 1},
        {"ONITSWAY", "dispatches_issued", 2}, {"DELIVERED", "deliveries_completed", 3},
        {"PENDING", "deliveries_pending", 2},
    };
    return statuses;
}

const std::vector<std::string>& DemoData::FoodStatusCodes() {
    // Built once, on the first call, from FoodStatuses(), so a position means the same status in
    // both lists.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (const FoodStatus& status : FoodStatuses()) list.push_back(status.code);
        return list;
    }();
    return codes;
}

const std::vector<std::string>& DemoData::CitizenStatuses() {
    static const std::vector<std::string> statuses = {"acknowledged", "placed", "received"};
    return statuses;
}

// Both ends belong to the range, and they are fixed dates: the data does not move with the clock.
sys_days DemoData::FirstDay() { return sys_days{year{2024} / January / 1}; }

sys_days DemoData::LastDay() { return sys_days{year{2026} / December / 31}; }

DemoData DemoData::Generate() {
    DemoData data;
    data.locations = BuildLocations();
    std::vector<int> cityWeights = CityWeights(data.locations);
    GenerateFood(data, cityWeights);
    GenerateCitizen(data, cityWeights);
    GenerateClimate(data.climate, cityWeights);
    GenerateDeforestation(data.deforestation, cityWeights);
    return data;
}

}  // namespace Tools::DemoApi
