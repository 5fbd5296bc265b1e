#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Tools::DemoApi {

struct DemoProvince {
    std::string name;
    int country = 0;
};

struct DemoCity {
    std::string name;
    int province = 0;
    int weight = 1;  // how much of the synthetic activity happens here
};

// Countries, provinces and cities in table order; every index below points into these lists.
struct LocationTable {
    std::vector<std::string> countries;
    std::vector<DemoProvince> provinces;
    std::vector<DemoCity> cities;

    int CountryOfCity(int city) const { return provinces[cities[city].province].country; }
};

// A raw status code of a food-support request and how far through the pipeline it got.
struct FoodStatus {
    std::string code;
    std::string pipelineField;  // its member in the pipeline counts
    int stagesDone = 0;         // 0 none, 1 processed, 2 actioned, 3 delivered
};

struct Household {
    int city = 0;
    int gender = 0;  // index into DemoData::Genders()
    int size = 1;
    int children = 0;
};

struct FoodRequest {
    int household = 0;
    std::chrono::sys_days day;
    int status = 0;  // index into DemoData::FoodStatuses()
    // Stage durations in tenths of a day; only those of the stages done count.
    int requestToProcess = 0;
    int processToAction = 0;
    int actionToDelivery = 0;
};

struct CitizenReport {
    int participant = 0;  // index into DemoData::participantCities
    std::chrono::sys_days day;
    int status = 0;  // index into DemoData::CitizenStatuses()
};

struct RollupEventKind {
    std::string name;
    std::vector<std::string> healthOutcomes;
};

struct LandscapeFeatureKind {
    std::string name;
    std::string unit;
    std::string represents;
    bool wholeNumber = true;
};

// One observed occurrence of a climate hazard or forest condition, reported by one person.
struct RollupRecord {
    int event = 0;
    int city = 0;
    std::chrono::sys_days day;
    int age = 0;
    int distanceTenthsKm = 0;  // from the reporter to the event
    int healthOutcome = -1;    // index into the event's outcomes; -1 none
    unsigned vulnerabilities = 0;       // bit i: vulnerability i applies
    std::vector<int> featureTenths;     // per landscape feature, in tenths of its unit
};

struct RollupDomain {
    std::vector<RollupEventKind> events;
    std::vector<std::string> vulnerabilities;
    std::vector<LandscapeFeatureKind> features;  // empty for a domain without landscape data
    std::vector<RollupRecord> records;
};

// The demo's whole synthetic world, the same on every run.
class DemoData {
public:
    static const std::vector<std::string>& Genders();
    static const std::vector<FoodStatus>& FoodStatuses();
    static const std::vector<std::string>& FoodStatusCodes();
    static const std::vector<std::string>& CitizenStatuses();
    static std::chrono::sys_days FirstDay();
    static std::chrono::sys_days LastDay();

    static DemoData Generate();

    LocationTable locations;
    std::vector<Household> households;
    std::vector<FoodRequest> requests;
    std::vector<int> participantCities;
    std::vector<CitizenReport> reports;
    RollupDomain climate;
    RollupDomain deforestation;
};

}  // namespace Tools::DemoApi
