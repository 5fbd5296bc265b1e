#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/EventRollup/EventRollupMapper.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupReader.h"
#include "Tests/DataViz/Data/Sources/MapperTesting.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Fixture.h"
#include "Tests/Support/CultureScope.h"

using DataViz::Data::DataAttribute;
using DataViz::Data::DataQueryFilters;
using DataViz::Data::DataSetPtr;
using DataViz::Data::Sources::EventRollupDefinition;
using DataViz::Data::Sources::EventRollupDocument;
using DataViz::Data::Sources::EventRollupMapper;
using DataViz::Data::Sources::EventRollupReader;

namespace {

constexpr const char* Source = "Quorvex API";

std::string ReadFixture(const std::string& name) { return TestSupport::Fixture("event-rollup/" + name); }

std::string Extras(const std::vector<DataAttribute>& extras) {
    std::string out;
    for (const auto& attribute : extras) out += (out.empty() ? "" : "; ") + attribute.key + "=" + attribute.value;
    return out;
}

std::string Number(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// One line per set (id, title, tags, series name and unit, extras), then one per point (id, label,
// value, extras in order).
std::string Describe(const std::vector<DataSetPtr>& sets) {
    std::string out;
    for (const auto& set : sets) {
        std::string tags;
        for (const auto& tag : set->tags) tags += (tags.empty() ? "" : ",") + tag;
        if (set->series.size() != 1) ADD_FAILURE() << set->id << " has " << set->series.size() << " series";
        if (set->series.empty()) continue;
        const auto& series = set->series.front();
        out += set->id + " \"" + set->title + "\" [" + tags + "] " + series.name + " (" + series.unit + ") {" +
               Extras(set->extra) + "}\n";
        for (const auto& point : series.points) {
            out += "  " + point.id + " | " + point.label + " | " + Number(point.value) + " | " + Extras(point.extra) +
                   "\n";
        }
    }
    return out;
}

std::string Skipped(const char* dataType, int count) {
    return std::string("EventRollupMapper (") + dataType + "): skipped " + std::to_string(count) +
           " counts that were missing or not a number.";
}

DataQueryFilters EventFilter(std::string eventName) {
    DataQueryFilters filters;
    filters.eventName = std::move(eventName);
    return filters;
}

}  // namespace

TEST(EventRollupMapper, MapsFixtureReplies) {
    struct Case {
        std::string fixture;
        bool deforestation;
        std::optional<DataQueryFilters> filters;
        std::string expected;
        std::vector<std::string> warnings;
    };
    DataQueryFilters located = EventFilter(" heat WAVE ");
    located.country = "Uganda ";
    located.province = "  ";

    const Case cases[] = {
        {"climate-occurrence-keys.json", false, std::nullopt,
         "climate-events \"Climate: Event Occurrences\" [climate] Occurrences (events) {data_type=climate; "
         "source=Quorvex API; country=Kenya; province=Nairobi; city=Nairobi}\n"
         "  heat-wave | Heat Wave | 4 | country=Kenya; province=Nairobi; city=Nairobi; event_name=Heat wave; "
         "event_occurrence=4\n"
         "  flooding | Flooding | 9 | country=Kenya; province=Nairobi; city=Nairobi; event_name=Flooding; "
         "event_occurrence=9\n"
         "  extreme-cold | Extreme Cold | 7 | country=Kenya; province=Nairobi; city=Nairobi; event_name=Extreme cold; "
         "event_occurrence=7\n",
         {Skipped("climate", 1)}},
        // Numbers as strings; texts in the invariant culture although the current one is German.
        {"climate-numbers-as-strings.json", false, std::nullopt,
         "climate-events \"Climate: Event Occurrences\" [climate] Occurrences (events) {data_type=climate; "
         "source=Quorvex API; country=Kenya}\n"
         "  flooding | Flooding | 12.5 | country=Kenya; event_name=Flooding; event_occurrence=12.5\n"
         "climate-health \"Climate: Health Outcomes\" [climate] Cases (people) {data_type=climate; source=Quorvex API; "
         "country=Kenya}\n"
         "  flooding-waterborne-disease | Flooding · Waterborne Disease | 1250.75 | country=Kenya; "
         "event_name=Flooding; health_outcome=Waterborne Disease\n"
         "  flooding-injuries | Flooding · Injuries | 3 | country=Kenya; event_name=Flooding; health_outcome=Injuries\n"
         "climate-vulnerability \"Climate: Vulnerabilities\" [climate] People / assets (count) {data_type=climate; "
         "source=Quorvex API; country=Kenya}\n"
         "  flooding-homes | Flooding · Homes | 1000 | country=Kenya; event_name=Flooding; vulnerability=Homes\n",
         {}},
        // Period buckets replace the event's own values; buckets without a period are dropped.
        {"climate-period-buckets.json", false, std::nullopt,
         "climate-events \"Climate: Event Occurrences\" [climate] Occurrences (events) {data_type=climate; "
         "source=Quorvex API; country=Kenya}\n"
         "  heat-wave-2025-01 | Heat Wave · 2025-01 | 3 | country=Kenya; event_name=Heat wave; event_occurrence=3; "
         "period=2025-01\n"
         "  heat-wave-2025-02 | Heat Wave · 2025-02 | 5 | country=Kenya; event_name=Heat wave; event_occurrence=5; "
         "period=2025-02\n"
         "  flooding | Flooding | 2 | country=Kenya; event_name=Flooding; event_occurrence=2\n"
         "climate-health \"Climate: Health Outcomes\" [climate] Cases (people) {data_type=climate; source=Quorvex API; "
         "country=Kenya}\n"
         "  heat-wave-heat-stroke-2025-01 | Heat Wave · Heat Stroke · 2025-01 | 12 | country=Kenya; "
         "event_name=Heat wave; health_outcome=Heat Stroke; period=2025-01\n"
         "climate-vulnerability \"Climate: Vulnerabilities\" [climate] People / assets (count) {data_type=climate; "
         "source=Quorvex API; country=Kenya}\n"
         "  heat-wave-elderly-people-2025-01 | Heat Wave · Elderly People · 2025-01 | 40 | country=Kenya; "
         "event_name=Heat wave; vulnerability=Elderly People; period=2025-01\n"
         "  heat-wave-elderly-people-2025-02 | Heat Wave · Elderly People · 2025-02 | 41 | country=Kenya; "
         "event_name=Heat wave; vulnerability=Elderly People; period=2025-02\n",
         {}},
        // The event filter ignores case and surrounding spaces; a country filter replaces the
        // document's (as given on points, trimmed on sets), a blank province filter keeps it.
        {"climate-events.json", false, located,
         "climate-events \"Climate: Event Occurrences\" [climate] Occurrences (events) {data_type=climate; "
         "source=Quorvex API; country=Uganda; province=Nairobi; city=Nairobi; event_name=heat WAVE}\n"
         "  heat-wave | Heat Wave | 14 | country=Uganda ; province=Nairobi; city=Nairobi; event_name=Heat wave; "
         "event_occurrence=14\n"
         "climate-health \"Climate: Health Outcomes\" [climate] Cases (people) {data_type=climate; source=Quorvex API; "
         "country=Uganda; province=Nairobi; city=Nairobi; event_name=heat WAVE}\n"
         "  heat-wave-heat-stroke | Heat Wave · Heat Stroke | 30 | country=Uganda ; province=Nairobi; city=Nairobi; "
         "event_name=Heat wave; health_outcome=Heat Stroke\n"
         "climate-vulnerability \"Climate: Vulnerabilities\" [climate] People / assets (count) {data_type=climate; "
         "source=Quorvex API; country=Uganda; province=Nairobi; city=Nairobi; event_name=heat WAVE}\n"
         "  heat-wave-elderly-people | Heat Wave · Elderly People | 120 | country=Uganda ; province=Nairobi; "
         "city=Nairobi; event_name=Heat wave; vulnerability=Elderly People\n",
         {}},
        {"climate-events.json", false, EventFilter("Drought"), "", {}},
        {"deforestation-landscape.json", true, std::nullopt,
         "deforestation-events \"Deforestation: Condition Occurrences\" [deforestation] Occurrences (events) "
         "{data_type=deforestation; source=Quorvex API; country=Brazil; province=Pará; city=Altamira}\n"
         "  deforested-conditions | Deforested Conditions | 21 | country=Brazil; province=Pará; city=Altamira; "
         "event_name=Deforested conditions; event_occurrence=21\n"
         "deforestation-health \"Deforestation: Health Outcomes\" [deforestation] Cases (people) "
         "{data_type=deforestation; source=Quorvex API; country=Brazil; province=Pará; city=Altamira}\n"
         "  deforested-conditions-respiratory-illness | Deforested Conditions · Respiratory Illness | 64 | "
         "country=Brazil; province=Pará; city=Altamira; event_name=Deforested conditions; "
         "health_outcome=Respiratory Illness\n"
         "deforestation-vulnerability \"Deforestation: Vulnerabilities\" [deforestation] People / assets (count) "
         "{data_type=deforestation; source=Quorvex API; country=Brazil; province=Pará; city=Altamira}\n"
         "  deforested-conditions-indigenous-communities | Deforested Conditions · Indigenous Communities | 3 | "
         "country=Brazil; province=Pará; city=Altamira; event_name=Deforested conditions; "
         "vulnerability=Indigenous Communities\n"
         "deforestation-landscape \"Deforestation: Landscape Features\" [deforestation] Landscape (hectares) "
         "{data_type=deforestation; source=Quorvex API; country=Brazil; province=Pará; city=Altamira}\n"
         "  deforested-conditions-tree-cover-loss | Deforested Conditions · Tree Cover Loss | 1200.5 | "
         "country=Brazil; province=Pará; city=Altamira; event_name=Deforested conditions; "
         "feature_name=Tree Cover Loss; feature_unit=hectares; represents=Forest Area\n",
         {Skipped("deforestation", 1)}},
        // The common unit: one unit in two spellings, two units, no unit.
        {"deforestation-units-same.json", true, std::nullopt,
         "deforestation-landscape \"Deforestation: Landscape Features\" [deforestation] Landscape (hectares) "
         "{data_type=deforestation; source=Quorvex API}\n"
         "  forested-conditions-canopy | Forested Conditions · Canopy | 10 | event_name=Forested conditions; "
         "feature_name=Canopy; feature_unit=hectares\n"
         "  forested-conditions-water | Forested Conditions · Water | 2 | event_name=Forested conditions; "
         "feature_name=Water\n"
         "  forested-conditions-soil | Forested Conditions · Soil | 3 | event_name=Forested conditions; "
         "feature_name=Soil; feature_unit=HECTARES\n",
         {Skipped("deforestation", 1)}},
        {"deforestation-units-mixed.json", true, std::nullopt,
         "deforestation-landscape \"Deforestation: Landscape Features\" [deforestation] Landscape (value) "
         "{data_type=deforestation; source=Quorvex API}\n"
         "  restoration-and-intervention-replanted-area | Restoration And Intervention · Replanted Area | 10 | "
         "event_name=Restoration and intervention; feature_name=Replanted Area; feature_unit=hectares\n"
         "  restoration-and-intervention-seedlings | Restoration And Intervention · Seedlings | 2500 | "
         "event_name=Restoration and intervention; feature_name=Seedlings; feature_unit=trees\n",
         {Skipped("deforestation", 1)}},
        {"deforestation-units-none.json", true, std::nullopt,
         "deforestation-landscape \"Deforestation: Landscape Features\" [deforestation] Landscape (count) "
         "{data_type=deforestation; source=Quorvex API}\n"
         "  forested-conditions-canopy | Forested Conditions · Canopy | 10 | event_name=Forested conditions; "
         "feature_name=Canopy\n"
         "  forested-conditions-rivers | Forested Conditions · Rivers | 2 | event_name=Forested conditions; "
         "feature_name=Rivers\n",
         {Skipped("deforestation", 1)}},
        // Missing and non-numeric counts are summed into one warning; nameless entries count nothing.
        {"climate-skipped-counts.json", false, std::nullopt,
         "climate-health \"Climate: Health Outcomes\" [climate] Cases (people) {data_type=climate; source=Quorvex API; "
         "country=Kenya}\n"
         "  extreme-cold-hypothermia | Extreme Cold · Hypothermia | 2 | country=Kenya; event_name=Extreme cold; "
         "health_outcome=Hypothermia\n",
         {Skipped("climate", 4)}},
        // Slugs and titles go code unit by code unit: the emoji is two of them.
        {"climate-names.json", false, std::nullopt,
         "climate-events \"Climate: Event Occurrences\" [climate] Occurrences (events) {data_type=climate; "
         "source=Quorvex API}\n"
         "  heat--wave | Heat  Wave | 1 | event_name=heat  wave; event_occurrence=1\n"
         "  --- | #?! | 2 | event_name=#?!; event_occurrence=2\n"
         "  sturm-\u00fcber-k\u00f6ln | Sturm \u00dcber K\u00f6ln | 3 | event_name=Sturm \u00fcber K\u00f6ln; "
         "event_occurrence=3\n"
         "  smoke----alert | Smoke \U0001F525 Alert | 4 | event_name=smoke \U0001F525 alert; event_occurrence=4\n"
         "  extreme-cold-snap | EXTREME-cold\tSnap | 5 | event_name=eXTREME-cold\tsnap; event_occurrence=5\n",
         {}},
        {"malformed.json", false, std::nullopt, "", {"EventRollupMapper (climate): Unfinished JSON string."}},
        {"blank.json", true, std::nullopt, "", {}},
    };

    TestSupport::CultureScope german(TestSupport::CultureScope::German());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const EventRollupDefinition definition =
            c.deforestation ? EventRollupDefinition::Deforestation() : EventRollupDefinition::Climate();
        TestSupport::CapturedLog log;
        const auto sets = EventRollupMapper::FromEventsJson(ReadFixture(c.fixture), &definition, Source,
                                                            c.filters ? &*c.filters : nullptr);
        EXPECT_EQ(Describe(sets), c.expected);
        EXPECT_EQ(log.Warnings(), c.warnings);
    }
}

TEST(EventRollupMapper, UnreadableRepliesWarnOnceAndGiveNoSets) {
    struct Case {
        std::string json;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"[]", {"EventRollupMapper (deforestation): Response was not a JSON object."}},
        {"{\"events\": {}}", {"EventRollupMapper (deforestation): Response has no events array."}},
        {"{\"event\": []}", {"EventRollupMapper (deforestation): Response has no events array."}},
        {"\uFEFF", {"EventRollupMapper (deforestation): Unexpected end of JSON."}},
        {"{\"events\": []}", {}},
        {"{\"events\": [1, {\"event_name\": 2}]}", {}},
        {"", {}},
        {" \r\n", {}},
    };
    const EventRollupDefinition definition = EventRollupDefinition::Deforestation();
    for (const auto& c : cases) {
        TestSupport::CapturedLog log;
        EXPECT_TRUE(EventRollupMapper::FromEventsJson(c.json, &definition, Source, nullptr).empty()) << c.json;
        EXPECT_EQ(log.Warnings(), c.warnings) << c.json;
    }
    TestSupport::CapturedLog log;
    EXPECT_TRUE(EventRollupMapper::FromEventsJson(ReadFixture("climate-events.json"), nullptr, Source, nullptr).empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST(EventRollupMapper, ClimateIgnoresLandscapeFeatures) {
    const std::string json = ReadFixture("deforestation-landscape.json");
    TestSupport::CapturedLog log;
    const EventRollupDefinition climate = EventRollupDefinition::Climate();
    const auto sets = EventRollupMapper::FromEventsJson(json, &climate, Source, nullptr);
    std::vector<std::string> ids;
    for (const auto& set : sets) ids.push_back(set->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"climate-events", "climate-health", "climate-vulnerability"}));
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0]->description, "Counts of wild fire smoke, heat wave, flooding, and extreme cold events.");
    EXPECT_EQ(sets[1]->GetExtra("data_type"), "climate");
    // The feature without a value is never read, so nothing is skipped.
    EXPECT_TRUE(log.Warnings().empty());

    const EventRollupDefinition deforestation = EventRollupDefinition::Deforestation();
    const auto withLandscape = EventRollupMapper::FromEventsJson(json, &deforestation, Source, nullptr);
    ASSERT_EQ(withLandscape.size(), 4u);
    EXPECT_EQ(withLandscape[3]->description,
              "Trees, stumps, water, and soil features reported for each forest condition.");
}

TEST(EventRollupMapper, ALongLocationOnEveryPointIsHeldOnce) {
    // A long city, which every point carries, and many small events with a count each.
    std::string reply = R"({"location":{"country":"Kenya","city":")" + MapperTesting::LongName(64 * 1024) +
                        R"("},"events":[)";
    for (int i = 0; i < 3000; ++i) {
        reply += (i > 0 ? "," : "") + std::string(R"({"event_name":"e)") + std::to_string(i) +
                 R"(","event_occurrence":3,)"
                 R"("health_outcome":[{"health_outcome_name":"injuries","health_outcome_num":1}]})";
    }
    reply += "]}";
    const EventRollupDefinition climate = EventRollupDefinition::Climate();
    const std::size_t held =
        MapperTesting::BytesHeldBy([&] { return EventRollupMapper::FromEventsJson(reply, &climate, Source, nullptr); });
    EXPECT_LT(held, 8 * reply.size());
}

TEST(EventRollupReader, ReadsLocationStringsAndKeepsCountsWithoutValues) {
    std::optional<EventRollupDocument> document;
    std::string error;
    ASSERT_TRUE(EventRollupReader::TryRead(ReadFixture("climate-skipped-counts.json"), false, document, error)) << error;
    EXPECT_EQ(document->country, "Kenya");
    EXPECT_FALSE(document->province.has_value());
    ASSERT_EQ(document->events.size(), 1u);
    const auto& slice = document->events[0].aggregate;
    EXPECT_FALSE(slice.hasOccurrence);
    ASSERT_EQ(slice.health.size(), 2u);
    EXPECT_EQ(slice.health[1].name, "frostbite");
    EXPECT_FALSE(slice.health[1].hasValue);
    EXPECT_EQ(slice.health[1].value, 0.0f);

    ASSERT_TRUE(EventRollupReader::TryRead(ReadFixture("climate-numbers-as-strings.json"), false, document, error));
    EXPECT_EQ(document->country, "Kenya");
    EXPECT_FALSE(document->province.has_value());  // a number, not a string
    EXPECT_FALSE(document->city.has_value());      // null

    EXPECT_FALSE(EventRollupReader::TryRead("{\"events\": [", false, document, error));
    EXPECT_FALSE(document.has_value());
    EXPECT_EQ(error, "Unexpected end of JSON.");
}
