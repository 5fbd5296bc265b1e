#pragma once

// Declarations of the JSON reader's types, for headers that only name them.
namespace DataViz::Data::Sources {
class JsonNumericMap;
class JsonValue;
}  // namespace DataViz::Data::Sources
