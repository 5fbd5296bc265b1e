/*
 * Reads the wall clock through one replaceable function and does date arithmetic on UTC time
 * points. Only UtcNow consults that function; the other calculations depend on their arguments
 * alone, so a replaced source does not change them.
 */
#include "Engine/Platform/Clock.h"

#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

UtcTime SystemNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

Clock::Source& CurrentSource() {
    static Clock::Source source = SystemNow;
    return source;
}

}  // namespace

// An empty source, such as SetSource({}), falls back to the system clock instead of throwing
// bad_function_call.
UtcTime Clock::UtcNow() { return CurrentSource() ? CurrentSource()() : SystemNow(); }

UtcTime Clock::MinValue() { return FromDate(1, 1, 1); }

void Clock::SetSource(Source source) { CurrentSource() = std::move(source); }

void Clock::ResetSource() { CurrentSource() = SystemNow; }

UtcTime Clock::AddSeconds(UtcTime time, double seconds) {
    // NaN and infinity have no integer value for llround to return, so they leave the time
    // unchanged.
    if (!std::isfinite(seconds)) return time;
    return time + std::chrono::microseconds(static_cast<long long>(std::llround(seconds * 1e6)));
}

UtcTime Clock::AddMonths(UtcTime time, int months) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const auto timeOfDay = time - day;
    year_month_day ymd{day};
    year_month_day moved = ymd + std::chrono::months{months};
    // Adding months keeps the day number, so Mar 31 + 1 month is first the invalid Apr 31 and then
    // becomes Apr 30. The lost day is not restored later: in 2023, Jan 31 plus 1 month twice gives
    // Mar 28, while plus 2 months gives Mar 31.
    if (!moved.ok()) moved = moved.year() / moved.month() / last;
    return sys_days{moved} + timeOfDay;
}

UtcTime Clock::AddDays(UtcTime time, int days) { return time + std::chrono::days{days}; }

// floor rounds towards the past, so a time before 1970 also goes to the start of its own day, not
// of the next.
UtcTime Clock::Date(UtcTime time) { return std::chrono::floor<std::chrono::days>(time); }

UtcTime Clock::FromDate(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
}

std::string Clock::FormatDate(UtcTime time) {
    using namespace std::chrono;
    const year_month_day ymd{floor<days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

}  // namespace Engine
