#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/DataAttribute.h"

namespace DataViz::Data {

// One plotted value with its identity, label and details.
struct DataPoint {
    std::string id;
    std::string label;
    float value = 0.0f;
    std::vector<DataAttribute> extra;

    DataPoint() = default;
    DataPoint(std::string id, std::string label, float value) : id(std::move(id)), label(std::move(label)), value(value) {}

    std::optional<std::string> GetExtra(std::string_view key) const { return DataAttribute::Find(extra, key); }
    void SetExtra(std::string_view key, SharedText value) { DataAttribute::Set(extra, key, std::move(value)); }
    // The lists of these records always exist; kept so code completing received records reads alike.
    void EnsureInitialized() {}
};

}  // namespace DataViz::Data
