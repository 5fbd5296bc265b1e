/*
 * Offers the date choices and converts a chosen one into filter dates. An option's value goes
 * through Parse to become a preset number, which Apply turns into a from and to date. Parse
 * accepts any integer, so unknown numbers reach Apply and end in its default case.
 */
#include "DataViz/Data/DatePresets.h"

#include <charconv>

#include "Engine/Platform/Clock.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data {

const std::vector<DatePresets::Option>& DatePresets::Options() {
    // The second texts must match the numbers of the preset constants, since nothing else links
    // the two.
    static const std::vector<Option> Presets = {
        {"All time", "0"}, {"2025", "1"}, {"2025 H1", "2"}, {"2025 H2", "3"}, {"Last 3 months", "4"},
    };
    return Presets;
}

int DatePresets::Parse(std::string_view text) {
    std::string digits = Engine::Text::Trim(text);
    std::string_view rest = digits;
    // from_chars takes a minus sign but not a plus sign.
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
        // Without this test "+-4" would be read as -4.
        if (!rest.empty() && rest.front() == '-') return AllTime;
    }
    int value = AllTime;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Requiring the parse to stop at the end rejects "3 months"; a number too large for int is
    // reported as an error.
    if (error != std::errc() || end != rest.data() + rest.size() || rest.empty()) return AllTime;
    return value;
}

void DatePresets::Apply(int preset, DataQueryFilters* filters) {
    if (filters == nullptr) return;
    // Clearing first leaves the range open for AllTime and unknown numbers.
    filters->dateFrom.reset();
    filters->dateTo.reset();
    switch (preset) {
        case Year2025:
            filters->dateFrom = "2025-01-01";
            filters->dateTo = "2025-12-31";
            break;
        case Year2025H1:
            filters->dateFrom = "2025-01-01";
            filters->dateTo = "2025-06-30";
            break;
        case Year2025H2:
            filters->dateFrom = "2025-07-01";
            filters->dateTo = "2025-12-31";
            break;
        case Last3Months: {
            // Today is read once so both ends rest on the same day: on 2025-05-15 the range starts
            // at 2025-02-15.
            const Engine::UtcTime today = Engine::Clock::Date(Engine::Clock::UtcNow());
            filters->dateFrom = Engine::Clock::FormatDate(Engine::Clock::AddMonths(today, -3));
            filters->dateTo = Engine::Clock::FormatDate(today);
            break;
        }
        default:
            break;
    }
}

}  // namespace DataViz::Data
