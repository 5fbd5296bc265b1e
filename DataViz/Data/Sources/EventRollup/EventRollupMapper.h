#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupDocument.h"

namespace DataViz::Data::Sources {

// Turns a climate or deforestation reply into up to four data sets of one series each:
// occurrences, health outcomes, vulnerabilities and, where the definition includes them,
// landscape features. Never throws: an unreadable reply logs one warning and gives no sets.
class EventRollupMapper {
public:
    // New sets in the order above; sets without points are left out, points keep the server's
    // order. `definition` and `filters` may be null; no definition or a blank reply gives no sets.
    static std::vector<DataSetPtr> FromEventsJson(std::string_view json, const EventRollupDefinition* definition,
                                                  std::string_view sourceLabel, const DataQueryFilters* filters);

private:
    // One slice to map: the event's own values, or one of its periods.
    struct SliceRef {
        const EventRollupSlice* slice = nullptr;
        const std::string* period = nullptr;
        // Computed once and shared by every set; the period extra of every point of the slice.
        std::string periodSlug;
        SharedText periodExtra;
    };
    // An event that passed the event filter, with its texts computed once.
    struct EventRef {
        const EventRollupEvent* event = nullptr;
        std::string slug;
        std::string title;
        // The event name extra of every point of the event.
        SharedText name;
        std::vector<SliceRef> slices;
    };
    struct MappedSet {
        DataSetPtr data;
        int skipped = 0;
    };
    struct Context;
    using CountList = std::vector<EventRollupCount> EventRollupSlice::*;

    static MappedSet Occurrences(const Context& context);
    static MappedSet Health(const Context& context);
    static MappedSet Vulnerabilities(const Context& context);
    static MappedSet Landscape(const Context& context);
    static MappedSet CollectCounts(const Context& context, CountList list, std::string_view extraKey,
                                   std::vector<DataPoint>& points);
    static std::vector<SliceRef> EnumerateSlices(const EventRollupEvent& event);
    static bool MatchesEvent(const DataQueryFilters* filters, std::string_view eventName);
    // "item" when blank; else trimmed, lower-cased, and every UTF-16 code unit that is no letter
    // or digit replaced by "-".
    static std::string Slug(std::string_view value);
    // "Unknown" when blank; else trimmed, and every UTF-16 code unit that starts the text or
    // follows white space upper-cased.
    static std::string Title(std::string_view value);
    // "0.##" in the invariant culture.
    static std::string Format(float value);
    static std::vector<DataAttribute> StampLocation(const EventRollupDocument& document,
                                                    const DataQueryFilters* filters);
    static std::string CommonUnit(const std::vector<DataPoint>& points);
    static DataSetPtr CreateDataSet(const Context& context, const std::string& id, const std::string& title,
                                    const std::string& description, std::string_view seriesName,
                                    std::string_view unit, std::vector<DataPoint> points);
    static void AddIfValid(std::vector<DataSetPtr>& sets, DataSetPtr data);
    static int AddMapped(std::vector<DataSetPtr>& sets, MappedSet mapped);
};

}  // namespace DataViz::Data::Sources
