#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/DataPoint.h"
#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"
#include "Engine/Json/JsonMapper.h"
#include "Engine/Platform/Log.h"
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

    // The reply read as `T`; none for a blank text, a `null` reply, or an unreadable one, which
    // logs "{mapperName}: failed to parse summary JSON. " and the reader's message.
    template <Engine::Json::JsonRecord T>
    static std::optional<T> ReadSummary(std::string_view json, std::string_view mapperName) {
        if (Engine::Text::IsBlank(json)) return std::nullopt;
        auto read = Engine::Json::JsonMapper::Read<T>(json);
        if (!read.ok) {
            Engine::Log::Warning(std::string(mapperName) + ": failed to parse summary JSON. " + read.error);
            return std::nullopt;
        }
        if (!read.hasRecord) return std::nullopt;
        return std::move(read.value);
    }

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
    // A new point at the end of `points`, with room for `extras` extras, so that adding them (and
    // stamping) allocates once.
    static DataPoint& AddPoint(std::vector<DataPoint>& points, std::string id, std::string label, float value,
                               std::size_t extras);
    // A trend row's point: id the period, or "trend-{index}" without one; label the period; the
    // "period" extra first.
    static DataPoint& AddTrendPoint(std::vector<DataPoint>& points, std::string_view period, std::size_t index,
                                    float value, std::size_t extras);

    // Appends an extra to a point being built, which holds no extra of that key yet; saves the
    // search that SetExtra makes.
    static void AddExtra(DataPoint& point, std::string_view key, SharedText value) {
        point.extra.emplace_back(key, std::move(value));
    }
    static DataAttribute Extra(std::string_view key, std::string value) {
        return DataAttribute(key, std::move(value));
    }

    // Grouped points as the two sets by location (or status, or gender) share them: ids without
    // the set's prefix, values the rows' first count; each point's other count kept aside.
    class GroupedPoints {
    public:
        DataPoint& Add(std::string id, std::string label, float value, float otherValue, std::size_t extras) {
            otherValues_.push_back(otherValue);
            return AddPoint(points_, std::move(id), std::move(label), value, extras);
        }
        void Reserve(std::size_t rows) {
            points_.reserve(rows);
            otherValues_.reserve(rows);
        }
        bool Empty() const { return points_.empty(); }
        // The points of one set: `prefix` before each id, and the other count as the value when
        // `useOther`. The last set to use them takes them.
        std::vector<DataPoint> ForSet(std::string_view prefix, bool useOther) const& {
            return Prefixed(points_, prefix, useOther);
        }
        std::vector<DataPoint> ForSet(std::string_view prefix, bool useOther) && {
            return Prefixed(std::move(points_), prefix, useOther);
        }

    private:
        std::vector<DataPoint> Prefixed(std::vector<DataPoint> points, std::string_view prefix, bool useOther) const;

        std::vector<DataPoint> points_;
        std::vector<float> otherValues_;
    };

    // The points of the rows the summary domains all send, each row's index counting the rows that
    // are skipped. `add(grouped, id, label, row, extras)` makes a grouped point valued by the domain's
    // counts with room for `extras` more extras; `addExtras(point, row)` adds the domain's own extras
    // after the shared ones.

    // A point per present row, labelled and identified by its location ("{i}-{label}"), with the
    // location extras first.
    template <typename Row, typename Add, typename AddExtras>
    static GroupedPoints LocationPoints(const std::vector<std::optional<Row>>& rows, std::size_t extras, Add add,
                                        AddExtras addExtras) {
        GroupedPoints grouped;
        grouped.Reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i]) continue;
            const Row& row = *rows[i];
            std::string label = LocationLabel(row.city, row.province, row.country);
            std::string id = GroupedPointId("", "", i, label);
            DataPoint& point = add(grouped, std::move(id), std::move(label), row, extras);
            AddLocationExtras(point, row.country, row.province, row.city);
            addExtras(point, row);
        }
        return grouped;
    }

    // How a status point's id spells the status.
    enum class StatusInId { Trimmed, AsSent };
    // A point per present row with a non-blank status: id "status-{i}-{status}", label
    // labelOf(trimmed status), the "status" extra (trimmed) first.
    template <typename Row, typename Label, typename Add, typename AddExtras>
    static GroupedPoints StatusPoints(const std::vector<std::optional<Row>>& rows, StatusInId inId, Label labelOf,
                                      Add add, AddExtras addExtras) {
        GroupedPoints grouped;
        grouped.Reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i] || Engine::Text::IsBlank(rows[i]->status)) continue;
            const Row& row = *rows[i];
            std::string status = Engine::Text::Trim(row.status);
            std::string id = GroupedPointId("", "status", i, inId == StatusInId::Trimmed ? status : row.status);
            DataPoint& point = add(grouped, std::move(id), labelOf(status), row, 1);
            AddExtra(point, DataKeys::Status, std::move(status));
            addExtras(point, row);
        }
        return grouped;
    }

    // A trend point per present row (see AddTrendPoint) valued by valueOf(row), with room for
    // `extras` extras; addExtras(point, row) adds those after "period".
    template <typename Row, typename ValueOf, typename AddExtras>
    static std::vector<DataPoint> TrendPoints(const std::vector<std::optional<Row>>& rows, std::size_t extras,
                                              ValueOf valueOf, AddExtras addExtras) {
        std::vector<DataPoint> points;
        points.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i]) continue;
            DataPoint& point = AddTrendPoint(points, rows[i]->period, i, valueOf(*rows[i]), extras);
            addExtras(point, *rows[i]);
        }
        return points;
    }

    // A point per entry of a fixed table of {id, label, value, ...} rows (a pipeline's stages, a
    // set of totals), in order, with room for `extras` extras, which addExtras(point, row) adds.
    template <typename Rows, typename AddExtras>
    static std::vector<DataPoint> TablePoints(const Rows& rows, std::size_t extras, AddExtras addExtras) {
        std::vector<DataPoint> points;
        points.reserve(std::size(rows));
        for (const auto& row : rows) {
            DataPoint& point =
                AddPoint(points, std::string(row.id), std::string(row.label), static_cast<float>(row.value), extras);
            addExtras(point, row);
        }
        return points;
    }

    // Number texts in the current culture.
    static std::string WholeNumber(std::int64_t value);
    static std::string Count(double value);       // "0.##"
    static std::string RoundedCount(float value);  // "0"

    using FilterField = std::optional<std::string> DataQueryFilters::*;
    // The filter trimmed; "" when absent or blank.
    static std::string Trimmed(const std::optional<std::string>& filter);
    // The filter trimmed; `fallback` when there are no filters or the filter is blank.
    static std::string FilterOr(const DataQueryFilters* filters, FilterField field, std::string_view fallback);

    // The location shared by all rows, per key; a key whose rows disagree (ignoring case) or that
    // no row names stays empty.
    struct CommonLocation {
        SharedText country;
        SharedText province;
        SharedText city;

        template <typename Row>
        static CommonLocation Of(const std::vector<std::optional<Row>>& rows) {
            CommonLocation common;
            common.country = Shared(rows, &Row::country);
            common.province = Shared(rows, &Row::province);
            common.city = Shared(rows, &Row::city);
            return common;
        }

    private:
        template <typename Row>
        static SharedText Shared(const std::vector<std::optional<Row>>& rows, std::string Row::*member) {
            const std::string* first = nullptr;
            for (const auto& row : rows) {
                if (!row) continue;
                const std::string* value = &(*row.*member);
                if (Engine::Text::IsBlank(*value)) continue;
                if (first == nullptr) {
                    first = value;
                } else if (!Engine::Text::EqualsIgnoreCase(*first, *value)) {
                    return {};
                }
            }
            return first != nullptr ? SharedText(*first) : SharedText();
        }
    };

    // For "country", "province", "city": a non-blank filter replaces the point's value; otherwise an
    // inferred value fills a point that has none. Then `filterKey` from the filter `filterField` alone.
    static void StampLocation(std::vector<DataPoint>& points, const DataQueryFilters* filters,
                              const CommonLocation& inferred, std::string_view filterKey,
                              FilterField filterField);

    // The sets of one mapping, in the order added, each stamped with the query filters.
    class SetList {
    public:
        // `tags` must outlive the list. `stampKey` and `stampField` name the non-location filter
        // that is stamped onto points.
        SetList(std::string_view dataType, std::span<const std::string_view> tags, std::string_view sourceLabel,
                const DataQueryFilters* filters, CommonLocation common, std::string_view stampKey,
                FilterField stampField)
            : dataType_(dataType), tags_(tags), sourceLabel_(sourceLabel), filters_(filters),
              common_(std::move(common)), stampKey_(stampKey), stampField_(stampField) {}

        // The most extras that stamping adds to a point.
        std::size_t StampedExtras() const;
        // Stamps the points (when `stamped`) and adds their set; no points add nothing.
        void Add(const SetTexts& texts, std::vector<DataPoint> points, std::initializer_list<DataAttribute> extra,
                 bool stamped = true);
        std::vector<DataSetPtr> Take() { return std::move(sets_); }

    private:
        std::string_view dataType_;
        std::span<const std::string_view> tags_;
        std::string_view sourceLabel_;
        const DataQueryFilters* filters_;
        CommonLocation common_;
        std::string_view stampKey_;
        FilterField stampField_;
        std::vector<DataSetPtr> sets_;
    };
};

}  // namespace DataViz::Data::Sources
