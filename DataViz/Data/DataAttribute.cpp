/*
 * Treats a vector of attributes as a small map, searched from the front ignoring case. Set
 * replaces a value in place, so the order stays and no second match is added. Find returns a copy,
 * which outlives later changes to the vector.
 */
#include "DataViz/Data/DataAttribute.h"

#include "Engine/Text/Text.h"

namespace DataViz::Data {

namespace {

// The pointer leads into the vector and holds only until an attribute is added or removed.
DataAttribute* FindAttribute(std::vector<DataAttribute>& extras, std::string_view key) {
    for (auto& attribute : extras) {
        if (Engine::Text::EqualsIgnoreCase(attribute.key, key)) return &attribute;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> DataAttribute::Find(const std::vector<DataAttribute>& extras, std::string_view key) {
    if (key.empty()) return std::nullopt;
    for (const auto& attribute : extras) {
        if (Engine::Text::EqualsIgnoreCase(attribute.key, key)) return std::string(attribute.value);
    }
    return std::nullopt;
}

void DataAttribute::Set(std::vector<DataAttribute>& extras, std::string_view key, SharedText value) {
    if (key.empty()) return;
    if (DataAttribute* existing = FindAttribute(extras, key)) {
        existing->value = std::move(value);
        return;
    }
    extras.emplace_back(key, std::move(value));
}

}  // namespace DataViz::Data
