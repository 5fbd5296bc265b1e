#include "DataViz/Data/Sources/Hooks/SummaryMapping.h"

#include <array>
#include <memory>

#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataKeys.h"
#include "Engine/Text/Culture.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;

DataSetPtr SummaryMapping::CreateDataSet(const SetTexts& texts, std::span<const std::string_view> tags,
                                         std::string_view dataType, std::vector<DataPoint> points,
                                         std::string_view sourceLabel, const DataQueryFilters* filters,
                                         std::span<const DataAttribute> extra) {
    if (points.empty()) return nullptr;
    auto set = std::make_shared<DataSet>();
    set->id = texts.id;
    set->title = texts.title;
    set->description = texts.description;
    set->tags.assign(tags.begin(), tags.end());
    set->SetExtra(DataKeys::DataType, dataType);
    set->SetExtra(DataKeys::Source, sourceLabel);
    for (const DataAttribute& attribute : extra) set->SetExtra(attribute.key, attribute.value);
    if (filters != nullptr) filters->CopyToDataSet(set.get());
    DataSeries& series = set->series.emplace_back();
    series.name = texts.seriesName;
    series.unit = texts.unit;
    series.points = std::move(points);
    set->EnsureInitialized();
    return set;
}

std::string SummaryMapping::LocationLabel(std::string_view city, std::string_view province, std::string_view country) {
    for (std::string_view name : {city, province, country}) {
        if (!Text::IsBlank(name)) return DataFormat::TitleCase(name);
    }
    return "Unknown";
}

void SummaryMapping::AddLocationExtras(DataPoint& point, std::string_view country, std::string_view province,
                                       std::string_view city) {
    if (!country.empty()) AddExtra(point, DataKeys::Country, country);
    if (!province.empty()) AddExtra(point, DataKeys::Province, province);
    if (!city.empty()) AddExtra(point, DataKeys::City, city);
}

std::string SummaryMapping::GroupedPointId(std::string_view prefix, std::string_view group, std::size_t index,
                                           std::string_view name) {
    std::string id(prefix);
    id += '-';
    if (!group.empty()) {
        id += group;
        id += '-';
    }
    id += std::to_string(index);
    id += '-';
    id += name;
    return id;
}

DataPoint& SummaryMapping::AddPoint(std::vector<DataPoint>& points, std::string id, std::string label, float value,
                                    std::size_t extras) {
    DataPoint& point = points.emplace_back(std::move(id), std::move(label), value);
    point.extra.reserve(extras);
    return point;
}

DataPoint& SummaryMapping::AddTrendPoint(std::vector<DataPoint>& points, std::string_view period, std::size_t index,
                                         float value, std::size_t extras) {
    DataPoint& point = AddPoint(points, period.empty() ? "trend-" + std::to_string(index) : std::string(period),
                                std::string(period), value, extras);
    AddExtra(point, DataKeys::Period, period);
    return point;
}

std::vector<DataPoint> SummaryMapping::GroupedPoints::Prefixed(std::vector<DataPoint> points, std::string_view prefix,
                                                               bool useOther) const {
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].id.insert(0, prefix);
        if (useOther) points[i].value = otherValues_[i];
    }
    return points;
}

std::string SummaryMapping::WholeNumber(std::int64_t value) { return Engine::Culture::Current().FormatInteger(value); }

std::string SummaryMapping::Count(double value) { return Engine::Culture::Current().Format(value, "0.##"); }

std::string SummaryMapping::RoundedCount(float value) { return Engine::Culture::Current().FormatSingle(value, "0"); }

std::string SummaryMapping::Trimmed(const std::optional<std::string>& filter) {
    return filter ? Text::Trim(*filter) : std::string();
}

std::string SummaryMapping::FilterOr(const DataQueryFilters* filters, FilterField field, std::string_view fallback) {
    std::string value = filters != nullptr ? Trimmed(filters->*field) : std::string();
    return value.empty() ? std::string(fallback) : value;
}

void SummaryMapping::StampLocation(std::vector<DataPoint>& points, const DataQueryFilters* filters,
                                   const CommonLocation& inferred, std::string_view filterKey,
                                   FilterField filterField) {
    static const DataQueryFilters NoFilters;
    const DataQueryFilters& active = filters != nullptr ? *filters : NoFilters;
    // Each text is made once and shared by every point.
    const std::array<std::pair<std::string_view, SharedText>, 3> location = {{
        {DataKeys::Country, Trimmed(active.country)},
        {DataKeys::Province, Trimmed(active.province)},
        {DataKeys::City, Trimmed(active.city)},
    }};
    const std::array<const SharedText*, 3> common = {&inferred.country, &inferred.province, &inferred.city};
    const SharedText extraValue = Trimmed(active.*filterField);
    for (DataPoint& point : points) {
        for (std::size_t i = 0; i < location.size(); ++i) {
            const auto& [key, filter] = location[i];
            if (!filter.empty()) {
                point.SetExtra(key, filter);
            } else if (!Text::IsBlank(*common[i])) {
                const auto current = point.GetExtra(key);
                if (!current || current->empty()) point.SetExtra(key, *common[i]);
            }
        }
        if (!extraValue.empty()) point.SetExtra(filterKey, extraValue);
    }
}

std::size_t SummaryMapping::SetList::StampedExtras() const {
    static const DataQueryFilters NoFilters;
    const DataQueryFilters& active = filters_ != nullptr ? *filters_ : NoFilters;
    auto given = [](const std::optional<std::string>& filter, const SharedText& inferred) {
        return (filter && !Text::IsBlank(*filter)) || !Text::IsBlank(inferred) ? 1 : 0;
    };
    const bool stampsExtra = active.*stampField_ && !Text::IsBlank(*(active.*stampField_));
    return given(active.country, common_.country) + given(active.province, common_.province) +
           given(active.city, common_.city) + (stampsExtra ? 1 : 0);
}

void SummaryMapping::SetList::Add(const SetTexts& texts, std::vector<DataPoint> points,
                                  std::initializer_list<DataAttribute> extra, bool stamped) {
    if (stamped) StampLocation(points, filters_, common_, stampKey_, stampField_);
    DataSetPtr set = CreateDataSet(texts, tags_, dataType_, std::move(points), sourceLabel_, filters_,
                                   std::span<const DataAttribute>(extra.begin(), extra.size()));
    if (set && !set->series.empty()) sets_.push_back(std::move(set));
}

}  // namespace DataViz::Data::Sources
