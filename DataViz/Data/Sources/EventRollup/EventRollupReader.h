#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/Sources/EventRollup/EventRollupDocument.h"
#include "DataViz/Data/Sources/Json/JsonValue.h"

namespace DataViz::Data::Sources {

// Reads the climate and deforestation replies, whose members vary in presence and kind: numbers
// come as JSON numbers or numeric strings, the occurrence under either spelling of its key.
class EventRollupReader {
public:
    // False, with the reason in `error`, when the text is no JSON, the root no object or there is
    // no "events" array. Landscape features are read only when `includeLandscape`.
    static bool TryRead(std::string_view json, bool includeLandscape, std::optional<EventRollupDocument>& document,
                        std::string& error);

private:
    static void ReadEvent(const JsonValue& node, bool includeLandscape, std::vector<EventRollupEvent>& into);
    static void ReadSlice(const JsonValue& node, bool includeLandscape, EventRollupSlice& slice);
    static void ReadCounts(const JsonValue* array, std::string_view nameKey, std::string_view valueKey,
                           std::string_view alternateValueKey, std::vector<EventRollupCount>& into);
    static void ReadFeatures(const JsonValue* array, std::vector<EventRollupFeature>& into);
    // The member `field`, or `alternate` when `field` is missing, as a number.
    static bool TryNumber(const JsonValue& item, std::string_view field, std::string_view alternate, float& value);
    static bool IsMissing(const JsonValue* node);
};

}  // namespace DataViz::Data::Sources
