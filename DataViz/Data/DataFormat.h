#pragma once

#include <string>
#include <string_view>

#include "DataViz/Data/DataPoint.h"

namespace DataViz::Data {

// Display texts of values and labels.
class DataFormat {
public:
    // Below 1000 in magnitude at most two decimals, from 1000 up a whole number with group
    // separators, both in the current culture; a non-empty unit follows after one blank.
    static std::string Value(float value, std::string_view unit);
    // The title case of the point's label, else of its id, else "Data".
    static std::string PointTitle(const DataPoint* point);
    // Capitalises each word of the trimmed text, keeping acronyms, codes and dates as they are.
    // A blank text is returned unchanged.
    static std::string TitleCase(std::string_view text);
    // Short upper-case codes ("CA", "A1"), or texts holding a digit and one of "-", "/", ":".
    static bool LooksLikeCodeOrDate(std::string_view text);
};

}  // namespace DataViz::Data
