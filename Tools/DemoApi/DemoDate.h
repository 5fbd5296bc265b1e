#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Tools::DemoApi {

enum class Period { None, Day, Week, Month };

// Calendar days as the API writes them.
class DemoDate {
public:
    // Strictly "yyyy-MM-dd" naming a real calendar day; anything else gives nothing.
    static std::optional<std::chrono::sys_days> Parse(std::string_view text);
    static std::string Format(std::chrono::sys_days day);
    // The trend bucket a day falls in: "2025-03-14" by day, ISO week "2025-W11" by week, "2025-03" by
    // month. The texts sort in time order. Period::None gives "".
    static std::string PeriodLabel(std::chrono::sys_days day, Period period);
};

}  // namespace Tools::DemoApi
