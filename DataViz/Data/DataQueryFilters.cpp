/*
 * Turns the optional filter texts into a query string for the API and into extras on a data set.
 * Both jobs walk a table of member pointers: Field maps a key's number to a member for
 * ToQueryString, and CopyToDataSet pairs extra keys with members. The tables are independent, so a
 * new filter must be added to each one that should carry it. Neither job calls
 * SanitizeLocationParents, so a caller that wants orphaned provinces or cities dropped runs it
 * first.
 */
#include "DataViz/Data/DataQueryFilters.h"

#include <array>
#include <utility>

#include "DataViz/Data/DataKeys.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data {

namespace Text = Engine::Text;

namespace {

using Member = std::optional<std::string> DataQueryFilters::*;

bool IsBlank(const std::optional<std::string>& text) { return !text || Text::IsBlank(*text); }

// RFC 3986 data escaping: everything but the unreserved characters, byte by byte.
void AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    // Re-encoding turns malformed input into U+FFFD, so only well-formed UTF-8 is sent.
    for (unsigned char c : Text::ToUtf8(Text::ToUtf32(value))) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // The high four bits pick the first digit and the low four the second, so a blank
            // (0x20) becomes "%20" and the two bytes C3 A9 become "%C3%A9". The byte must be
            // unsigned, or values from 0x80 up could give a negative index.
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 0xF]);
        }
    }
}

}  // namespace

const std::optional<std::string>* DataQueryFilters::Field(ApiQueryKey key) const {
    // Indexed by the enumeration's values.
    static constexpr std::array<Member, 14> Fields = {
        &DataQueryFilters::country,   &DataQueryFilters::province, &DataQueryFilters::city,
        &DataQueryFilters::gender,    &DataQueryFilters::dateFrom, &DataQueryFilters::dateTo,
        &DataQueryFilters::groupBy,   &DataQueryFilters::period,   &DataQueryFilters::eventName,
        &DataQueryFilters::age,       &DataQueryFilters::ageMin,   &DataQueryFilters::ageMax,
        &DataQueryFilters::proximityDistance, &DataQueryFilters::status,
    };
    const auto index = static_cast<std::int32_t>(key);
    // The check guards the array against numbers cast into the enumeration. Null means an unknown
    // key, whereas a known key with no value yields a pointer to an empty optional. The pointer
    // leads into this object and lives no longer than it.
    if (index < 0 || index >= static_cast<std::int32_t>(Fields.size())) return nullptr;
    return &(this->*Fields[static_cast<std::size_t>(index)]);
}

// With country "Canada", a blank province and city "Toronto", only the city is cleared. A blank
// text that is present in the deciding field itself is left as it is, since readers already treat
// it as unset.
void DataQueryFilters::SanitizeLocationParents() {
    if (IsBlank(country)) {
        province.reset();
        city.reset();
    } else if (IsBlank(province)) {
        city.reset();
    }
}

std::string DataQueryFilters::ToQueryString(std::span<const ApiQueryKey> keys) const {
    std::string query;
    for (ApiQueryKey key : keys) {
        const std::optional<std::string>* field = Field(key);
        if (field == nullptr || IsBlank(*field)) continue;
        // The query stays empty until the first pair is written, so the question mark lands before
        // the first non-blank field even when earlier keys were skipped.
        query += query.empty() ? '?' : '&';
        query += QueryName(key);
        query += '=';
        // The blank test above has shown that the optional holds a value. Trimming comes before
        // escaping, so " New York " is sent as "New%20York".
        AppendEscaped(query, Text::Trim(**field));
    }
    return query;
}

void DataQueryFilters::CopyToDataSet(DataSet* data) const {
    if (data == nullptr) return;
    // Leaves out dataType and drilldownBy, so neither reaches the set from here.
    static const std::array<std::pair<std::string_view, Member>, 14> Stamped = {{
        {DataKeys::Country, &DataQueryFilters::country},
        {DataKeys::Province, &DataQueryFilters::province},
        {DataKeys::City, &DataQueryFilters::city},
        {DataKeys::Gender, &DataQueryFilters::gender},
        {DataKeys::Status, &DataQueryFilters::status},
        {DataKeys::DateFrom, &DataQueryFilters::dateFrom},
        {DataKeys::DateTo, &DataQueryFilters::dateTo},
        {DataKeys::GroupBy, &DataQueryFilters::groupBy},
        {DataKeys::Period, &DataQueryFilters::period},
        {DataKeys::EventName, &DataQueryFilters::eventName},
        {DataKeys::Age, &DataQueryFilters::age},
        {DataKeys::AgeMin, &DataQueryFilters::ageMin},
        {DataKeys::AgeMax, &DataQueryFilters::ageMax},
        {DataKeys::Proximity, &DataQueryFilters::proximityDistance},
    }};
    for (const auto& [key, member] : Stamped) {
        const std::optional<std::string>& value = this->*member;
        // A blank filter is skipped rather than written, so an extra the set already holds under
        // that key survives.
        if (!IsBlank(value)) data->SetExtra(key, Text::Trim(*value));
    }
}

const std::vector<std::string>& DataQueryFilters::GroupByOptions() {
    static const std::vector<std::string> Options = {"", "country", "province", "city", "status", "gender"};
    return Options;
}

}  // namespace DataViz::Data
