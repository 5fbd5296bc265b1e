#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DataViz::Data {

// One key/value detail ("extra") of a data set or a point. Numbers are stored as their text.
struct DataAttribute {
    std::string key;
    std::string value;

    DataAttribute() = default;
    DataAttribute(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

    // The value of the first attribute whose key equals `key` ignoring case; absent for an empty key
    // or when none matches. The value found may itself be empty.
    static std::optional<std::string> Find(const std::vector<DataAttribute>& extras, std::string_view key);
    // Overwrites the first attribute matching `key` ignoring case (its key keeps its spelling), or
    // appends a new one. An empty key is ignored.
    static void Set(std::vector<DataAttribute>& extras, std::string_view key, std::string_view value);

    bool operator==(const DataAttribute&) const = default;
};

}  // namespace DataViz::Data
