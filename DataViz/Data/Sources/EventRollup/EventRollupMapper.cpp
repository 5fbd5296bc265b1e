#include "DataViz/Data/Sources/EventRollup/EventRollupMapper.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupReader.h"
#include "DataViz/Data/Sources/Hooks/SummaryMapping.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Culture.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;

namespace {

constexpr std::string_view LabelSeparator = " \u00B7 ";

bool IsBlank(const std::optional<std::string>& text) { return !text || Text::IsBlank(*text); }

// The location extras, read from the document and, on points, from a non-blank filter first.
struct LocationKey {
    std::string_view key;
    std::optional<std::string> EventRollupDocument::*document;
    std::optional<std::string> DataQueryFilters::*filter;
};

constexpr LocationKey LocationKeys[] = {
    {DataKeys::Country, &EventRollupDocument::country, &DataQueryFilters::country},
    {DataKeys::Province, &EventRollupDocument::province, &DataQueryFilters::province},
    {DataKeys::City, &EventRollupDocument::city, &DataQueryFilters::city},
};

// Ids join their parts with "-", labels with " · ".
void AppendPart(std::string& text, std::string_view separator, std::string_view part) {
    text += separator;
    text += part;
}


}  // namespace

namespace {

// The point's "period" extra, when its slice has a period.
template <typename Slice>
void AddPeriod(DataPoint& point, const Slice& slice) {
    if (slice.period != nullptr) point.extra.emplace_back(DataKeys::Period, slice.periodExtra);
}

}  // namespace

struct EventRollupMapper::Context {
    const EventRollupDocument& document;
    const EventRollupDefinition& definition;
    std::string_view sourceLabel;
    const DataQueryFilters* filters;
    // The events that pass the event filter, in document order.
    std::vector<EventRef> events;
    // The first extras of every point.
    std::vector<DataAttribute> location;
    // Slug and title of each count and feature name: the same few names repeat in every slice.
    mutable std::unordered_map<std::string, std::pair<std::string, SharedText>> itemTexts;

    const std::pair<std::string, SharedText>& ItemTexts(const std::string& name) const {
        auto found = itemTexts.find(name);
        if (found == itemTexts.end()) found = itemTexts.emplace(name, std::pair{Slug(name), Title(name)}).first;
        return found->second;
    }

    // A point with the location extras and "event_name"; its other extras follow.
    DataPoint NewPoint(const EventRef& event, std::string id, std::string label, float value,
                       std::size_t moreExtras) const {
        DataPoint point(std::move(id), std::move(label), value);
        point.extra.reserve(location.size() + 1 + moreExtras);
        point.extra.insert(point.extra.end(), location.begin(), location.end());
        // Every key of a point is distinct, so appending is setting.
        point.extra.emplace_back(DataKeys::EventName, event.name);
        return point;
    }

    // A count's or feature's point: id and label joined from the event, the item and the period,
    // then "event_name" and `itemKey` = the item's title; `moreExtras` follow.
    DataPoint ItemPoint(const EventRef& event, const SliceRef& slice, const std::string& name, float value,
                        std::string_view itemKey, std::size_t moreExtras) const {
        const auto& [itemSlug, itemTitle] = ItemTexts(name);
        std::string id = event.slug;
        AppendPart(id, "-", itemSlug);
        std::string label = event.title;
        AppendPart(label, LabelSeparator, itemTitle.View());
        if (slice.period != nullptr) {
            AppendPart(id, "-", slice.periodSlug);
            AppendPart(label, LabelSeparator, *slice.period);
        }
        DataPoint point = NewPoint(event, std::move(id), std::move(label), value, 1 + moreExtras);
        point.extra.emplace_back(itemKey, itemTitle);
        return point;
    }

    // The points of every slice's `list`: an item without a value is skipped and counted; any other
    // gives an ItemPoint, then its own extras from `addExtras`, then "period". Answers the skipped.
    template <typename Item, typename AddExtras>
    int CollectItems(std::vector<Item> EventRollupSlice::*list, std::string_view itemKey, std::size_t ownExtras,
                     std::vector<DataPoint>& points, AddExtras addExtras) const {
        int skipped = 0;
        for (const EventRef& event : events) {
            for (const SliceRef& slice : event.slices) {
                for (const Item& item : slice.slice->*list) {
                    if (!item.hasValue) {
                        ++skipped;
                        continue;
                    }
                    DataPoint& point =
                        points.emplace_back(ItemPoint(event, slice, item.name, item.value, itemKey, ownExtras + 1));
                    addExtras(point, item);
                    AddPeriod(point, slice);
                }
            }
        }
        return skipped;
    }
};

std::vector<DataSetPtr> EventRollupMapper::FromEventsJson(std::string_view json, const EventRollupDefinition* definition,
                                                          std::string_view sourceLabel, const DataQueryFilters* filters) {
    std::vector<DataSetPtr> sets;
    if (definition == nullptr || Text::IsBlank(json)) return sets;
    std::optional<EventRollupDocument> document;
    std::string error;
    if (!EventRollupReader::TryRead(json, definition->includeLandscape, document, error)) {
        Engine::Log::Warning("EventRollupMapper (" + definition->dataType + "): " + error);
        return sets;
    }
    Context context{*document, *definition, sourceLabel, filters, {}, StampLocation(*document, filters), {}};
    for (const EventRollupEvent& event : document->events) {
        if (!MatchesEvent(filters, event.name)) continue;
        context.events.push_back({&event, Slug(event.name), Title(event.name), event.name, EnumerateSlices(event)});
    }
    int skipped = AddMapped(sets, Occurrences(context));
    skipped += AddMapped(sets, Health(context));
    skipped += AddMapped(sets, Vulnerabilities(context));
    if (definition->includeLandscape) skipped += AddMapped(sets, Landscape(context));
    if (skipped > 0) {
        Engine::Log::Warning("EventRollupMapper (" + definition->dataType + "): skipped " + std::to_string(skipped) +
                             " counts that were missing or not a number.");
    }
    return sets;
}

EventRollupMapper::MappedSet EventRollupMapper::Occurrences(const Context& context) {
    MappedSet mapped;
    std::vector<DataPoint> points;
    for (const EventRef& event : context.events) {
        for (const SliceRef& slice : event.slices) {
            if (!slice.slice->hasOccurrence) {
                ++mapped.skipped;
                continue;
            }
            std::string id = event.slug;
            std::string label = event.title;
            if (slice.period != nullptr) {
                AppendPart(id, "-", slice.periodSlug);
                AppendPart(label, LabelSeparator, *slice.period);
            }
            const float value = slice.slice->occurrence;
            DataPoint& point = points.emplace_back(context.NewPoint(event, std::move(id), std::move(label), value, 2));
            point.extra.emplace_back(DataKeys::EventOccurrence, Format(value));
            AddPeriod(point, slice);
        }
    }
    const EventRollupDefinition& d = context.definition;
    mapped.data = CreateDataSet(context, d.eventsId, d.eventsTitle, d.eventsDescription, "Occurrences", "events",
                                std::move(points));
    return mapped;
}

EventRollupMapper::MappedSet EventRollupMapper::Health(const Context& context) {
    std::vector<DataPoint> points;
    MappedSet mapped = CollectCounts(context, &EventRollupSlice::health, DataKeys::HealthOutcome, points);
    const EventRollupDefinition& d = context.definition;
    mapped.data =
        CreateDataSet(context, d.healthId, d.healthTitle, d.healthDescription, "Cases", "people", std::move(points));
    return mapped;
}

EventRollupMapper::MappedSet EventRollupMapper::Vulnerabilities(const Context& context) {
    std::vector<DataPoint> points;
    MappedSet mapped = CollectCounts(context, &EventRollupSlice::vulnerability, DataKeys::Vulnerability, points);
    const EventRollupDefinition& d = context.definition;
    mapped.data = CreateDataSet(context, d.vulnerabilityId, d.vulnerabilityTitle, d.vulnerabilityDescription,
                                "People / assets", "count", std::move(points));
    return mapped;
}

EventRollupMapper::MappedSet EventRollupMapper::CollectCounts(const Context& context, CountList list,
                                                              std::string_view extraKey, std::vector<DataPoint>& points) {
    MappedSet mapped;
    mapped.skipped = context.CollectItems(list, extraKey, 0, points, [](DataPoint&, const EventRollupCount&) {});
    return mapped;
}

EventRollupMapper::MappedSet EventRollupMapper::Landscape(const Context& context) {
    MappedSet mapped;
    std::vector<DataPoint> points;
    mapped.skipped = context.CollectItems(
        &EventRollupSlice::landscape, DataKeys::FeatureName, 2, points,
        [&](DataPoint& point, const EventRollupFeature& feature) {
            if (!IsBlank(feature.unit)) point.extra.emplace_back(DataKeys::FeatureUnit, *feature.unit);
            if (!IsBlank(feature.represents)) {
                point.extra.emplace_back(DataKeys::Represents, context.ItemTexts(*feature.represents).second);
            }
        });
    const EventRollupDefinition& d = context.definition;
    const std::string unit = CommonUnit(points);
    mapped.data = CreateDataSet(context, d.landscapeId, d.landscapeTitle, d.landscapeDescription, "Landscape", unit,
                                std::move(points));
    return mapped;
}

std::vector<EventRollupMapper::SliceRef> EventRollupMapper::EnumerateSlices(const EventRollupEvent& event) {
    std::vector<SliceRef> slices;
    // With period buckets the event's own values are never shown.
    if (!event.HasPeriodBuckets()) {
        slices.push_back({&event.aggregate, nullptr, {}, {}});
        return slices;
    }
    slices.reserve(event.periods.size());
    for (const EventRollupSlice& period : event.periods) {
        slices.push_back({&period, &*period.period, Slug(*period.period), *period.period});
    }
    return slices;
}

bool EventRollupMapper::MatchesEvent(const DataQueryFilters* filters, std::string_view eventName) {
    if (filters == nullptr || IsBlank(filters->eventName)) return true;
    return Text::EqualsIgnoreCase(Text::Trim(*filters->eventName), Text::Trim(eventName));
}

std::string EventRollupMapper::Slug(std::string_view value) {
    if (Text::IsBlank(value)) return "item";
    // Per UTF-16 code unit: a character beyond U+FFFF is two code units, neither of them a letter
    // or a digit, and so gives two dashes.
    std::u16string units = Text::ToUtf16(Text::ToLowerInvariant(Text::Trim(value)));
    for (char16_t& unit : units) {
        if (!Text::IsLetterOrDigit(unit)) unit = u'-';
    }
    return Text::ToUtf8(units);
}

std::string EventRollupMapper::Title(std::string_view value) {
    if (Text::IsBlank(value)) return "Unknown";
    // Per UTF-16 code unit, as the slug; a surrogate has no case and stays as it is.
    std::u16string units = Text::ToUtf16(Text::Trim(value));
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0 && !Text::IsWhiteSpace(units[i - 1])) continue;
        const char32_t upper = Text::ToUpper(units[i]);
        if (upper <= 0xFFFF) units[i] = static_cast<char16_t>(upper);
    }
    return Text::ToUtf8(units);
}

std::string EventRollupMapper::Format(float value) { return Engine::Culture::Invariant().FormatSingle(value, "0.##"); }

std::vector<DataAttribute> EventRollupMapper::StampLocation(const EventRollupDocument& document,
                                                            const DataQueryFilters* filters) {
    std::vector<DataAttribute> location;
    for (const LocationKey& field : LocationKeys) {
        // A non-blank filter wins as it was given; else the document's value.
        const std::optional<std::string>* value = &(document.*field.document);
        if (filters != nullptr && !IsBlank(filters->*field.filter)) value = &(filters->*field.filter);
        if (!IsBlank(*value)) location.emplace_back(field.key, **value);
    }
    return location;
}

std::string EventRollupMapper::CommonUnit(const std::vector<DataPoint>& points) {
    const SharedText* first = nullptr;
    for (const DataPoint& point : points) {
        for (const DataAttribute& attribute : point.extra) {
            // Written above under exactly this key, and only when not blank.
            if (attribute.key != DataKeys::FeatureUnit) continue;
            if (first == nullptr) {
                first = &attribute.value;
            } else if (attribute.value != *first && !Text::EqualsIgnoreCase(*first, attribute.value)) {
                return "value";
            }
        }
    }
    return first != nullptr ? std::string(*first) : "count";
}

DataSetPtr EventRollupMapper::CreateDataSet(const Context& context, const std::string& id, const std::string& title,
                                            const std::string& description, std::string_view seriesName,
                                            std::string_view unit, std::vector<DataPoint> points) {
    if (id.empty()) return nullptr;
    std::vector<DataAttribute> location;
    const EventRollupDocument& document = context.document;
    for (const LocationKey& field : LocationKeys) {
        if (!IsBlank(document.*field.document)) location.emplace_back(field.key, *(document.*field.document));
    }
    const std::string_view tags[] = {context.definition.tag};
    return SummaryMapping::CreateDataSet({id, title, description, seriesName, unit}, tags, context.definition.dataType,
                                         std::move(points), context.sourceLabel, context.filters, location);
}

void EventRollupMapper::AddIfValid(std::vector<DataSetPtr>& sets, DataSetPtr data) {
    if (data != nullptr && !data->series.empty()) sets.push_back(std::move(data));
}

int EventRollupMapper::AddMapped(std::vector<DataSetPtr>& sets, MappedSet mapped) {
    AddIfValid(sets, std::move(mapped.data));
    return mapped.skipped;
}

}  // namespace DataViz::Data::Sources
