#include "DataViz/Data/Sources/EventRollup/EventRollupReader.h"

#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace {

using Kind = JsonValue::Kind;

std::optional<std::string> CopyOf(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The trimmed String member `key` of an object; empty when it is missing, no string or blank, which
// is how an entry without a usable name is told apart.
std::string TrimmedName(const JsonValue& node, std::string_view key) {
    const std::optional<std::string_view> name = node.GetString(key);
    return name ? Engine::Text::Trim(*name) : std::string();
}

bool IsArray(const JsonValue* node) { return node != nullptr && node->Type() == Kind::Array; }

}  // namespace

bool EventRollupReader::TryRead(std::string_view json, bool includeLandscape,
                                std::optional<EventRollupDocument>& document, std::string& error) {
    document.reset();
    error.clear();
    std::optional<JsonValue::Document> parsed;
    if (!JsonValue::TryParse(json, parsed, error)) return false;
    const JsonValue* root = &parsed->Root();
    if (root->Type() != Kind::Object) {
        error = "Response was not a JSON object.";
        return false;
    }
    const JsonValue* events = root->Get("events");
    if (!IsArray(events)) {
        error = "Response has no events array.";
        return false;
    }
    EventRollupDocument read;
    if (const JsonValue* location = root->Get("location"); location != nullptr && location->Type() == Kind::Object) {
        read.country = CopyOf(location->GetString("country"));
        read.province = CopyOf(location->GetString("province"));
        read.city = CopyOf(location->GetString("city"));
    }
    read.events.reserve(events->Items().size());
    for (const JsonValue& item : events->Items()) ReadEvent(item, includeLandscape, read.events);
    document = std::move(read);
    return true;
}

void EventRollupReader::ReadEvent(const JsonValue& node, bool includeLandscape, std::vector<EventRollupEvent>& into) {
    std::string name = TrimmedName(node, "event_name");
    if (name.empty()) return;
    EventRollupEvent& event = into.emplace_back();
    event.name = std::move(name);
    ReadSlice(node, includeLandscape, event.aggregate);
    const JsonValue* periods = node.Get("by_period");
    if (!IsArray(periods)) return;
    for (const JsonValue& item : periods->Items()) {
        std::string period = TrimmedName(item, "period");
        if (period.empty()) continue;
        EventRollupSlice& slice = event.periods.emplace_back();
        slice.period = std::move(period);
        ReadSlice(item, includeLandscape, slice);
    }
}

void EventRollupReader::ReadSlice(const JsonValue& node, bool includeLandscape, EventRollupSlice& slice) {
    slice.hasOccurrence = TryNumber(node, "event_occurance", "event_occurrence", slice.occurrence);
    ReadCounts(node.Get("health_outcome"), "health_outcome_name", "health_outcome_num", {}, slice.health);
    ReadCounts(node.Get("vulnerability"), "vulnerability_name", "vulnerability_value", {}, slice.vulnerability);
    if (includeLandscape) ReadFeatures(node.Get("landscape_feature"), slice.landscape);
}

void EventRollupReader::ReadCounts(const JsonValue* array, std::string_view nameKey, std::string_view valueKey,
                                   std::string_view alternateValueKey, std::vector<EventRollupCount>& into) {
    if (!IsArray(array)) return;
    for (const JsonValue& item : array->Items()) {
        std::string name = TrimmedName(item, nameKey);
        if (name.empty()) continue;
        EventRollupCount& count = into.emplace_back();
        count.name = std::move(name);
        count.hasValue = TryNumber(item, valueKey, alternateValueKey, count.value);
    }
}

void EventRollupReader::ReadFeatures(const JsonValue* array, std::vector<EventRollupFeature>& into) {
    if (!IsArray(array)) return;
    for (const JsonValue& item : array->Items()) {
        std::string name = TrimmedName(item, "feature_name");
        if (name.empty()) continue;
        EventRollupFeature& feature = into.emplace_back();
        feature.name = std::move(name);
        feature.hasValue = TryNumber(item, "feature_value", {}, feature.value);
        feature.unit = CopyOf(item.GetString("unit"));
        feature.represents = CopyOf(item.GetString("represents"));
    }
}

bool EventRollupReader::TryNumber(const JsonValue& item, std::string_view field, std::string_view alternate,
                                  float& value) {
    value = 0.0f;
    const JsonValue* member = item.Get(field);
    // Only a missing member falls back; one that is present but no number does not.
    if (IsMissing(member) && !alternate.empty()) member = item.Get(alternate);
    if (IsMissing(member)) return false;
    return member->TryGetNumber(value);
}

bool EventRollupReader::IsMissing(const JsonValue* node) { return node == nullptr || node->Type() == Kind::Null; }

}  // namespace DataViz::Data::Sources
