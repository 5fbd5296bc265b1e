#pragma once

// Declarations of the HTTP source's types, for headers that only name them.
namespace DataViz::Data::Sources {
class ApiDataSource;
struct ApiErrorBody;
class ApiHookRegistry;
class DataSourceBase;
}  // namespace DataViz::Data::Sources
