#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/SharedText.h"

namespace DataViz::Data {

// One key/value detail ("extra") of a data set or a point. Numbers are stored as their text. Key and
// value are shared texts: copying an attribute, or writing one value onto many points, stores a long
// text once.
struct DataAttribute {
    SharedText key;
    SharedText value;

    DataAttribute() = default;
    DataAttribute(SharedText key, SharedText value) : key(std::move(key)), value(std::move(value)) {}

    // The value of the first attribute whose key equals `key` ignoring case; absent for an empty key
    // or when none matches. The value found may itself be empty.
    static std::optional<std::string> Find(const std::vector<DataAttribute>& extras, std::string_view key);
    // Overwrites the first attribute matching `key` ignoring case (its key keeps its spelling), or
    // appends a new one. An empty key is ignored.
    static void Set(std::vector<DataAttribute>& extras, std::string_view key, SharedText value);

    bool operator==(const DataAttribute&) const = default;
};

}  // namespace DataViz::Data
