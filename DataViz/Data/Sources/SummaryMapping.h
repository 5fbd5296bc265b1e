#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataPoint.h"
#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

// What the summary mappers share: the common shape of a data set, location labels and extras,
// grouped-point ids, number texts, and the stamping of filters and inferred locations onto points.
class SummaryMapping {
public:
    struct SetTexts {
        std::string_view id;
        std::string_view title;
        std::string_view description;
        std::string_view seriesName;
        std::string_view unit;
    };

    // The set for `points`, or none when there are no points. Extras: "data_type", "source", then
    // `extra` in order, then the non-blank filters.
    static DataSetPtr CreateDataSet(const SetTexts& texts, std::span<const std::string_view> tags,
                                    std::string_view dataType, std::vector<DataPoint> points,
                                    std::string_view sourceLabel, const DataQueryFilters* filters,
                                    std::span<const DataAttribute> extra);

    // Title case of the first non-blank of city, province, country; "Unknown" when all are blank.
    static std::string LocationLabel(std::string_view city, std::string_view province, std::string_view country);
    // "country", "province", "city", each only when non-empty, stored as sent.
    static void AddLocationExtras(DataPoint& point, std::string_view country, std::string_view province,
                                  std::string_view city);

    // "{prefix}-{index}-{name}", or "{prefix}-{group}-{index}-{name}" for a non-empty group.
    static std::string GroupedPointId(std::string_view prefix, std::string_view group, std::size_t index,
                                      std::string_view name);
    // A trend row's point: id the period, or "trend-{index}" without one; label the period; the
    // "period" extra first.
    static DataPoint TrendPoint(const std::optional<std::string>& period, std::size_t index, float value);

    // Number texts in the current culture.
    static std::string WholeNumber(std::int64_t value);
    static std::string Count(double value);       // "0.##"
    static std::string RoundedCount(double value);  // "0"

    // The filter trimmed; "" when absent or blank.
    static std::string Trimmed(const std::optional<std::string>& filter);
    // The filter trimmed, or `fallback` when absent or blank.
    static std::string TrimmedOr(const std::optional<std::string>& filter, std::string_view fallback);

    // The location shared by all rows, per key; a key whose rows disagree (ignoring case) or that
    // no row names stays empty.
    struct CommonLocation {
        std::string country;
        std::string province;
        std::string city;

        template <typename Row>
        static CommonLocation Of(const std::vector<Row>& rows) {
            CommonLocation common;
            common.country = Shared(rows, &Row::country);
            common.province = Shared(rows, &Row::province);
            common.city = Shared(rows, &Row::city);
            return common;
        }

    private:
        template <typename Row, typename Text>
        static std::string Shared(const std::vector<Row>& rows, Text Row::*member) {
            const std::string* first = nullptr;
            for (const Row& row : rows) {
                const std::string* value = TextOf(row.*member);
                if (value == nullptr || Engine::Text::IsBlank(*value)) continue;
                if (first == nullptr) {
                    first = value;
                } else if (!Engine::Text::EqualsIgnoreCase(*first, *value)) {
                    return {};
                }
            }
            return first != nullptr ? *first : std::string();
        }
        static const std::string* TextOf(const std::string& text) { return &text; }
        static const std::string* TextOf(const std::optional<std::string>& text) { return text ? &*text : nullptr; }
    };

    // For "country", "province", "city": a non-blank filter replaces the point's value; otherwise an
    // inferred value fills a point that has none. Then `filterKey` from the filter `filterField` alone.
    static void StampLocation(std::vector<DataPoint>& points, const DataQueryFilters* filters,
                              const CommonLocation& inferred, std::string_view filterKey,
                              std::optional<std::string> DataQueryFilters::*filterField);
};

}  // namespace DataViz::Data::Sources
