#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"
#include "Engine/Core/Object.h"
#include "Engine/Routines/Routine.h"

namespace DataViz::Data::Sources {

// An authored source of data sets that the catalog refers to and never destroys.
class DataSourceBase : public Engine::Object {
public:
    using DataSetsCallback = std::function<void(const std::vector<DataSetPtr>&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    using Engine::Object::Object;

    // Name used in warnings; DisplayName falls back to the asset's own name when this is blank.
    std::optional<std::string> displayName;

    std::string DisplayName() const;

    // False: the catalog calls LoadAll; true: it runs LoadAllAsync.
    virtual bool IsAsync() const { return false; }
    // `filters` may be null.
    virtual std::vector<DataSetPtr> LoadAll(const DataQueryFilters* filters) = 0;
    // The first data set of LoadAll; none when it gives none.
    virtual DataSetPtr Load(const DataQueryFilters* filters);
    // A routine that ends in its first step: onComplete with LoadAll's sets, or onError with the
    // message of the exception LoadAll threw (a fixed text for one that is no std::exception).
    // Absent filters and callbacks are allowed.
    virtual Engine::Routine LoadAllAsync(std::optional<DataQueryFilters> filters, DataSetsCallback onComplete,
                                         ErrorCallback onError);
};

}  // namespace DataViz::Data::Sources
