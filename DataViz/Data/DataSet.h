#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataAttribute.h"
#include "DataViz/Data/DataSeries.h"
#include "DataViz/Data/Fwd.h"
#include "Engine/Core/Object.h"

namespace DataViz::Data {

// One chartable set of data. Shared by the catalog, the data source's cache and the views, so it is
// held by std::shared_ptr (DataSetPtr).
struct DataSet {
    std::string id;
    std::string title;
    std::string description;
    std::vector<std::string> tags;
    // The first series is the primary one.
    std::vector<DataSeries> series;
    std::vector<DataAttribute> extra;
    // Run-time only: the authored pictograph icon template the catalog attached; a weak handle,
    // since the template belongs to the scene.
    Engine::Ref<Engine::Object> pictographTemplate;

    std::optional<std::string> GetExtra(std::string_view key) const { return DataAttribute::Find(extra, key); }
    void SetExtra(std::string_view key, SharedText value) { DataAttribute::Set(extra, key, std::move(value)); }
    void EnsureInitialized() {
        for (auto& entry : series) entry.EnsureInitialized();
    }
    // True when a tag equals `tag` ignoring case; false for an empty tag.
    bool HasTag(std::string_view tag) const;
    // The series at `index`; the first series for an index out of range; none without series.
    DataSeries* GetSeries(int index);
    const DataSeries* GetSeries(int index) const;
};

}  // namespace DataViz::Data
