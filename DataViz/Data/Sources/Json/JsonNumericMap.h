#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace DataViz::Data::Sources {

// Reads a member whose value is an object of name/number pairs straight from the raw JSON text,
// which the record mapper cannot express. Never fails: anything it cannot read gives fewer pairs.
// Positions are byte offsets into the UTF-8 text.
class JsonNumericMap {
public:
    struct Entry {
        std::string name;
        float value = 0;
        bool operator==(const Entry&) const = default;
    };

    // The pairs of the first member named `propertyName`, in text order; empty unless that member's
    // value is an object.
    static std::vector<Entry> ParseObject(std::string_view json, std::string_view propertyName);
    // The index of the brace that closes the one at `open`, or -1.
    static std::ptrdiff_t MatchingBrace(std::string_view json, std::ptrdiff_t open);
};

}  // namespace DataViz::Data::Sources
