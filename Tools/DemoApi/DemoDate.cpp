/*
 * Converts between calendar days and their text forms. Parse checks the shape of the text, then
 * the digits, then the calendar, and gives nothing at the first failure; Format and PeriodLabel go
 * the other way with zero-padded fields, which is what makes the labels of one period sort in time
 * order.
 */
#include "Tools/DemoApi/DemoDate.h"

#include <cstdio>

namespace Tools::DemoApi {

using namespace std::chrono;

namespace {

// Does no bounds check: the caller must know that the text reaches from + count. On failure value
// holds a partial number.
bool ReadDigits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::optional<sys_days> DemoDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, m) || !ReadDigits(text, 8, 2, d)) {
        return std::nullopt;
    }
    year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Digits alone let through days such as 2025-02-30 or month 13; ok() rejects them before the
    // conversion to sys_days.
    if (!date.ok()) return std::nullopt;
    return sys_days{date};
}

std::string DemoDate::Format(sys_days value) {
    year_month_day date{value};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string DemoDate::PeriodLabel(sys_days value, Period period) {
    char text[32];
    switch (period) {
        case Period::Day:
            return Format(value);
        case Period::Month: {
            year_month_day date{value};
            std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()));
            return text;
        }
        case Period::Week: {
            // The ISO week belongs to the year of its Thursday; weeks start on Monday.
            unsigned fromMonday = weekday{value}.iso_encoding() - 1;
            // 2025-03-14 is a Friday, 4 days from Monday, so its Thursday is 03-13. The first
            // Thursday of 2025 is 01-02, 70 days earlier, and 70 / 7 + 1 gives W11.
            sys_days thursday = value - days{fromMonday} + days{3};
            year isoYear = year_month_day{thursday}.year();
            sys_days firstThursday = sys_days{isoYear / January / 1};
            // Weekday subtraction gives 0 to 6 days, so this only moves forward from January 1.
            firstThursday += (Thursday - weekday{firstThursday});
            int week = static_cast<int>((thursday - firstThursday).count() / 7) + 1;
            std::snprintf(text, sizeof text, "%04d-W%02d", static_cast<int>(isoYear), week);
            return text;
        }
        case Period::None:
            break;
    }
    return "";
}

}  // namespace Tools::DemoApi
