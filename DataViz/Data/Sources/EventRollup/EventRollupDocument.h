#pragma once

#include <optional>
#include <string>
#include <vector>

namespace DataViz::Data::Sources {

// One named count of a slice (a health outcome or a vulnerability). A count whose number was
// missing or not a number stays, without a value, so the mapper can count it as skipped.
struct EventRollupCount {
    std::string name;
    bool hasValue = false;
    float value = 0.0f;
};

// A landscape feature of a slice; unit and represents as sent.
struct EventRollupFeature {
    std::string name;
    bool hasValue = false;
    float value = 0.0f;
    std::optional<std::string> unit;
    std::optional<std::string> represents;
};

// The values of an event as a whole, or of one of its periods.
struct EventRollupSlice {
    // Absent for the event's own values.
    std::optional<std::string> period;
    bool hasOccurrence = false;
    float occurrence = 0.0f;
    std::vector<EventRollupCount> health;
    std::vector<EventRollupCount> vulnerability;
    std::vector<EventRollupFeature> landscape;
};

struct EventRollupEvent {
    std::string name;
    EventRollupSlice aggregate;
    std::vector<EventRollupSlice> periods;

    bool HasPeriodBuckets() const { return !periods.empty(); }
};

// An event roll-up reply as read: the location the server answered for, and its events in order.
struct EventRollupDocument {
    std::optional<std::string> country;
    std::optional<std::string> province;
    std::optional<std::string> city;
    std::vector<EventRollupEvent> events;
};

}  // namespace DataViz::Data::Sources
