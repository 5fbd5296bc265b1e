/*
 * Turns raw query parameters into a DemoQuery under the rules of an endpoint's QuerySpec. Parse
 * asks the spec whether a key is honoured, and Reader fetches, trims and converts its value. A bad
 * value does not stop the parsing: it adds a ValidationIssue, so one pass gathers the complaints
 * about several keys. Values that fail conversion end up like absent ones, so issues has to be
 * looked at before the filters are relied on.
 */
#include "Tools/DemoApi/DemoQuery.h"

#include <charconv>
#include <cmath>

namespace Tools::DemoApi {

namespace {

constexpr int MaxAge = 150;

// The same name serves to look a parameter up and to label its issue, so a complaint names the key
// as the client writes it.
const char* QueryName(QueryKey key) {
    switch (key) {
        case QueryKey::Country: return "country";
        case QueryKey::Province: return "province";
        case QueryKey::City: return "city";
        case QueryKey::Gender: return "gender";
        case QueryKey::Status: return "status";
        case QueryKey::DateFrom: return "date_from";
        case QueryKey::DateTo: return "date_to";
        case QueryKey::GroupBy: return "group_by";
        case QueryKey::Period: return "period";
        case QueryKey::EventName: return "event_name";
        case QueryKey::Age: return "age";
        case QueryKey::AgeMin: return "age_min";
        case QueryKey::AgeMax: return "age_max";
        case QueryKey::Proximity: return "proximity_distance";
    }
    return "";
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Changes ASCII letters only and ignores the locale; the bytes of accented UTF-8 letters stay as
// they are, so such letters match only in the same case.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Like FastAPI, the last of repeated values wins.
std::string Value(const DemoQuery::Params& params, const char* name) {
    // A multimap keeps equal keys in insertion order, so the element before the end of the range
    // is the latest one. A missing key and a blank value both give "", and a blank last value
    // therefore cancels an earlier one.
    auto [first, last] = params.equal_range(name);
    if (first == last) return "";
    return Trim(std::prev(last)->second);
}

// "Input should be 'a', 'b' or 'c'"
std::string ChoiceMessage(const std::vector<std::string>& choices) {
    std::string msg = "Input should be ";
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) msg += i + 1 == choices.size() ? " or " : ", ";
        msg += "'" + choices[i] + "'";
    }
    return msg;
}

// Reads typed values for one Parse call and appends issues to the query being built. It holds
// references, so the parameters and the query must outlive it. An empty result means either absent
// or invalid; only the latter adds an issue.
class Reader {
public:
    Reader(const DemoQuery::Params& params, DemoQuery& query) : params_(params), query_(query) {}

    std::string Text(QueryKey key) { return Value(params_, QueryName(key)); }

    void Fail(QueryKey key, std::string type, std::string msg, std::string input) {
        query_.issues.push_back({std::move(type), std::move(msg), QueryName(key), std::move(input)});
    }

    std::optional<std::chrono::sys_days> Date(QueryKey key) {
        std::string text = Text(key);
        if (text.empty()) return std::nullopt;
        auto day = DemoDate::Parse(text);
        if (!day) Fail(key, "date_parsing", "Input should be a valid date in the format YYYY-MM-DD", text);
        return day;
    }

    std::optional<int> Age(QueryKey key) {
        std::string text = Text(key);
        if (text.empty()) return std::nullopt;
        int value = 0;
        // from_chars takes no leading plus sign or blanks and reports a number too large for int
        // as an error. Comparing end with the end of the text rejects trailing characters, as in
        // "12abc".
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) {
            Fail(key, "int_parsing", "Input should be a valid integer, unable to parse string as an integer", text);
            return std::nullopt;
        }
        if (value < 0) {
            Fail(key, "greater_than_equal", "Input should be greater than or equal to 0", text);
            return std::nullopt;
        }
        if (value > MaxAge) {
            Fail(key, "less_than_equal", "Input should be less than or equal to " + std::to_string(MaxAge), text);
            return std::nullopt;
        }
        return value;
    }

    std::optional<double> Distance(QueryKey key) {
        std::string text = Text(key);
        if (text.empty()) return std::nullopt;
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also reads "inf" and "nan" as doubles, so finiteness is checked separately; a
        // NaN would otherwise pass the value <= 0 test below.
        if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
            Fail(key, "float_parsing", "Input should be a valid number, unable to parse string as a number", text);
            return std::nullopt;
        }
        if (value <= 0) {
            Fail(key, "greater_than", "Input should be greater than 0", text);
            return std::nullopt;
        }
        return value;
    }

    std::string Choice(QueryKey key, const std::vector<std::string>& choices) {
        std::string text = Text(key);
        if (text.empty()) return "";
        for (const std::string& choice : choices) {
            // Returns the listed spelling rather than the client's, so "WEEK" comes back as "week"
            // and callers can compare exactly.
            if (DemoQuery::SameText(choice, text)) return choice;
        }
        Fail(key, "literal_error", ChoiceMessage(choices), text);
        return "";
    }

private:
    const DemoQuery::Params& params_;
    DemoQuery& query_;
};

bool Honours(const QuerySpec& spec, QueryKey key) {
    for (QueryKey k : spec.keys) {
        if (k == key) return true;
    }
    return false;
}

const std::vector<std::string> FoodGroupings = {"country", "province", "city", "status", "gender"};
const std::vector<std::string> CitizenGroupings = {"country", "province", "city", "status"};

}  // namespace

// Each spec is built on the first call and shared from then on. Status is offered here as a
// grouping but is not among the keys, so a status filter sent to this endpoint is ignored.
const QuerySpec& QuerySpec::FoodSecurity() {
    using K = QueryKey;
    static const QuerySpec spec{
        {K::Country, K::Province, K::City, K::Gender, K::DateFrom, K::DateTo, K::GroupBy, K::Period},
        FoodGroupings, Period::Month};
    return spec;
}

// GroupBy is not honoured, so the list of choices stays empty. With Period::None as default, a
// breakdown by period appears only when the client asks for one.
const QuerySpec& QuerySpec::EventRollup() {
    using K = QueryKey;
    static const QuerySpec spec{{K::Country, K::Province, K::City, K::DateFrom, K::DateTo, K::Period, K::Age,
                                 K::AgeMin, K::AgeMax, K::Proximity, K::EventName},
                                {}, Period::None};
    return spec;
}

// Takes the keys of FoodSecurity without Period, so the period stays None whatever the client
// sends.
const QuerySpec& QuerySpec::Filters() {
    using K = QueryKey;
    static const QuerySpec spec{
        {K::Country, K::Province, K::City, K::Gender, K::DateFrom, K::DateTo, K::GroupBy}, FoodGroupings,
        Period::None};
    return spec;
}

// Filters by status where the food endpoints filter by gender, and its groupings leave gender out
// as well.
const QuerySpec& QuerySpec::CitizenReporter() {
    using K = QueryKey;
    static const QuerySpec spec{
        {K::Country, K::Province, K::City, K::Status, K::DateFrom, K::DateTo, K::GroupBy, K::Period},
        CitizenGroupings, Period::Month};
    return spec;
}

const QuerySpec& QuerySpec::CitizenReporterFilters() {
    using K = QueryKey;
    static const QuerySpec spec{
        {K::Country, K::Province, K::City, K::Status, K::DateFrom, K::DateTo, K::GroupBy}, CitizenGroupings,
        Period::None};
    return spec;
}

bool DemoQuery::SameText(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Follows the indexes from city to province to country, so city must be a valid index of this
// table. All three filters must hold, and an empty one always does. The local province hides the
// member of that name, hence this->.
bool DemoQuery::MatchesCity(const LocationTable& table, int city) const {
    const DemoCity& place = table.cities[city];
    const DemoProvince& province = table.provinces[place.province];
    return Matches(country, table.countries[province.country]) && Matches(this->province, province.name) &&
           Matches(this->city, place.name);
}

// The range checks must follow the reading of both their ends, since they compare parsed values.
// The text filters are not checked against the data: an unknown country raises no issue and simply
// matches nothing.
DemoQuery DemoQuery::Parse(const Params& params, const QuerySpec& spec) {
    DemoQuery query;
    Reader read(params, query);
    auto text = [&](QueryKey key) { return Honours(spec, key) ? read.Text(key) : std::string(); };
    query.country = text(QueryKey::Country);
    query.province = text(QueryKey::Province);
    query.city = text(QueryKey::City);
    query.gender = text(QueryKey::Gender);
    query.status = text(QueryKey::Status);
    query.eventName = text(QueryKey::EventName);
    if (Honours(spec, QueryKey::DateFrom)) query.dateFrom = read.Date(QueryKey::DateFrom);
    if (Honours(spec, QueryKey::DateTo)) query.dateTo = read.Date(QueryKey::DateTo);
    // Runs only when both dates were read; equal dates are a valid range of one day. A reversed
    // range is reported under date_from alone, and both dates stay set.
    if (query.dateFrom && query.dateTo && *query.dateFrom > *query.dateTo) {
        read.Fail(QueryKey::DateFrom, "value_error", "Value error, date_from must not be after date_to",
                  read.Text(QueryKey::DateFrom));
    }
    if (Honours(spec, QueryKey::GroupBy)) query.groupBy = read.Choice(QueryKey::GroupBy, spec.groupByChoices);
    // Set before the client's value is read, so an absent or invalid period keeps the default:
    // "year" sent to CitizenReporter adds an issue and leaves Month.
    query.period = spec.defaultPeriod;
    if (Honours(spec, QueryKey::Period)) {
        std::string period = read.Choice(QueryKey::Period, {"day", "week", "month"});
        if (period == "day") query.period = Period::Day;
        if (period == "week") query.period = Period::Week;
        if (period == "month") query.period = Period::Month;
    }
    if (Honours(spec, QueryKey::Age)) query.age = read.Age(QueryKey::Age);
    if (Honours(spec, QueryKey::AgeMin)) query.ageMin = read.Age(QueryKey::AgeMin);
    if (Honours(spec, QueryKey::AgeMax)) query.ageMax = read.Age(QueryKey::AgeMax);
    // Only the two bounds are compared with each other. An exact age outside them raises no issue,
    // but then MatchesAge accepts nobody.
    if (query.ageMin && query.ageMax && *query.ageMin > *query.ageMax) {
        read.Fail(QueryKey::AgeMin, "value_error", "Value error, age_min must not be greater than age_max",
                  read.Text(QueryKey::AgeMin));
    }
    if (Honours(spec, QueryKey::Proximity)) query.proximityKm = read.Distance(QueryKey::Proximity);
    return query;
}

}  // namespace Tools::DemoApi
