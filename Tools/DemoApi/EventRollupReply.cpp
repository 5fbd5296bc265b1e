/*
 * Builds the JSON reply for one rollup domain in two passes. The first runs over the records,
 * drops those the query filters out and adds the rest to the sums of their event and, when a
 * period is asked for, of their period bucket. The second writes the sums out in the domain's
 * event order. Slice keeps its counters in the order of the domain's lists, so names and numbers
 * are matched by index alone.
 */
#include "Tools/DemoApi/EventRollupReply.h"

#include <map>

namespace Tools::DemoApi {

using Json = nlohmann::ordered_json;

namespace {

// The sums of one event, or of one period of it.
struct Slice {
    int occurrences = 0;
    std::vector<int> health;
    std::vector<int> vulnerabilities;
    std::vector<long> featureTenths;

    // Sizes each list to its kinds and starts it at zero, so a kind that never occurs is still
    // written, with 0.
    Slice(const RollupDomain& domain, const RollupEventKind& event)
        : health(event.healthOutcomes.size()),
          vulnerabilities(domain.vulnerabilities.size()),
          featureTenths(domain.features.size()) {}

    void Add(const RollupRecord& record) {
        ++occurrences;
        // A record without an outcome (-1) still counts as an occurrence, so the outcome counts
        // may add up to less than occurrences.
        if (record.healthOutcome >= 0) ++health[record.healthOutcome];
        for (std::size_t v = 0; v < vulnerabilities.size(); ++v) {
            // One record can count under several vulnerabilities: bits 101 raise numbers 0 and 2.
            if (record.vulnerabilities & (1u << v)) ++vulnerabilities[v];
        }
        // Stops at the shorter list, so a record with fewer feature values adds nothing to the
        // remaining ones.
        for (std::size_t f = 0; f < featureTenths.size() && f < record.featureTenths.size(); ++f) {
            featureTenths[f] += record.featureTenths[f];
        }
    }
};

// The sums over all matching records of an event, and the same split by period label. The map's
// text order is also time order, so the buckets need no sorting.
struct EventSums {
    Slice all;
    std::map<std::string, Slice> periods;
};

// The members shared by an event and its period slices. The live API spells the occurrence key
// "event_occurance"; the client reads that spelling first.
void WriteSlice(Json& target, const RollupDomain& domain, const RollupEventKind& event, const Slice& slice) {
    target["event_occurance"] = slice.occurrences;
    Json health = Json::array();
    for (std::size_t h = 0; h < slice.health.size(); ++h) {
        health.push_back(Json{{"health_outcome_name", event.healthOutcomes[h]}, {"health_outcome_num", slice.health[h]}});
    }
    target["health_outcome"] = std::move(health);
    Json vulnerability = Json::array();
    for (std::size_t v = 0; v < slice.vulnerabilities.size(); ++v) {
        vulnerability.push_back(
            Json{{"vulnerability_name", domain.vulnerabilities[v]}, {"vulnerability_value", slice.vulnerabilities[v]}});
    }
    target["vulnerability"] = std::move(vulnerability);
    // A domain without landscape data gets no landscape_feature member at all, rather than an
    // empty array.
    if (domain.features.empty()) return;
    Json features = Json::array();
    for (std::size_t f = 0; f < slice.featureTenths.size(); ++f) {
        const LandscapeFeatureKind& kind = domain.features[f];
        // Tenths become units only here, after summing, so fractions add up across records: 15 and
        // 15 give 30, written as 3. A whole-number kind drops what is left (37 gives 3), others
        // keep it (3.7).
        Json value = kind.wholeNumber ? Json(slice.featureTenths[f] / 10) : Json(slice.featureTenths[f] / 10.0);
        features.push_back(Json{{"feature_name", kind.name},
                                {"feature_value", std::move(value)},
                                {"unit", kind.unit},
                                {"represents", kind.represents}});
    }
    target["landscape_feature"] = std::move(features);
}

}  // namespace

Json EventRollupReply::Build(const DemoData& data, const RollupDomain& domain, const DemoQuery& query) {
    std::vector<EventSums> sums;
    // One entry per event in domain order, so record.event indexes sums as well as domain.events.
    for (const RollupEventKind& event : domain.events) sums.push_back({Slice(domain, event), {}});

    for (const RollupRecord& record : domain.records) {
        const RollupEventKind& event = domain.events[record.event];
        if (!query.MatchesCity(data.locations, record.city) || !query.Matches(query.eventName, event.name) ||
            !query.MatchesDay(record.day) || !query.MatchesAge(record.age) ||
            !query.MatchesDistance(record.distanceTenthsKm / 10.0)) {
            continue;
        }
        EventSums& eventSums = sums[record.event];
        eventSums.all.Add(record);
        if (query.period != Period::None) {
            std::string label = DemoDate::PeriodLabel(record.day, query.period);
            // try_emplace builds a zeroed Slice only for a new label; otherwise it returns the
            // existing one, and the record is added either way.
            eventSums.periods.try_emplace(label, domain, event).first->second.Add(record);
        }
    }

    // Starts as an object so that a query without place filters gives {} and not null. The texts
    // are echoed as the client wrote them, trimmed but not in the table's spelling.
    Json location = Json::object();
    if (!query.country.empty()) location["country"] = query.country;
    if (!query.province.empty()) location["province"] = query.province;
    if (!query.city.empty()) location["city"] = query.city;
    Json events = Json::array();
    for (std::size_t e = 0; e < domain.events.size(); ++e) {
        const EventSums& eventSums = sums[e];
        if (eventSums.all.occurrences == 0) continue;
        const RollupEventKind& event = domain.events[e];
        Json entry{{"event_name", event.name}};
        WriteSlice(entry, domain, event, eventSums.all);
        if (query.period != Period::None) {
            Json periods = Json::array();
            // Holds only periods with at least one matching record; gaps in time are not filled
            // with zero buckets.
            for (const auto& [label, slice] : eventSums.periods) {
                Json bucket{{"period", label}};
                WriteSlice(bucket, domain, event, slice);
                periods.push_back(std::move(bucket));
            }
            entry["by_period"] = std::move(periods);
        }
        events.push_back(std::move(entry));
    }
    return Json{{"location", std::move(location)}, {"events", std::move(events)}};
}

}  // namespace Tools::DemoApi
