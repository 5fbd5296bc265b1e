#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataSet.h"

namespace DataViz::Visualization {

class VisualizationConfig;

// Whether a configuration can show a data set in the current scene, and the user-facing reason
// when it cannot.
class VisualizationCompatibility {
public:
    using Predicate = std::function<bool(std::string_view)>;

    // False without either; needs a series with points, every required tag on the data set, every
    // required scene capability, and the kind's own test.
    static bool IsCompatible(const VisualizationConfig* config, const Data::DataSet* data);
    // The reason for a pair that IsCompatible rejected: the first rule that applies speaks.
    static std::string Describe(const VisualizationConfig* config, const Data::DataSet* data);

    // Every non-blank entry satisfies the predicate (blank entries require nothing); stops at the
    // first that fails.
    static bool HasAll(const std::vector<std::string>& required, const Predicate& satisfied);
    // The non-blank entries that fail the predicate, in order, duplicates kept.
    static std::vector<std::string> Missing(const std::vector<std::string>& required, const Predicate& satisfied);
    // The entries joined by ", ".
    static std::string Join(const std::vector<std::string>& entries);
};

}  // namespace DataViz::Visualization
