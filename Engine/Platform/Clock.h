#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Engine {

// UTC instants at microsecond resolution: wide enough to hold the year 1 as the earliest time.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

// The only source of wall-clock time; tests replace it.
class Clock {
public:
    using Source = std::function<UtcTime()>;

    static UtcTime UtcNow();
    // The earliest representable time: 0001-01-01T00:00:00Z.
    static UtcTime MinValue();

    static void SetSource(Source source);
    static void ResetSource();

    static UtcTime AddSeconds(UtcTime time, double seconds);
    // Calendar months; the day is clamped to the target month's length (Jan 31 + 1 month = Feb 28/29).
    static UtcTime AddMonths(UtcTime time, int months);
    static UtcTime AddDays(UtcTime time, int days);
    // Midnight of the same UTC day.
    static UtcTime Date(UtcTime time);
    static UtcTime FromDate(int year, unsigned month, unsigned day);
    // "yyyy-MM-dd".
    static std::string FormatDate(UtcTime time);
};

}  // namespace Engine
