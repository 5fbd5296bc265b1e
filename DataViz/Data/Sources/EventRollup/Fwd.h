#pragma once

// Declarations of the event roll-up domains' types, for headers that only name them.
namespace DataViz::Data::Sources {
struct EventRollupDefinition;
struct EventRollupDocument;
class EventRollupHook;
class EventRollupMapper;
class EventRollupReader;
}  // namespace DataViz::Data::Sources
