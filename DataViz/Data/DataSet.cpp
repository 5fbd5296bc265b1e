/*
 * Looks up tags and series in a set, falling back to the first series for a bad index.
 */
#include "DataViz/Data/DataSet.h"

#include "Engine/Text/Text.h"

namespace DataViz::Data {

bool DataSet::HasTag(std::string_view tag) const {
    if (tag.empty()) return false;
    for (const auto& own : tags) {
        if (Engine::Text::EqualsIgnoreCase(own, tag)) return true;
    }
    return false;
}

DataSeries* DataSet::GetSeries(int index) {
    // The cast only removes the const added for this call.
    return const_cast<DataSeries*>(static_cast<const DataSet*>(this)->GetSeries(index));
}

const DataSeries* DataSet::GetSeries(int index) const {
    // This must come first, because front() needs an element.
    if (series.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= series.size()) return &series.front();
    return &series[static_cast<std::size_t>(index)];
}

}  // namespace DataViz::Data
