#pragma once

#include <cstdint>
#include <memory>

// Declarations of the data model's types, for headers that only name them.
namespace DataViz::Data {
enum class AggregateMode : std::int32_t;
enum class ApiQueryKey : std::int32_t;
struct DataAttribute;
class DataDetails;
class DataFormat;
struct DataKeys;
struct DataPoint;
struct DataQueryFilters;
struct DataSeries;
struct DataSet;
class DatePresets;
class SeriesStats;
class SharedText;

// A data set is shared by the catalog, the data source's cache and the views.
using DataSetPtr = std::shared_ptr<DataSet>;
}  // namespace DataViz::Data
