#pragma once

// Declarations of the food-security domain's types, for headers that only name them.
namespace DataViz::Data::Sources {
class FoodSecurityHook;
class FoodSecurityMapper;
struct FoodSecuritySummaryDto;
}  // namespace DataViz::Data::Sources
