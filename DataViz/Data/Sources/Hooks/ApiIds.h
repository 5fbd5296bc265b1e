#pragma once

#include <string_view>

namespace DataViz::Data::Sources {

class ApiIds {
public:
    // True when the data-set id is the hook id or starts with the hook id and "-", ignoring case;
    // false when either is empty.
    static bool Owns(std::string_view datasetId, std::string_view hookId);
};

}  // namespace DataViz::Data::Sources
