#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"

namespace DataViz::Data {

// The date choices of the control panel and the date ranges they stand for.
class DatePresets {
public:
    static constexpr int AllTime = 0;
    static constexpr int Year2025 = 1;
    static constexpr int Year2025H1 = 2;
    static constexpr int Year2025H2 = 3;
    static constexpr int Last3Months = 4;

    struct Option {
        std::string label;
        // The preset's number as decimal text.
        std::string value;
    };
    // ("All time", "0"), ("2025", "1"), ("2025 H1", "2"), ("2025 H2", "3"), ("Last 3 months", "4").
    static const std::vector<Option>& Options();

    // The integer in the text (white space around it and a sign allowed); AllTime otherwise, also
    // for an absent text (pass "").
    static int Parse(std::string_view text);
    // Clears the dates of the filters, then sets them for the preset ("yyyy-MM-dd", UTC).
    static void Apply(int preset, DataQueryFilters* filters);
};

}  // namespace DataViz::Data
