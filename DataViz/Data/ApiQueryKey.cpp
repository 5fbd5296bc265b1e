#include "DataViz/Data/ApiQueryKey.h"

#include "DataViz/Core/EnumNames.h"

namespace DataViz::Data {

std::string_view QueryName(ApiQueryKey key) { return EnumName(key).value_or(std::string_view()); }

}  // namespace DataViz::Data
