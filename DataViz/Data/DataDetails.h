#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/DataSet.h"

namespace DataViz::Data {

// The texts users read about a data set and its points, built from their extras. Every pointer
// argument may be null.
class DataDetails {
public:
    // Tells whether a table row has shown a key already; an empty function shows nothing as used.
    using UsedKeyTest = std::function<bool(std::string_view key)>;

    // The 30 known extra keys in display order.
    static const std::vector<std::string_view>& SchemaKeys();
    // "city", "province", "country".
    static const std::vector<std::string_view>& LocationKeys();
    // "gender", "status", "group_by", "period", "event_name", "data_type", "source".
    static const std::vector<std::string_view>& CaptionKeys();

    // The fixed label of a known key, else the key humanised ("water_level" -> "Water Level").
    static std::string FriendlyKey(std::string_view key);
    // The point's non-blank extra, else the data set's extra (which may be blank).
    static std::optional<std::string> Resolve(const DataPoint* point, const DataSet* data, std::string_view key);
    // The city, a line break, then the distinct province and country joined with " · ".
    static std::string Location(const DataPoint* point, const DataSet* data);
    // Location, gender, dates and the caption keys of the set, joined with "  ·  ".
    static std::string ContextCaption(const DataSet* data);
    // The details of a point in its set (point extras winning), known keys first in display order.
    static std::vector<DataAttribute> Fields(const DataSet* data, const DataSeries* series, const DataPoint* point);
    // The value line, the set's title and description, then one "Label: value" line per field.
    static std::string PopupBody(const DataSet* data, const DataSeries* series, const DataPoint* point);
    // "Label: value" of the point's own details not yet used, joined with "; ". A used "location"
    // stands for the three location keys.
    static std::string RemainingDetails(const DataPoint* point, const DataSet* data, const UsedKeyTest& isUsed = {});
    // Whether RemainingDetails would give any text, without making it: a table asks it of every row.
    static bool HasRemainingDetails(const DataPoint* point, const UsedKeyTest& isUsed = {});
    // The same with a set of used keys, compared the way the set compares.
    template <typename KeySet>
    static std::string RemainingDetails(const DataPoint* point, const DataSet* data, const KeySet* usedKeys) {
        if (usedKeys == nullptr) return RemainingDetails(point, data, UsedKeyTest{});
        return RemainingDetails(point, data, UsedKeyTest([usedKeys](std::string_view key) {
                                    return usedKeys->count(typename KeySet::key_type(key)) > 0;
                                }));
    }
    // Some point of the series has a non-blank extra for one of the keys.
    static bool SeriesHasKey(const DataSeries* series, std::span<const std::string_view> keys);
    static bool SeriesHasKey(const DataSeries* series, std::string_view key) {
        return SeriesHasKey(series, std::span<const std::string_view>(&key, 1));
    }
    static bool SeriesHasLocation(const DataSeries* series) { return SeriesHasKey(series, LocationKeys()); }
    static bool IsLocationKey(std::string_view key);
    // (label, value) of the set's household, individual, children and request counts it holds.
    static std::vector<std::pair<std::string, std::string>> DatasetMetrics(const DataSet* data);
    // A point named `label` carrying the set's extras, then the source point's where the set has none.
    static DataPoint DetailPoint(std::string_view label, float value, const DataSet* data, const DataPoint* source);
    // Gives the point each extra it lacks (or holds blank); earlier values win.
    static void Stamp(DataPoint* point, const std::vector<DataAttribute>* extras);
};

}  // namespace DataViz::Data
