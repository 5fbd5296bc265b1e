#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "DataViz/Data/Sources/Hooks/DrilldownStrategy.h"

namespace DataViz::Data::Sources {

// One way to split a selected element. Immutable once built.
class DrilldownDimension {
public:
    // An empty label falls back to the id.
    DrilldownDimension(std::string_view id, std::string_view label, DrilldownStrategy strategy,
                       std::optional<std::string> aspectDatasetId = std::nullopt)
        : id(id), label(label.empty() ? id : label), strategy(strategy), aspectDatasetId(std::move(aspectDatasetId)) {}

    const std::string& Id() const { return id; }
    const std::string& Label() const { return label; }
    DrilldownStrategy Strategy() const { return strategy; }
    // Used with the Aspect strategy only.
    const std::optional<std::string>& AspectDatasetId() const { return aspectDatasetId; }

    bool operator==(const DrilldownDimension&) const = default;

private:
    std::string id;
    std::string label;
    DrilldownStrategy strategy;
    std::optional<std::string> aspectDatasetId;
};

}  // namespace DataViz::Data::Sources
