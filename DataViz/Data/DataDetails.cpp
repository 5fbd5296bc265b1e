#include "DataViz/Data/DataDetails.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataKeys.h"
#include "Engine/Text/Culture.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data {

namespace Text = Engine::Text;

namespace {

struct KnownKey {
    std::string_view key;
    std::string_view label;
};

// The order here is the order in which Fields lists details. Keys must be lower case, because
// FriendlyKey compares them exactly with a lowered key. The array size has to match the rows: a
// larger size would leave empty entries that SchemaKeys would then hand out.
constexpr std::array<KnownKey, 30> KnownKeys = {{
    {DataKeys::Country, "Country"},
    {DataKeys::Province, "Province"},
    {DataKeys::City, "City"},
    {DataKeys::Gender, "Gender"},
    {DataKeys::Status, "Status"},
    {DataKeys::Period, "Period"},
    {DataKeys::DateFrom, "Date from"},
    {DataKeys::DateTo, "Date to"},
    {DataKeys::GroupBy, "Grouped by"},
    {DataKeys::Requests, "Requests"},
    {DataKeys::Reports, "Reports"},
    {DataKeys::Participants, "Participants"},
    {DataKeys::UniqueHouseholds, "Unique households"},
    {DataKeys::Individuals, "Individuals"},
    {DataKeys::Children, "Children"},
    {DataKeys::SampleSize, "Sample size"},
    {DataKeys::EventName, "Event"},
    {DataKeys::EventOccurrence, "Occurrences"},
    {DataKeys::HealthOutcome, "Health outcome"},
    {DataKeys::Vulnerability, "Vulnerability"},
    {DataKeys::Age, "Age"},
    {DataKeys::AgeMin, "Age min"},
    {DataKeys::AgeMax, "Age max"},
    {DataKeys::Proximity, "Proximity (km)"},
    {DataKeys::FeatureName, "Landscape feature"},
    {DataKeys::FeatureUnit, "Unit"},
    {DataKeys::Represents, "Represents"},
    {DataKeys::DataType, "Data type"},
    {DataKeys::Source, "Source"},
    {"note", "Note"},
}};

constexpr std::string_view CaptionSeparator = "  \u00B7  ";
constexpr std::string_view LocationSeparator = " \u00B7 ";

bool IsBlank(const std::optional<std::string>& text) { return !text || Text::IsBlank(*text); }

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

// "water_level" -> "Water Level", "householdSize" -> "Household Size".
std::string Humanize(std::string_view key) {
    // Works on whole code points, so that a letter outside ASCII is examined and capitalised as
    // one character rather than as separate bytes.
    const std::u32string in = Text::ToUtf32(key);
    std::u32string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c == U'_' || c == U'-') {
            out.push_back(U' ');
            continue;
        }
        if (i == 0) {
            out.push_back(Text::ToUpper(c));
            continue;
        }
        // A capital starts a new word only after a character that is not a capital, which keeps
        // abbreviations together: "totalCO2" becomes "Total CO2".
        if (Text::IsUpper(c) && !Text::IsUpper(in[i - 1])) out.push_back(U' ');
        // The output cannot be empty here, since the first character has already added a letter or
        // a space.
        if (out.back() == U' ') c = Text::ToUpper(c);
        out.push_back(c);
    }
    return Text::ToUtf8(out);
}

// A number text read in the current culture, 0 when it does not read; kept within float range.
float ReadNumber(std::string_view text) {
    const double value = Engine::Culture::Current().ParseNumber(text, true).value_or(0.0);
    if (std::isnan(value)) return 0.0f;
    constexpr double Largest = std::numeric_limits<float>::max();
    // Converting a double beyond float range is undefined, so such values become infinity with
    // their sign: 1e39 gives plus infinity.
    if (std::fabs(value) > Largest) return value < 0 ? -std::numeric_limits<float>::infinity()
                                                     : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void Collect(std::vector<DataAttribute>& entries, const std::vector<DataAttribute>& extras) {
    for (const auto& attribute : extras) {
        // Skipping blank values lets an earlier value stand: a point with a blank city does not
        // wipe out the city collected from its set.
        if (Text::IsBlank(attribute.key) || Text::IsBlank(attribute.value)) continue;
        DataAttribute::Set(entries, attribute.key, attribute.value);
    }
}

}  // namespace

const std::vector<std::string_view>& DataDetails::SchemaKeys() {
    // Built on the first call and kept. The views refer to constant texts, so they stay valid as
    // long as the program runs.
    static const std::vector<std::string_view> Keys = [] {
        std::vector<std::string_view> keys;
        for (const auto& known : KnownKeys) keys.push_back(known.key);
        return keys;
    }();
    return Keys;
}

const std::vector<std::string_view>& DataDetails::LocationKeys() {
    static const std::vector<std::string_view> Keys = {DataKeys::City, DataKeys::Province, DataKeys::Country};
    return Keys;
}

const std::vector<std::string_view>& DataDetails::CaptionKeys() {
    static const std::vector<std::string_view> Keys = {DataKeys::Gender,    DataKeys::Status,   DataKeys::GroupBy,
                                                       DataKeys::Period,    DataKeys::EventName, DataKeys::DataType,
                                                       DataKeys::Source};
    return Keys;
}

std::string DataDetails::FriendlyKey(std::string_view key) {
    if (Text::IsBlank(key)) return "";
    // Trimming and lowering let " Date_From " find "date_from" and its label "Date from". An
    // unknown key goes to Humanize in its original letter case, because the capitals mark where
    // words begin.
    const std::string normalized = Text::ToLowerInvariant(Text::Trim(key));
    for (const auto& known : KnownKeys) {
        if (known.key == normalized) return std::string(known.label);
    }
    return Humanize(key);
}

std::optional<std::string> DataDetails::Resolve(const DataPoint* point, const DataSet* data, std::string_view key) {
    if (point != nullptr) {
        std::optional<std::string> own = point->GetExtra(key);
        // A blank extra on the point does not hide the set's value.
        if (!IsBlank(own)) return own;
    }
    if (data != nullptr) return data->GetExtra(key);
    return std::nullopt;
}

std::string DataDetails::Location(const DataPoint* point, const DataSet* data) {
    const std::string city = Resolve(point, data, DataKeys::City).value_or("");
    std::vector<std::string> parts;
    for (std::string_view key : {DataKeys::Province, DataKeys::Country}) {
        const std::optional<std::string> value = Resolve(point, data, key);
        if (IsBlank(value)) continue;
        std::string part = Text::Trim(*value);
        bool seen = false;
        // Province and country are compared with each other ignoring case, and the first spelling
        // stays: "Luxembourg" and "luxembourg" give one part. The city is not part of this
        // comparison.
        for (const auto& collected : parts) seen = seen || Text::EqualsIgnoreCase(collected, part);
        if (!seen) parts.push_back(std::move(part));
    }
    const std::string rest = Join(parts, LocationSeparator);
    // The line break is added only when both halves exist, so a missing city or an empty rest
    // leaves no stray empty line.
    if (Text::IsBlank(city)) return rest;
    if (rest.empty()) return city;
    return city + "\n" + rest;
}

std::string DataDetails::ContextCaption(const DataSet* data) {
    if (data == nullptr) return "";
    std::vector<std::string> parts;
    const std::string location = Location(nullptr, data);
    if (!Text::IsBlank(location)) parts.push_back(DataFormat::TitleCase(location));

    const std::optional<std::string> gender = data->GetExtra(DataKeys::Gender);
    if (!IsBlank(gender)) parts.push_back("Gender " + DataFormat::TitleCase(*gender));

    const std::optional<std::string> from = data->GetExtra(DataKeys::DateFrom);
    const std::optional<std::string> to = data->GetExtra(DataKeys::DateTo);
    // One known end is enough to show the range: a start of "2020" without an end reads "2020 to
    // …".
    if (!IsBlank(from) || !IsBlank(to)) {
        // A missing end of the range, absent or blank, reads as an ellipsis.
        const auto end = [](const std::optional<std::string>& date) { return IsBlank(date) ? std::string("\u2026") : *date; };
        parts.push_back(end(from) + " to " + end(to));
    }

    for (std::string_view key : CaptionKeys()) {
        // Gender has already been added ahead of the dates with its own prefix, so taking it again
        // from the caption keys would show it twice.
        if (key == DataKeys::Gender) continue;
        const std::optional<std::string> value = data->GetExtra(key);
        if (IsBlank(value)) continue;
        if (key == DataKeys::GroupBy) {
            parts.push_back("Grouped by " + DataFormat::TitleCase(*value));
        } else if (key == DataKeys::Period) {
            parts.push_back("Period " + DataFormat::TitleCase(*value));
        } else if (key == DataKeys::Source) {
            // A source is only trimmed, so its own capitals are not altered by title casing.
            parts.push_back(Text::Trim(*value));
        } else {
            parts.push_back(DataFormat::TitleCase(*value));
        }
    }
    return Join(parts, CaptionSeparator);
}

std::vector<DataAttribute> DataDetails::Fields(const DataSet* data, const DataSeries* /*series*/, const DataPoint* point) {
    // Keyed ignoring case: a later value replaces an earlier one, which keeps its spelling and place.
    std::vector<DataAttribute> entries;
    if (data != nullptr) Collect(entries, data->extra);
    // The point must be collected after the set, because the later value wins.
    if (point != nullptr) Collect(entries, point->extra);

    std::vector<DataAttribute> fields;
    fields.reserve(entries.size());
    // Moves known keys out of the merged list in schema order. Each match is erased, so what
    // remains afterwards is just the unknown keys.
    for (std::string_view key : SchemaKeys()) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (!Text::EqualsIgnoreCase(it->key, key)) continue;
            // The schema's spelling replaces the one the data used, so "CITY" comes out as "city".
            fields.emplace_back(std::string(key), std::move(it->value));
            entries.erase(it);
            // Leaving the loop is required, as the erase has invalidated the iterator. It also
            // loses nothing, because the merged list holds a key once in any letter case.
            break;
        }
    }
    // Unknown keys follow in the order they were first collected.
    for (auto& entry : entries) fields.push_back(std::move(entry));
    return fields;
}

std::string DataDetails::PopupBody(const DataSet* data, const DataSeries* series, const DataPoint* point) {
    const std::string unit = series != nullptr ? series->unit : std::string();
    // Without a point the value line shows 0 in the series' unit.
    const std::string valueText = DataFormat::Value(point != nullptr ? point->value : 0.0f, unit);

    std::vector<std::string> lines;
    lines.push_back(series != nullptr && !Text::IsBlank(series->name) ? series->name + ": " + valueText : valueText);
    if (data != nullptr) {
        if (!Text::IsBlank(data->title)) lines.push_back(data->title);
        if (!Text::IsBlank(data->description)) lines.push_back(data->description);
    }
    for (const auto& field : Fields(data, series, point)) {
        // The request count usually is the plotted value itself; it is not repeated.
        const bool repeatsValue = Text::EqualsIgnoreCase(field.key, DataKeys::Requests) &&
                                  (Text::EqualsIgnoreCase(field.value, valueText) ||
                                   Text::EqualsIgnoreCase(DataFormat::Value(ReadNumber(field.value), unit), valueText));
        // The count is stored as text, so it is compared as written and also after being parsed
        // and formatted like the plotted value. Another spelling of the same number is thus
        // recognised as a repeat.
        if (!repeatsValue) lines.push_back(FriendlyKey(field.key) + ": " + field.value);
    }
    return Join(lines, "\n");
}

namespace {

// Whether a detail under the key is left over once the used keys are shown.
class Remaining {
public:
    explicit Remaining(const DataDetails::UsedKeyTest& isUsed) : isUsed(isUsed), locationUsed(isUsed && isUsed("location")) {}
    bool operator()(std::string_view key) const {
        return !isUsed || !(isUsed(key) || (locationUsed && DataDetails::IsLocationKey(key)));
    }

private:
    const DataDetails::UsedKeyTest& isUsed;
    bool locationUsed;
};

}  // namespace

std::string DataDetails::RemainingDetails(const DataPoint* point, const DataSet* /*data*/, const UsedKeyTest& isUsed) {
    const Remaining remaining(isUsed);
    std::vector<std::string> texts;
    for (const auto& field : Fields(nullptr, nullptr, point)) {
        if (remaining(field.key)) texts.push_back(FriendlyKey(field.key) + ": " + field.value);
    }
    return Join(texts, "; ");
}

bool DataDetails::HasRemainingDetails(const DataPoint* point, const UsedKeyTest& isUsed) {
    if (point == nullptr) return false;
    const Remaining remaining(isUsed);
    // The fields are the point's extras with a key and a value, whatever their order and spelling.
    return std::any_of(point->extra.begin(), point->extra.end(), [&remaining](const DataAttribute& attribute) {
        return !Text::IsBlank(attribute.key) && !Text::IsBlank(attribute.value) && remaining(attribute.key);
    });
}

bool DataDetails::SeriesHasKey(const DataSeries* series, std::span<const std::string_view> keys) {
    if (series == nullptr) return false;
    for (const auto& point : series->points) {
        for (std::string_view key : keys) {
            // Stops at the first non-blank value. A series without points, or an empty list of
            // keys, gives false.
            if (!IsBlank(point.GetExtra(key))) return true;
        }
    }
    return false;
}

bool DataDetails::IsLocationKey(std::string_view key) {
    return Text::EqualsIgnoreCase(key, DataKeys::Country) || Text::EqualsIgnoreCase(key, DataKeys::Province) ||
           Text::EqualsIgnoreCase(key, DataKeys::City);
}

std::vector<std::pair<std::string, std::string>> DataDetails::DatasetMetrics(const DataSet* data) {
    std::vector<std::pair<std::string, std::string>> metrics;
    if (data == nullptr) return metrics;
    // The metrics appear in this order, and a missing or blank one is left out.
    for (std::string_view key : {DataKeys::UniqueHouseholds, DataKeys::Individuals, DataKeys::Children, DataKeys::Requests}) {
        const std::optional<std::string> value = data->GetExtra(key);
        if (!IsBlank(value)) metrics.emplace_back(FriendlyKey(key), *value);
    }
    return metrics;
}

DataPoint DataDetails::DetailPoint(std::string_view label, float value, const DataSet* data, const DataPoint* source) {
    DataPoint point{std::string(label), std::string(label), value};
    // The set is stamped first and Stamp fills only gaps, so here the set wins over the source
    // point, the reverse of Fields. With city "A" in the set and "B" in the source, the new point
    // holds "A", while Fields would list "B".
    if (data != nullptr) Stamp(&point, &data->extra);
    if (source != nullptr) Stamp(&point, &source->extra);
    return point;
}

void DataDetails::Stamp(DataPoint* point, const std::vector<DataAttribute>* extras) {
    if (point == nullptr || extras == nullptr) return;
    for (const auto& attribute : *extras) {
        if (Text::IsBlank(attribute.key)) continue;
        // The incoming value is not tested, so a blank one may be stored. It still counts as a
        // gap, and a later Stamp with a real value replaces it.
        if (IsBlank(point->GetExtra(attribute.key))) point->SetExtra(attribute.key, attribute.value);
    }
}

}  // namespace DataViz::Data
