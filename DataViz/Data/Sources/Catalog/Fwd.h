#pragma once

// Declarations of the catalog's types, for headers that only name them.
namespace DataViz::Data::Sources {
class DataCatalog;
struct DatasetPictograph;
}  // namespace DataViz::Data::Sources
